/*
 * Runs the whole movie build end to end against a staged copy of the program folder and inspects
 * what it leaves on disk. The EndToEnd fixture copies the compiler, its two libraries and a font
 * into a temporary directory and fills a project snapshot. Its build() then calls createVideo with
 * that directory as the working directory, while capturing standard output and recording status
 * texts and the outcome in a listener. The tests parse the resulting SWF movies with SwfInfo, walk
 * into sprites through allTags, and count or decode chosen tags to check sizes, colours, images,
 * fonts and video streams.
 */
#include "build/moviebuild.h"
#include "model/brmproject.h"
#include "model/projectname.h"
#include "moviebuildfixture.h"
#include "swfinfo.h"
#include "swfreader.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace MovieBuildFixture;

namespace {

// Every line the build prints to standard output on a full run, in order. The failing-build test
// compares against the prefix that ends before stage 3.
const QByteArray allConsoleLines = "Frameloom : createVideo : 1\n"
                                   "Frameloom : createVideo : 2\n"
                                   "Frameloom : createVideo : waiting\n"
                                   "Frameloom : createVideo : waiting\n"
                                   "Frameloom : createVideo : wait over\n"
                                   "Frameloom : createVideo : 3\n"
                                   "Frameloom : createVideo : done\n";

// Every tag of a movie, those inside sprites included.
std::vector<SwfInfo::Tag> allTags(const std::vector<SwfInfo::Tag> &tags)
{
    // Each tag is appended before its nested tags, so the result lists tags depth-first in file
    // order.
    std::vector<SwfInfo::Tag> all;
    for (const SwfInfo::Tag &tag : tags) {
        all.push_back(tag);
        // A DefineSprite body starts with its 2-byte sprite id and 2-byte frame count, so the
        // nested tag stream begins at offset 4. A body of 4 bytes or fewer holds no tags and is
        // not parsed.
        if (tag.code == SwfInfo::DefineSprite && tag.body.size() > 4) {
            const auto inner = SwfInfo::readTags(tag.body.mid(4));
            // If the inner stream fails to parse, the sprite is still listed but its contents are
            // skipped, so later counts can come out lower instead of the test failing here.
            if (inner) {
                const auto nested = allTags(*inner);
                all.insert(all.end(), nested.begin(), nested.end());
            }
        }
    }
    return all;
}

// Counts the tags with the given code. Pass it the output of allTags to include tags inside
// sprites.
int countCode(const std::vector<SwfInfo::Tag> &tags, int code)
{
    return int(std::count_if(tags.begin(), tags.end(),
                             [code](const SwfInfo::Tag &tag) { return tag.code == code; }));
}

// A working directory set up as the program folder: the staged compiler with its two
// libraries, a fonts folder holding one font, pictures and a projects folder.
class EndToEnd : public ::testing::Test
{
protected:
    // Any failed ASSERT here stops SetUp, and GoogleTest then skips the test body.
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        // FRAMELOOM_APP_DIR is a build-time macro naming the folder where the compiler and its
        // libraries were staged.
        const QString app = QStringLiteral(FRAMELOOM_APP_DIR);
        for (const char *name : {"kilnar", "classes.swf", "player.swf"}) {
            const QString file = QString::fromLatin1(name);
            ASSERT_TRUE(QFile::copy(app + u'/' + file, tmp.filePath(file))) << name;
        }
        QDir root(tmp.path());
        ASSERT_TRUE(root.mkpath(QStringLiteral("fonts")));
        ASSERT_TRUE(root.mkpath(QStringLiteral("pictures")));
        ASSERT_TRUE(root.mkpath(QStringLiteral("projects")));
        // This copies a system DejaVu Sans font, so the test needs that font installed at this
        // path.
        ASSERT_TRUE(QFile::copy(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
                                tmp.filePath(QStringLiteral("fonts/DejaVuSans.ttf"))));
        // Points the build at the staged fonts folder. The export.xml check depends on this,
        // because it expects the font's import path under this folder.
        qputenv("FRAMELOOM_FONTS_DIR", tmp.filePath(QStringLiteral("fonts")).toLocal8Bit());

        snapshot.projectName = QStringLiteral("Holiday");
        snapshot.projectsFolder = QStringLiteral("projects");
        snapshot.sizeText = QStringLiteral("320x240");
        snapshot.qualityText = QStringLiteral("High");
        // The movie size is set both as text and as numbers. The tests check the numeric width and
        // height against the frame size in twips.
        snapshot.movieWidth = 320;
        snapshot.movieHeight = 240;
        snapshot.skinConfig.setMovieBgColor(QColor(0x20, 0x40, 0x60));
        snapshot.skinConfig.setBgColor(Qt::white);
        snapshot.skinConfig.setFgColor(Qt::black);
        // The player movie uses the skin's player size. The slide test expects a 320 by 290 stage,
        // while the slide movie is 320 by 240.
        snapshot.skinConfig.setPlayerWidth(320);
        snapshot.skinConfig.setPlayerHeight(290);
    }
    // Unsets the variable so it does not carry over into later tests in the same process.
    void TearDown() override { qunsetenv("FRAMELOOM_FONTS_DIR"); }

    // Path of the "Holiday" project folder, or of a file inside it when a name is given.
    QString project(const QString &name = QString()) const
    {
        return tmp.filePath(QStringLiteral("projects/Holiday") +
                            (name.isEmpty() ? QString() : u'/' + name));
    }

    // Runs one build and returns everything written to standard output meanwhile. The relative
    // projects folder resolves inside the temporary directory because that directory is made the
    // working directory.
    QByteArray build()
    {
        // Created before the capture and the build, so both run with the temporary directory as
        // the working directory.
        WorkingDirectory cwd(tmp.path());
        StdoutCapture capture(tmp.filePath(QStringLiteral("stdout.txt")));
        BRMProject brm(QStringLiteral("none"), QStringLiteral("none"), QString(),
                       QStringLiteral("none"), QStringLiteral("none"), QString());
        createVideo(&brm, snapshot, listener);
        return capture.text();
    }

    // The listener events a successful build produces: the configuration status, the save
    // statuses, the three final statuses, then the "<buildEnded>" marker.
    QStringList successfulStatuses() const
    {
        return QStringList{QStringLiteral("Writing Configuration...")} + saveStatusTexts() +
               QStringList{QStringLiteral("Writing Video..."), QStringLiteral("Cleaning up..."),
                           QStringLiteral("Successfully saved..."), QStringLiteral("<buildEnded>")};
    }

    // Uses EXPECT rather than ASSERT so the reason a file cannot be read is printed. Callers then
    // stop with their own ASSERT_TRUE on the returned value.
    std::optional<SwfInfo> movie(const QString &path) const
    {
        QString error;
        std::optional<SwfInfo> swf = SwfInfo::readFile(path, &error);
        EXPECT_TRUE(swf) << path.toStdString() << ": " << error.toStdString();
        return swf;
    }

    QTemporaryDir tmp;
    ProjectSnapshot snapshot;
    RecordingListener listener;
};

// Two slides with captions, one from a JPEG and one from a GIF, produce a slide movie and a player
// movie. All intermediate files must be gone afterwards.
TEST_F(EndToEnd, SlideBuildWritesBothMoviesAndCleansUp)
{
    const QString jpg = tmp.filePath(QStringLiteral("pictures/beach.jpg"));
    const QString gif = tmp.filePath(QStringLiteral("pictures/hills.gif"));
    ASSERT_TRUE(writePicture(jpg, twoColourPicture(64, 48), "jpeg"));
    ASSERT_TRUE(writePicture(gif, twoColourPicture(64, 48), "gif"));
    snapshot.slides = {slideEntry(jpg, QStringLiteral("Sun & sea"), QStringLiteral("DejaVu Sans"),
                                  QStringLiteral("DejaVuSans.ttf")),
                       slideEntry(gif, QString::fromUtf8("Hügel"), QStringLiteral("DejaVu Sans"),
                                  QStringLiteral("DejaVuSans.ttf"))};

    const QByteArray console = build();

    EXPECT_EQ(listener.events, successfulStatuses());
    EXPECT_EQ(console, allConsoleLines);

    // Only the outputs are left: the copies are gone and data.swf has been moved.
    const QSet<QString> expected = {QStringLiteral("config.xml"),
                                    QStringLiteral("data.swf"),
                                    QStringLiteral("Holiday.swf"),
                                    QStringLiteral("Holiday.brp"),
                                    QStringLiteral("Holiday.html"),
                                    QStringLiteral("playerConfig.xml"),
                                    QStringLiteral("js"),
                                    QStringLiteral("js/index.php"),
                                    QStringLiteral("addtosite.php"),
                                    QStringLiteral("tellafriend.php"),
                                    QStringLiteral("tell.php")};
    // The listing is relative to the project folder and includes the "js" folder itself, so any
    // leftover temporary copy or extra file would make the sets differ.
    EXPECT_EQ(listing(project()), expected);
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath(QStringLiteral("data.swf"))));
    // The first caption's ampersand must appear escaped as &amp; in the glyphs attribute, and the
    // font's import path must be absolute under the staged fonts folder.
    EXPECT_TRUE(readAll(tmp.filePath(QStringLiteral("export.xml")))
                    .contains(QByteArray("<font id=\"DejaVuSans\" import=\"" +
                                         tmp.filePath(QStringLiteral("fonts")).toUtf8() +
                                         "/DejaVuSans.ttf\" glyphs=\"Sun &amp; sea\"/>\n")));
    EXPECT_TRUE(QFileInfo::exists(tmp.filePath(QStringLiteral("player.xml"))));

    const auto slides = movie(project(QStringLiteral("data.swf")));
    ASSERT_TRUE(slides);
    EXPECT_TRUE(slides->signature == "FWS" || slides->signature == "CWS");
    EXPECT_GE(slides->version, 8);
    // SWF sizes are in twips, 20 per pixel, so 320 pixels is 6400.
    EXPECT_EQ(slides->frameWidthTwips(), 320 * 20);
    EXPECT_EQ(slides->frameHeightTwips(), 240 * 20);
    EXPECT_DOUBLE_EQ(slides->frameRate(), 30.0);
    ASSERT_FALSE(slides->tags.empty());
    EXPECT_EQ(slides->tags.back().code, SwfInfo::End);
    const auto background = slides->tagsWithCode(SwfInfo::SetBackgroundColor);
    ASSERT_EQ(background.size(), 1u);
    // The body of SetBackgroundColor is the three RGB bytes. They must match the movie background
    // colour set in SetUp.
    EXPECT_EQ(background[0].body, QByteArray("\x20\x40\x60", 3));
    const auto tags = allTags(slides->tags);
    // Both copies (JPEG and GIF bytes) and the slides' font.
    EXPECT_EQ(countCode(tags, SwfInfo::DefineBitsJPEG2), 2);
    EXPECT_GE(countCode(tags, SwfInfo::DefineFont2), 1);
    for (const SwfInfo::Tag &tag : tags) {
        if (tag.code == SwfInfo::DefineBitsJPEG2) {
            // A DefineBitsJPEG2 body starts with a 2-byte character id. The image after it must
            // have been scaled from 64x48 up to the 320x240 movie size.
            EXPECT_EQ(QImage::fromData(tag.body.mid(2)).size(), QSize(320, 240));
        }
    }
    EXPECT_GE(countCode(tags, SwfInfo::PlaceObject2), 1);
    EXPECT_GE(countCode(tags, SwfInfo::ShowFrame), 1);

    const auto player = movie(project(QStringLiteral("Holiday.swf")));
    ASSERT_TRUE(player);
    EXPECT_GE(player->version, 8);
    EXPECT_EQ(player->frameWidthTwips(), 320 * 20);
    EXPECT_EQ(player->frameHeightTwips(), 290 * 20);
    EXPECT_DOUBLE_EQ(player->frameRate(), 30.0);
    // In slide mode the player carries no video stream anywhere, including inside sprites.
    EXPECT_EQ(countCode(allTags(player->tags), SwfInfo::DefineVideoStream), 0);
}

// With a finished FLV as the movie line, the build copies it as data.flv and builds a player with
// a video stream at the movie size.
TEST_F(EndToEnd, MovieModeBuildsTheVideoPlayer)
{
    snapshot.alreadyHaveMovieLine = true;
    snapshot.movieLine = tmp.filePath(QStringLiteral("pictures/clip.flv"));
    // Only the FLV header bytes are written. The test checks the copy byte for byte and does not
    // play the file.
    ASSERT_TRUE(writeAll(snapshot.movieLine, QByteArray("FLV\x01\x05\0\0\0\x09", 9)));
    snapshot.movieWidth = 640;
    snapshot.movieHeight = 480;
    snapshot.sizeText = QStringLiteral("640x480");

    const QByteArray console = build();

    EXPECT_EQ(listener.events, successfulStatuses());
    EXPECT_EQ(console, allConsoleLines);
    EXPECT_EQ(readAll(project(QStringLiteral("data.flv"))), readAll(snapshot.movieLine));

    const auto slides = movie(project(QStringLiteral("data.swf")));
    ASSERT_TRUE(slides);
    EXPECT_EQ(slides->frameWidthTwips(), 640 * 20);
    const auto slideTags = allTags(slides->tags);
    // In movie mode the slide movie embeds no pictures and no fonts.
    EXPECT_EQ(countCode(slideTags, SwfInfo::DefineBitsJPEG2), 0);
    EXPECT_EQ(countCode(slideTags, SwfInfo::DefineFont2), 0);

    const auto player = movie(project(QStringLiteral("Holiday.swf")));
    ASSERT_TRUE(player);
    EXPECT_EQ(player->frameWidthTwips(), 640 * 20);
    // The expected 530 keeps the same 50-pixel difference over the movie height that 290 has over
    // 240 in the slide test.
    EXPECT_EQ(player->frameHeightTwips(), 530 * 20);
    bool found = false;
    for (const SwfInfo::Tag &tag : allTags(player->tags)) {
        if (tag.code != SwfInfo::DefineVideoStream)
            continue;
        SwfReader reader(tag.body);
        // The DefineVideoStream body begins with the character id and frame count, both 16-bit.
        // The width and height follow.
        reader.u16(); // character id
        reader.u16(); // frame count
        EXPECT_EQ(reader.u16(), 640u);
        EXPECT_EQ(reader.u16(), 480u);
        // ok() reports whether every read stayed inside the tag body, so a body too short for four
        // fields fails here.
        EXPECT_TRUE(reader.ok());
        found = true;
    }
    EXPECT_TRUE(found);
}

// An MPEG Layer II file named .mp3 as music line: the compiler refuses it in run 2 with its
// own message, which ends the build as a failure; the older movies stay as they were.
TEST_F(EndToEnd, MusicLineThatIsNotMp3EndsTheBuildWithTheCompilersMessage)
{
    // Silent MPEG-1 Layer II frames at 160 kbit/s and 44100 Hz, 522 bytes each.
    QByteArray frame(522, '\0');
    // Header bytes of the frame. The remaining bytes stay zero.
    frame[0] = char(0xff);
    frame[1] = char(0xfd);
    frame[2] = char(0x90);
    const QString music = tmp.filePath(QStringLiteral("pictures/song.mp3"));
    ASSERT_TRUE(writeAll(music, frame.repeated(20)));
    snapshot.mp3Path1 = music;
    // A stale data.swf is placed in the project folder first, to show that a failed build leaves
    // the older movie untouched.
    ASSERT_TRUE(QDir().mkpath(project()));
    ASSERT_TRUE(writeAll(project(QStringLiteral("data.swf")), "older slide movie"));

    // Standard error is captured so the compiler's message can be looked for in the trace as well
    // as in the listener.
    testing::internal::CaptureStderr();
    const QByteArray console = build();
    const QString trace = QString::fromStdString(testing::internal::GetCapturedStderr());

    EXPECT_EQ(console,
              allConsoleLines.left(allConsoleLines.indexOf("Frameloom : createVideo : 3")));
    EXPECT_FALSE(listener.events.contains(QStringLiteral("Successfully saved...")));
    // Even a failed build must end with the "<buildEnded>" marker.
    EXPECT_EQ(listener.events.constLast(), QStringLiteral("<buildEnded>"));
    const QString expected =
        QStringLiteral("cannot read the sound \"%1\": not MPEG Layer III (MP3) audio").arg(music);
    // The compiler's refusal must be the only failure reported, and it must name the sound file.
    ASSERT_EQ(listener.outcome.failures.size(), 1);
    EXPECT_TRUE(listener.outcome.failures.constFirst().contains(expected))
        << listener.outcome.failures.constFirst().toStdString();
    EXPECT_TRUE(trace.contains(expected)) << trace.toStdString();
    EXPECT_EQ(readAll(project(QStringLiteral("data.swf"))), "older slide movie");
    // No player movie is written when the build fails.
    EXPECT_FALSE(QFileInfo::exists(project(QStringLiteral("Holiday.swf"))));
}

} // namespace

// Grows the project name one "n" at a time, as long as ProjectName::problem accepts the next
// length. The result is the longest name the check allows. That name is then built twice, and both
// builds must succeed.
TEST_F(EndToEnd, TheLongestNameTheNameCheckTakesBuildsAgainAndAgain)
{
    // Every file named after the project, and the temporary files they are written through,
    // must fit the file system; the second build replaces the files of the first.
    const QString jpg = tmp.filePath(QStringLiteral("pictures/beach.jpg"));
    ASSERT_TRUE(writePicture(jpg, twoColourPicture(64, 48), "jpeg"));
    snapshot.slides = {slideEntry(jpg, QStringLiteral("Sun"), QStringLiteral("DejaVu Sans"),
                                  QStringLiteral("DejaVuSans.ttf"))};
    QString longest = QStringLiteral("n");
    {
        // The check runs with the temporary directory as the working directory, so the relative
        // projects folder is judged where the build will write.
        WorkingDirectory cwd(tmp.path());
        while (!ProjectName::problem(longest + u'n', snapshot.projectsFolder))
            longest += u'n';
    }
    snapshot.projectName = longest;

    for (int round = 1; round <= 2; ++round) {
        build();
        EXPECT_TRUE(listener.outcome.succeeded())
            << "build " << round << ": " << listener.outcome.failures.join(u'\n').toStdString();
        // A fresh listener for each round, so round 2's outcome does not include round 1's events.
        listener = RecordingListener();
    }
    const QString folder = tmp.filePath(QStringLiteral("projects/") + longest + u'/');
    EXPECT_TRUE(QFileInfo::exists(folder + longest + QStringLiteral(".swf")));
    EXPECT_TRUE(QFileInfo::exists(folder + longest + QStringLiteral(".html")));
}
