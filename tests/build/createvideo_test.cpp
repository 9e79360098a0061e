#include "build/moviebuild.h"
#include "model/brmproject.h"
#include "moviebuildfixture.h"

#include "build/buildoutcome.h"
#include "build/buildstop.h"
#include "tmpfsmount.h"

#include <QElapsedTimer>
#include <QLockFile>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

using namespace MovieBuildFixture;

namespace {

// What the stand-in compiler writes: whole uncompressed SWF files (signature, version and
// the file's length in the header) around a short text.
const QByteArray newSlideMovie = QByteArray("FWS\x09\x17\0\0\0", 8) + "new slide movie";
const QByteArray newPlayerMovie = QByteArray("FWS\x09\x14\0\0\0", 8) + "player movie";

// A stand-in compiler: logs its arguments and working directory, keeps a copy of its
// input, floods both output streams far beyond a pipe's buffer and writes its output
// file unless told otherwise. exportRun and playerRun replace what each run does.
QByteArray fakeCompiler(bool writesSlideMovie = true,
                        const QByteArray &exportRun = "printf 'FWS\\011\\027\\000\\000\\000new "
                                                      "slide movie' > \"$3\"",
                        const QByteArray &playerRun = "printf 'FWS\\011\\024\\000\\000\\000player "
                                                      "movie' > \"$3\"")
{
    QByteArray script = "#!/bin/sh\n"
                        "printf '%s|%s|%s|%s\\n' \"$1\" \"$2\" \"$3\" \"$(pwd)\" >> runs.log\n"
                        "cp \"$2\" \"seen-$2\"\n"
                        "head -c 300000 /dev/zero | tr '\\0' o\n"
                        "head -c 300000 /dev/zero | tr '\\0' e >&2\n";
    script += "case \"$2\" in\n";
    if (writesSlideMovie)
        script += "export.xml) " + exportRun + " ;;\n";
    script += "player.xml) " + playerRun +
              " ;;\n"
              "esac\n";
    return script;
}

const QByteArray allConsoleLines = "Frameloom : createVideo : 1\n"
                                   "Frameloom : createVideo : 2\n"
                                   "Frameloom : createVideo : waiting\n"
                                   "Frameloom : createVideo : waiting\n"
                                   "Frameloom : createVideo : wait over\n"
                                   "Frameloom : createVideo : 3\n"
                                   "Frameloom : createVideo : done\n";

// The files a build or a save may write into the project's folder, besides the copies.
QSet<QString> buildOutputs(const QString &name)
{
    return {QStringLiteral("config.xml"),       QStringLiteral("data.swf"),
            QStringLiteral("data.flv"),         name + QStringLiteral(".swf"),
            name + QStringLiteral(".brp"),      name + QStringLiteral(".html"),
            QStringLiteral("playerConfig.xml"), QStringLiteral("js"),
            QStringLiteral("js/index.php"),     QStringLiteral("addtosite.php"),
            QStringLiteral("tellafriend.php"),  QStringLiteral("tell.php")};
}

// A working directory holding a fake compiler, with the projects folder "projects"
// inside it (a relative path, as the compiler sees it too).
class CreateVideo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        ASSERT_TRUE(QDir(tmp.path()).mkpath(QStringLiteral("projects/Demo & Co")));
        ASSERT_TRUE(QDir(tmp.path()).mkpath(QStringLiteral("pictures")));
        qputenv("FRAMELOOM_FONTS_DIR", "/fixture/fonts");
        snapshot.projectName = QStringLiteral("Demo & Co");
        snapshot.projectsFolder = QStringLiteral("projects");
        snapshot.sizeText = QStringLiteral("320x240");
        snapshot.qualityText = QStringLiteral("High");
        snapshot.movieWidth = 320;
        snapshot.movieHeight = 240;
        snapshot.skinConfig.setMovieBgColor(QColor(0x12, 0xab, 0xef));
        snapshot.skinConfig.setBgColor(Qt::white);
        snapshot.skinConfig.setFgColor(Qt::black);
    }
    void TearDown() override { qunsetenv("FRAMELOOM_FONTS_DIR"); }

    QString path(const QString &relative) const { return tmp.filePath(relative); }
    QString project(const QString &name) const
    {
        return tmp.filePath(QStringLiteral("projects/Demo & Co/") + name);
    }
    void installCompiler(const QByteArray &script)
    {
        const QString kilnar = path(QStringLiteral("kilnar"));
        ASSERT_TRUE(writeAll(kilnar, script));
        ASSERT_TRUE(
            QFile::setPermissions(kilnar, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    QString addPicture(const QString &name)
    {
        const QString file = path(QStringLiteral("pictures/") + name);
        EXPECT_TRUE(writePicture(file, twoColourPicture(40, 30), "png"));
        return file;
    }

    // Runs a build in the temporary working directory; returns its standard output.
    QByteArray build()
    {
        WorkingDirectory cwd(tmp.path());
        StdoutCapture capture(tmp.filePath(QStringLiteral("stdout.txt")));
        BRMProject project(QStringLiteral("none"), QStringLiteral("none"), QString(),
                           QStringLiteral("none"), QStringLiteral("none"), QString());
        createVideo(&project, snapshot, listener);
        return capture.text();
    }

    // The statuses without those of the save, which stand between the first two.
    QStringList buildStatuses() const
    {
        QStringList statuses;
        const qsizetype video = listener.events.indexOf(QStringLiteral("Writing Video..."));
        for (qsizetype i = 0; i < listener.events.size(); ++i) {
            const QString &event = listener.events.at(i);
            if (saveStatusTexts().contains(event)) {
                EXPECT_TRUE(i > 0 && (video < 0 || i < video)) << event.toStdString();
                continue;
            }
            statuses.append(event);
        }
        return statuses;
    }

    // Files that no run of this build wrote: older compiler temporaries for the two outputs
    // and names that only look like them. Returns their paths relative to the working
    // directory; each holds "left by someone else".
    QStringList plantLookAlikes()
    {
        const QString folder = QStringLiteral("projects/") + snapshot.projectName + u'/';
        const QString movie = snapshot.projectName + QStringLiteral(".swf");
        const QStringList names = {
            QStringLiteral("data.swf.kilnar-Old123"),
            QStringLiteral("data.swf.kilnar-1234567"),
            QStringLiteral("data.swf.kilnar-12345"),
            QStringLiteral("xdata.swf.kilnar-123456"),
            folder + movie + QStringLiteral(".kilnar-Old456"),
            folder + QStringLiteral("other.swf.kilnar-123456"),
        };
        for (const QString &name : names)
            EXPECT_TRUE(writeAll(path(name), "left by someone else"));
        return names;
    }
    // The compiler temporaries in the working directory and the project's folder.
    QStringList compilerTemporaries() const
    {
        QStringList found;
        const QSet<QString> names = listing(tmp.path());
        for (const QString &name : names) {
            if (name.contains(QStringLiteral(".kilnar-")))
                found.append(name);
        }
        found.sort();
        return found;
    }

    QTemporaryDir tmp;
    ProjectSnapshot snapshot;
    RecordingListener listener;
};

TEST_F(CreateVideo, SucceedsAndCleansUp)
{
    installCompiler(fakeCompiler());
    const QString picture = addPicture(QStringLiteral("photo.png"));
    SlideEntry first = slideEntry(picture, QStringLiteral("Say \"hi\" & <go>"),
                                  QStringLiteral("Times New Roman"), QStringLiteral("times.ttf"));
    SlideEntry second = slideEntry(picture, QString::fromUtf8("Grüße € 日本"),
                                   QStringLiteral("Times New Roman"), QStringLiteral("times.ttf"));
    snapshot.slides = {first, second};
    snapshot.mp3Path2 = QString::fromUtf8("music/voice \"1\" & café.mp3");
    ASSERT_TRUE(writePicture(project(QStringLiteral("mine.png")), twoColourPicture(8, 8), "png"));
    const QByteArray mine = readAll(project(QStringLiteral("mine.png")));
    ASSERT_TRUE(writeAll(project(QStringLiteral("data.swf")), "older slide movie"));
    const QSet<QString> before = listing(path(QStringLiteral("projects/Demo & Co")));

    const QByteArray console = build();

    EXPECT_EQ(
        buildStatuses(),
        QStringList({QStringLiteral("Writing Configuration..."), QStringLiteral("Writing Video..."),
                     QStringLiteral("Cleaning up..."), QStringLiteral("Successfully saved..."),
                     QStringLiteral("<buildEnded>")}));
    EXPECT_EQ(console, allConsoleLines);

    const QByteArray exportXml =
        "<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>\n"
        "<movie width=\"320\" height=\"240\" framerate=\"30\">\n"
        "<clip import=\"classes.swf\" /><background color=\"12abef\"/>\n"
        "<!-- first frame -->\n"
        "<frame>\n"
        "<!-- add some assets to the library -->\n"
        "<library><clip id=\"picture1\" import=\"projects/Demo &amp; Co/slide1.png\"/>\n"
        "<clip id=\"picture2\" import=\"projects/Demo &amp; Co/slide2.png\"/>\n"
        "<clip id=\"Application\" class=\"Application\" /></library>\n"
        "<font id=\"TimesNewRoman\" import=\"/fixture/fonts/times.ttf\" "
        "glyphs=\"Say &quot;hi&quot; &amp; &lt;go&gt;\"/>\n"
        "<font id=\"TimesNewRoman\" import=\"/fixture/fonts/times.ttf\" "
        "glyphs=\"Gr\xfc\xdf"
        "e &#8364; &#26085;&#26412;\"/>\n"
        "<place id=\"Application\" name=\"app\" x=\"0\" y=\"0\" depth=\"1000\" /></frame>\n"
        "</movie>";
    EXPECT_EQ(readAll(path(QStringLiteral("export.xml"))), exportXml);
    EXPECT_EQ(readAll(path(QStringLiteral("seen-export.xml"))), exportXml);

    const QByteArray playerXml =
        "<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?><movie width=\"320\" height=\"290\" "
        "framerate=\"30\"><clip import=\"player.swf\" /><background color=\"12abef\"/>"
        "<!-- first frame --><frame><!-- add some assets to the library --><library>"
        "<sound id=\"voiceover\" import=\"music/voice &quot;1&quot; &amp; caf\xe9.mp3\"/>\n"
        "<clip id=\"Player\" class=\"Player\" /></library>"
        "<place id=\"Player\" name=\"app\" x=\"0\" y=\"0\" depth=\"10000\" /></frame></movie>";
    EXPECT_EQ(readAll(path(QStringLiteral("player.xml"))), playerXml);
    EXPECT_EQ(readAll(path(QStringLiteral("seen-player.xml"))), playerXml);

    const QString cwd = QDir(tmp.path()).canonicalPath();
    EXPECT_EQ(readAll(path(QStringLiteral("runs.log"))),
              "simple|export.xml|data.swf|" + cwd.toUtf8() +
                  "\n"
                  "simple|player.xml|projects/Demo & Co/Demo & Co.swf|" +
                  cwd.toUtf8() + "\n");

    EXPECT_EQ(readAll(project(QStringLiteral("data.swf"))), newSlideMovie);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("data.swf"))));
    EXPECT_EQ(readAll(project(QStringLiteral("Demo & Co.swf"))), newPlayerMovie);
    EXPECT_EQ(readAll(project(QStringLiteral("mine.png"))), mine);
    // Nothing is left in the project's folder but the user's files and the build's outputs.
    const QSet<QString> left = listing(path(QStringLiteral("projects/Demo & Co"))) - before -
                               buildOutputs(snapshot.projectName);
    EXPECT_TRUE(left.isEmpty()) << QStringList(left.values()).join(u' ').toStdString();
}

TEST_F(CreateVideo, MovieModeWithoutSlides)
{
    installCompiler(fakeCompiler());
    snapshot.alreadyHaveMovieLine = true;
    snapshot.movieLine = path(QStringLiteral("pictures/clip.flv"));
    ASSERT_TRUE(writeAll(snapshot.movieLine, "FLV\x01\x05"));
    snapshot.mp3Path1 = QStringLiteral("a.mp3");
    snapshot.mp3Path2 = QStringLiteral("b.mp3");
    snapshot.frameRate = 24;
    snapshot.skinConfig.setMovieBgColor(QColor(0, 0, 0));

    const QByteArray console = build();

    EXPECT_EQ(console, allConsoleLines);
    EXPECT_EQ(buildStatuses().last(), QStringLiteral("<buildEnded>"));
    EXPECT_EQ(buildStatuses().value(buildStatuses().size() - 2),
              QStringLiteral("Successfully saved..."));
    EXPECT_EQ(readAll(project(QStringLiteral("config.xml"))),
              "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n<slides>\n"
              "</slides>\n");
    EXPECT_EQ(readAll(project(QStringLiteral("data.flv"))), "FLV\x01\x05");
    EXPECT_EQ(readAll(path(QStringLiteral("export.xml"))),
              "<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>\n"
              "<movie width=\"320\" height=\"240\" framerate=\"24\">\n"
              "<clip import=\"classes.swf\" /><background color=\"000000\"/>\n"
              "<!-- first frame -->\n"
              "<frame>\n"
              "<!-- add some assets to the library -->\n"
              "<library><clip id=\"Application\" class=\"Application\" /></library>\n"
              "<place id=\"Application\" name=\"app\" x=\"0\" y=\"0\" depth=\"1000\" /></frame>\n"
              "</movie>");
    EXPECT_EQ(readAll(path(QStringLiteral("player.xml"))),
              "<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?><movie width=\"320\" "
              "height=\"290\" framerate=\"30\"><clip import=\"player.swf\" /><background "
              "color=\"000000\"/><!-- first frame --><frame><!-- add some assets to the library "
              "--><library><sound id=\"bgsound\" import=\"a.mp3\"/>\n"
              "<sound id=\"voiceover\" import=\"b.mp3\"/>\n"
              "<clip id=\"Player\" class=\"Player\" /><clip id=\"VideoDisplay\"><frame>"
              "<video id=\"vid\" width=\"320\" height=\"240\" smoothing=\"3\" />"
              "<place id=\"vid\" name=\"vid\" /></frame></clip></library>"
              "<place id=\"Player\" name=\"app\" x=\"0\" y=\"0\" depth=\"10000\" /></frame>"
              "</movie>");
    EXPECT_EQ(readAll(project(QStringLiteral("data.swf"))), newSlideMovie);
}

TEST_F(CreateVideo, NoCompilerEndsTheBuildAndKeepsTheCopies)
{
    snapshot.slides = {slideEntry(addPicture(QStringLiteral("a.png"))),
                       slideEntry(addPicture(QStringLiteral("b.png")))};
    const QSet<QString> before = listing(path(QStringLiteral("projects/Demo & Co")));

    const QByteArray console = build();

    EXPECT_EQ(buildStatuses(),
              QStringList({QStringLiteral("Writing Configuration..."),
                           QStringLiteral("Writing Video..."), QStringLiteral("<buildEnded>")}));
    EXPECT_EQ(console, "Frameloom : createVideo : 1\n");
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("export.xml"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("player.xml"))));
    const QSet<QString> copies = listing(path(QStringLiteral("projects/Demo & Co"))) - before -
                                 buildOutputs(snapshot.projectName);
    EXPECT_EQ(copies.size(), 2);
    for (const QString &copy : copies)
        EXPECT_EQ(QImage(project(copy)).size(), QSize(320, 240)) << copy.toStdString();
}

// A compiler run that fails in any way ends the build there as a failure that carries
// the compiler's own message; the project's older movies never pass for this build's. A
// run that dies while it writes leaves no temporary movie of its own, in the working
// directory or in the project's folder, which users publish; files of the same pattern
// that were there before the run, another program's written during the run, and names
// that only look alike, stay.
struct RunFailure
{
    const char *name;
    QByteArray exportRun;
    QByteArray playerRun;
    QByteArray expectedConsole;
    QString expectedInFailure;
    // A temporary file that another program writes while the run goes on.
    QString othersTemporary = {};
};

void PrintTo(const RunFailure &failure, std::ostream *out)
{
    *out << failure.name;
}

class CompilerRunFailure : public CreateVideo, public ::testing::WithParamInterface<RunFailure>
{};

const QByteArray writeSlideMovie = "printf 'FWS\\011\\027\\000\\000\\000new slide movie' > \"$3\"";
const QByteArray writePlayerMovie = "printf 'FWS\\011\\024\\000\\000\\000player movie' > \"$3\"";
// Writes the start of a movie under the compiler's temporary name for the output: the output,
// ".kilnar-" and the process id in six hexadecimal digits. Logs the name in
// own-temporaries.log.
const QByteArray writeOwnTemporary = "own=\"$3.kilnar-$(printf '%06x' $$)\"; "
                                     "printf 'FWS\\011' > \"$own\"; "
                                     "echo \"$own\" >> own-temporaries.log";
// Another program's temporary for the same output, as a second editor building the same
// project writes it meanwhile: a name of the same pattern, "Ab12Cd" being no process id.
const QByteArray writeOthersTemporary = "printf 'FWS' > \"$3.kilnar-Ab12Cd\"";
const QByteArray afterRunOne = "Frameloom : createVideo : 1\n";
const QByteArray afterRunTwo = "Frameloom : createVideo : 1\n"
                               "Frameloom : createVideo : 2\n"
                               "Frameloom : createVideo : waiting\n"
                               "Frameloom : createVideo : waiting\n"
                               "Frameloom : createVideo : wait over\n";

TEST_P(CompilerRunFailure, EndsTheBuildWithTheReason)
{
    const RunFailure &failure = GetParam();
    installCompiler(fakeCompiler(true, failure.exportRun, failure.playerRun));
    snapshot.slides = {slideEntry(addPicture(QStringLiteral("a.png")))};
    ASSERT_TRUE(writeAll(project(QStringLiteral("data.swf")), "older slide movie"));
    ASSERT_TRUE(writeAll(project(QStringLiteral("Demo & Co.swf")), "older player movie"));
    // Left behind by an earlier build; it must not pass for this build's movie.
    ASSERT_TRUE(writeAll(path(QStringLiteral("data.swf")), "stale slide movie"));
    const QStringList lookAlikes = plantLookAlikes();
    const QStringList temporariesBefore = compilerTemporaries();

    testing::internal::CaptureStderr();
    const QByteArray console = build();
    const QString trace = QString::fromStdString(testing::internal::GetCapturedStderr());

    EXPECT_EQ(buildStatuses(),
              QStringList({QStringLiteral("Writing Configuration..."),
                           QStringLiteral("Writing Video..."), QStringLiteral("<buildEnded>")}));
    EXPECT_EQ(console, failure.expectedConsole);
    ASSERT_EQ(listener.outcome.failures.size(), 1)
        << listener.outcome.failures.join(u'|').toStdString();
    EXPECT_TRUE(listener.outcome.failures.constFirst().contains(failure.expectedInFailure))
        << listener.outcome.failures.constFirst().toStdString();
    EXPECT_TRUE(trace.contains(failure.expectedInFailure)) << trace.toStdString();
    EXPECT_EQ(readAll(project(QStringLiteral("data.swf"))), "older slide movie");
    EXPECT_NE(readAll(project(QStringLiteral("Demo & Co.swf"))), newPlayerMovie);
    QStringList temporariesAfter = temporariesBefore;
    if (!failure.othersTemporary.isEmpty()) {
        temporariesAfter.append(failure.othersTemporary);
        temporariesAfter.sort();
        EXPECT_EQ(readAll(path(failure.othersTemporary)), "FWS");
    }
    EXPECT_EQ(compilerTemporaries(), temporariesAfter);
    for (const QString &name : lookAlikes)
        EXPECT_EQ(readAll(path(name)), "left by someone else") << name.toStdString();
    for (const QByteArray &own : readAll(path(QStringLiteral("own-temporaries.log"))).split('\n')) {
        if (!own.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(path(QString::fromUtf8(own)))) << own.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompilerRunFailure,
    ::testing::Values(
        RunFailure{"RunOneWritesNothing", "true", writePlayerMovie, afterRunOne,
                   QStringLiteral("wrote no slide movie data.swf")},
        RunFailure{"RunOneExitsNonZero",
                   writeSlideMovie + "; echo 'kilnar: cannot read the picture' >&2; exit 1",
                   writePlayerMovie, afterRunOne,
                   QStringLiteral("kilnar: cannot read the picture")},
        RunFailure{"RunOneCrashes", writeSlideMovie + "; kill -9 $$", writePlayerMovie, afterRunOne,
                   QStringLiteral("the compiler crashed")},
        RunFailure{"RunOneExitsNonZeroSilently", "exit 4", writePlayerMovie, afterRunOne,
                   QStringLiteral("exit code 4")},
        // Exits 0 but the header claims 1000 bytes where 20 are written.
        RunFailure{"RunOneTruncatesAndExitsZero",
                   "printf 'FWS\\011\\350\\003\\000\\000new slide mo' > \"$3\"", writePlayerMovie,
                   afterRunOne, QStringLiteral("cut short (20 of 1000 bytes)")},
        RunFailure{"RunOneWritesSomethingElse", "printf 'GIF89a and more' > \"$3\"",
                   writePlayerMovie, afterRunOne, QStringLiteral("not an SWF movie")},
        RunFailure{"RunTwoExitsNonZero", writeSlideMovie,
                   "echo 'kilnar: cannot read the sound \"b.mp3\": not MPEG Layer III (MP3) "
                   "audio' >&2; exit 1",
                   afterRunTwo, QStringLiteral("not MPEG Layer III (MP3) audio")},
        // The older player movie must not pass for this run's.
        RunFailure{"RunTwoWritesNothing", writeSlideMovie, "true", afterRunTwo,
                   QStringLiteral("wrote no player movie")},
        RunFailure{"RunOneKilledWhileWriting", writeOwnTemporary + "; kill -KILL $$",
                   writePlayerMovie, afterRunOne, QStringLiteral("the compiler crashed")},
        RunFailure{"RunOneCrashesWhileWriting", writeOwnTemporary + "; kill -SEGV $$",
                   writePlayerMovie, afterRunOne, QStringLiteral("the compiler crashed")},
        RunFailure{"RunOneExitsNonZeroWhileWriting",
                   writeOwnTemporary + "; echo 'kilnar: out of memory' >&2; exit 2",
                   writePlayerMovie, afterRunOne, QStringLiteral("kilnar: out of memory")},
        RunFailure{"RunTwoKilledWhileWriting", writeSlideMovie,
                   writeOwnTemporary + "; kill -KILL $$", afterRunTwo,
                   QStringLiteral("the compiler crashed")},
        RunFailure{"RunTwoExitsZeroLeavingOnlyItsTemporary", writeSlideMovie, writeOwnTemporary,
                   afterRunTwo, QStringLiteral("wrote no player movie")},
        RunFailure{"RunTwoExitsNonZeroWhileAnotherProgramWrites", writeSlideMovie,
                   writeOwnTemporary + "; " + writeOthersTemporary + "; exit 3", afterRunTwo,
                   QStringLiteral("exit code 3"),
                   QStringLiteral("projects/Demo & Co/Demo & Co.swf.kilnar-Ab12Cd")}),
    [](const ::testing::TestParamInfo<RunFailure> &info) { return std::string(info.param.name); });

// A project name is compared as it is, not as a wildcard pattern.
TEST_F(CreateVideo, TemporaryMovieOfANameLikeAPatternIsRemoved)
{
    installCompiler(fakeCompiler(true, writeSlideMovie, writeOwnTemporary + "; kill -KILL $$"));
    snapshot.projectName = QStringLiteral("Demo [1] *?");
    snapshot.slides = {slideEntry(addPicture(QStringLiteral("a.png")))};
    ASSERT_TRUE(QDir(tmp.path()).mkpath(QStringLiteral("projects/Demo [1] *?")));
    const QStringList lookAlikes = plantLookAlikes();
    const QStringList temporariesBefore = compilerTemporaries();

    testing::internal::CaptureStderr();
    build();
    testing::internal::GetCapturedStderr();

    ASSERT_EQ(listener.outcome.failures.size(), 1);
    EXPECT_TRUE(listener.outcome.failures.constFirst().contains(u"the compiler crashed"));
    EXPECT_EQ(readAll(path(QStringLiteral("own-temporaries.log"))).count('\n'), 1);
    EXPECT_EQ(compilerTemporaries(), temporariesBefore);
    for (const QString &name : lookAlikes)
        EXPECT_EQ(readAll(path(name)), "left by someone else") << name.toStdString();
}

TEST_F(CreateVideo, OlderSlideMovieThatCannotBeDeletedEndsTheBuild)
{
    installCompiler(fakeCompiler());
    ASSERT_TRUE(QDir().mkpath(project(QStringLiteral("data.swf/inside"))));

    const QByteArray console = build();

    EXPECT_EQ(buildStatuses().mid(buildStatuses().size() - 2),
              QStringList({QStringLiteral("Cleaning up..."), QStringLiteral("<buildEnded>")}));
    EXPECT_FALSE(console.contains("done"));
    EXPECT_TRUE(QFileInfo(project(QStringLiteral("data.swf/inside"))).isDir());
    EXPECT_EQ(readAll(path(QStringLiteral("data.swf"))), newSlideMovie);
}

// Without the projects folder nothing can be written there: the player movie cannot be
// compiled into it and the build ends on that, telling why.
TEST_F(CreateVideo, MissingProjectsFolderEndsTheBuild)
{
    installCompiler(fakeCompiler());
    snapshot.projectsFolder = QStringLiteral("absent");
    snapshot.slides = {slideEntry(addPicture(QStringLiteral("a.png")))};

    const QByteArray console = build();

    EXPECT_EQ(buildStatuses(),
              QStringList({QStringLiteral("Writing Configuration..."),
                           QStringLiteral("Writing Video..."), QStringLiteral("<buildEnded>")}));
    EXPECT_FALSE(console.contains("done"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("absent"))));
    EXPECT_EQ(readAll(path(QStringLiteral("data.swf"))), newSlideMovie);
    ASSERT_FALSE(listener.outcome.failures.isEmpty());
    EXPECT_EQ(listener.outcome.failures.constFirst(),
              QStringLiteral("Cannot make the project's folder absent/Demo & Co: the projects "
                             "folder absent does not exist"));
}

// A compiler input that cannot be written ends the build at once: no clean-up, the copies
// already written stay, and "Successfully saved..." is never posted.
TEST_F(CreateVideo, SlideMovieDescriptionThatCannotBeWrittenEndsTheBuild)
{
    installCompiler(fakeCompiler());
    snapshot.slides = {slideEntry(addPicture(QStringLiteral("a.png")))};
    ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("export.xml")));
    const QSet<QString> before = listing(path(QStringLiteral("projects/Demo & Co")));

    testing::internal::CaptureStderr();
    const QByteArray console = build();
    const std::string trace = testing::internal::GetCapturedStderr();

    EXPECT_EQ(buildStatuses(),
              QStringList({QStringLiteral("Writing Configuration..."),
                           QStringLiteral("Writing Video..."), QStringLiteral("<buildEnded>")}));
    EXPECT_EQ(console, "Frameloom : createVideo : 1\n");
    EXPECT_NE(trace.find("export.xml"), std::string::npos) << trace;
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("runs.log"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("player.xml"))));
    const QSet<QString> copies = listing(path(QStringLiteral("projects/Demo & Co"))) - before -
                                 buildOutputs(snapshot.projectName);
    EXPECT_EQ(copies.size(), 1);
}

TEST_F(CreateVideo, PlayerDescriptionThatCannotBeWrittenEndsTheBuildAfterRunOne)
{
    installCompiler(fakeCompiler());
    snapshot.slides = {slideEntry(addPicture(QStringLiteral("a.png")))};
    ASSERT_TRUE(writeAll(project(QStringLiteral("data.swf")), "older slide movie"));
    ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("player.xml")));
    const QSet<QString> before = listing(path(QStringLiteral("projects/Demo & Co")));

    testing::internal::CaptureStderr();
    const QByteArray console = build();
    const std::string trace = testing::internal::GetCapturedStderr();

    EXPECT_EQ(buildStatuses(),
              QStringList({QStringLiteral("Writing Configuration..."),
                           QStringLiteral("Writing Video..."), QStringLiteral("<buildEnded>")}));
    EXPECT_EQ(console, "Frameloom : createVideo : 1\nFrameloom : createVideo : 2\n");
    EXPECT_NE(trace.find("player.xml"), std::string::npos) << trace;
    EXPECT_EQ(readAll(path(QStringLiteral("runs.log"))).count('\n'), 1);
    // Run 1's movie stays in the working directory; the project's one is not touched.
    EXPECT_EQ(readAll(path(QStringLiteral("data.swf"))), newSlideMovie);
    EXPECT_EQ(readAll(project(QStringLiteral("data.swf"))), "older slide movie");
    EXPECT_FALSE(QFileInfo::exists(project(QStringLiteral("Demo & Co.swf"))));
    const QSet<QString> copies = listing(path(QStringLiteral("projects/Demo & Co"))) - before -
                                 buildOutputs(snapshot.projectName);
    EXPECT_EQ(copies.size(), 1);
}

// Slide 3 of 5 has no encoder: the copies 1 and 2 are the only ones written and the only
// ones the clean-up deletes, while export.xml still names all five.
TEST_F(CreateVideo, CleanUpDeletesOnlyTheCopiesWritten)
{
    installCompiler(fakeCompiler());
    const QString png = addPicture(QStringLiteral("p.png"));
    const QString odd = path(QStringLiteral("pictures/odd.xyz"));
    ASSERT_TRUE(QFile::copy(png, odd));
    snapshot.slides = {slideEntry(png), slideEntry(png), slideEntry(odd), slideEntry(png),
                       slideEntry(png)};
    const QSet<QString> before = listing(path(QStringLiteral("projects/Demo & Co")));

    const QByteArray console = build();

    EXPECT_EQ(console, allConsoleLines);
    const QByteArray exportXml = readAll(path(QStringLiteral("export.xml")));
    EXPECT_EQ(exportXml.count("<clip id=\"picture"), 5);
    EXPECT_TRUE(exportXml.contains(
        "<clip id=\"picture3\" import=\"projects/Demo &amp; Co/slide3.xyz\"/>\n"));
    EXPECT_TRUE(exportXml.contains(
        "<clip id=\"picture5\" import=\"projects/Demo &amp; Co/slide5.png\"/>\n"));
    const QSet<QString> left = listing(path(QStringLiteral("projects/Demo & Co"))) - before -
                               buildOutputs(snapshot.projectName);
    EXPECT_TRUE(left.isEmpty());
}

// In movie mode a movie line that cannot be copied ends the build as a failure after the
// save, before anything is compiled: the older data.flv stays whole and is never
// published with a new player as this build's.
struct MovieLineCase
{
    const char *name;
    QString movieLine; // relative to the working directory; "<fifo>" makes a named pipe
    QString expectedInFailure;
};

void PrintTo(const MovieLineCase &movieLine, std::ostream *out)
{
    *out << movieLine.name;
}

class MovieLineFailure : public CreateVideo, public ::testing::WithParamInterface<MovieLineCase>
{};

TEST_P(MovieLineFailure, EndsTheBuildAndKeepsTheOlderMovie)
{
    const MovieLineCase &movieLine = GetParam();
    installCompiler(fakeCompiler());
    snapshot.alreadyHaveMovieLine = true;
    snapshot.movieLine = movieLine.movieLine;
    if (movieLine.movieLine == u"<fifo>") {
        snapshot.movieLine = path(QStringLiteral("pictures/pipe.flv"));
        ASSERT_EQ(::mkfifo(QFile::encodeName(snapshot.movieLine).constData(), 0600), 0);
    } else if (movieLine.movieLine.startsWith(u"pictures")) {
        snapshot.movieLine = path(movieLine.movieLine);
    }
    ASSERT_TRUE(writeAll(project(QStringLiteral("data.flv")), "older movie line"));

    build();

    EXPECT_EQ(buildStatuses(), QStringList({QStringLiteral("Writing Configuration..."),
                                            QStringLiteral("<buildEnded>")}));
    ASSERT_EQ(listener.outcome.failures.size(), 1);
    EXPECT_TRUE(listener.outcome.failures.constFirst().contains(movieLine.expectedInFailure))
        << listener.outcome.failures.constFirst().toStdString();
    EXPECT_EQ(readAll(project(QStringLiteral("data.flv"))), "older movie line");
    EXPECT_TRUE(QFileInfo::exists(project(QStringLiteral("Demo & Co.brp"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("runs.log"))));
    // No temporary copy is left beside it.
    EXPECT_EQ(QDir(project(QString()))
                  .entryList({QStringLiteral("data.flv*")}, QDir::AllEntries | QDir::Hidden),
              QStringList{QStringLiteral("data.flv")});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MovieLineFailure,
    ::testing::Values(
        MovieLineCase{"Unset", QStringLiteral("none"), QStringLiteral("no movie line")},
        MovieLineCase{"Empty", QString(), QStringLiteral("no movie line")},
        MovieLineCase{"Missing", QStringLiteral("pictures/absent.flv"),
                      QStringLiteral("absent.flv: No such file or directory")},
        MovieLineCase{"Folder", QStringLiteral("pictures"), QStringLiteral("it is a folder")},
        MovieLineCase{"NamedPipe", QStringLiteral("<fifo>"), QStringLiteral("named pipe")}),
    [](const ::testing::TestParamInfo<MovieLineCase> &info) {
        return std::string(info.param.name);
    });

// In movie mode a configuration step that ends before the movie line is copied (here
// config.xml cannot be written) ends the build the same way: the older data.flv would
// otherwise be published with this build's player.
TEST_F(CreateVideo, MovieModeStepEndedBeforeTheMovieLineKeepsTheOlderMovie)
{
    installCompiler(fakeCompiler());
    snapshot.alreadyHaveMovieLine = true;
    snapshot.movieLine = path(QStringLiteral("pictures/clip.flv"));
    ASSERT_TRUE(writeAll(snapshot.movieLine, "new movie line"));
    ASSERT_TRUE(writeAll(project(QStringLiteral("data.flv")), "older movie line"));
    ASSERT_TRUE(QDir().mkpath(project(QStringLiteral("config.xml"))));

    const QByteArray console = build();

    EXPECT_EQ(console, QByteArray());
    EXPECT_EQ(buildStatuses(), QStringList({QStringLiteral("Writing Configuration..."),
                                            QStringLiteral("<buildEnded>")}));
    ASSERT_EQ(listener.outcome.failures.size(), 1);
    EXPECT_TRUE(listener.outcome.failures.constFirst().startsWith(
        QStringLiteral("Cannot write projects/Demo & Co/config.xml: ")))
        << listener.outcome.failures.constFirst().toStdString();
    EXPECT_EQ(readAll(project(QStringLiteral("data.flv"))), "older movie line");
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("runs.log"))));
    EXPECT_FALSE(QFileInfo::exists(project(QStringLiteral("Demo & Co.swf"))));
}

// A picture that is a named pipe is never opened (that would wait forever): its copy is
// black, like that of a picture that cannot be decoded, and the outcome names both.
TEST_F(CreateVideo, PictureThatIsANamedPipeIsNotOpened)
{
    installCompiler(fakeCompiler());
    const QString pipe = path(QStringLiteral("pictures/pipe.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString good = addPicture(QStringLiteral("good.png"));
    const QString missing = path(QStringLiteral("pictures/gone.png"));
    snapshot.slides = {slideEntry(good), slideEntry(pipe), slideEntry(missing)};

    build();

    EXPECT_EQ(listener.outcome.undecodedPictures, QStringList({pipe, missing}));
    EXPECT_TRUE(listener.outcome.succeeded());
    EXPECT_EQ(buildStatuses().value(buildStatuses().size() - 2),
              QStringLiteral("Successfully saved..."));
}

// A save that fails inside the build is told, and the build goes on with the compiler
// runs, but it no longer counts as a success.
TEST_F(CreateVideo, FailedSaveIsToldAndTheBuildGoesOn)
{
    installCompiler(fakeCompiler());
    ASSERT_TRUE(QDir().mkpath(project(QStringLiteral("Demo & Co.brp"))));

    const QByteArray console = build();

    EXPECT_EQ(console, allConsoleLines);
    ASSERT_EQ(listener.outcome.failures.size(), 1);
    EXPECT_TRUE(listener.outcome.failures.constFirst().startsWith(
        QStringLiteral("Cannot write projects/Demo & Co/Demo & Co.brp: ")))
        << listener.outcome.failures.constFirst().toStdString();
    EXPECT_FALSE(listener.events.contains(QStringLiteral("Successfully saved...")));
    EXPECT_EQ(readAll(project(QStringLiteral("data.swf"))), newSlideMovie);
}

// export.xml, player.xml and data.swf are shared by every build in a working directory:
// while another program builds there, a build is refused before it writes anything.
TEST_F(CreateVideo, SecondBuildInTheSameFolderIsRefused)
{
    installCompiler(fakeCompiler());
    const QString lockPath = path(buildLockFileName());
    {
        QLockFile other(lockPath);
        ASSERT_TRUE(other.tryLock(0));

        build();

        EXPECT_EQ(listener.events, QStringList{QStringLiteral("<buildEnded>")});
        ASSERT_EQ(listener.outcome.failures.size(), 1);
        EXPECT_TRUE(listener.outcome.failures.constFirst().startsWith(
            QStringLiteral("Another Frameloom is building a movie in ")));
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("export.xml"))));
        EXPECT_FALSE(QFileInfo::exists(project(QStringLiteral("config.xml"))));
    }

    listener.events.clear();
    build();
    EXPECT_TRUE(listener.outcome.succeeded()) << listener.outcome.failures.join(u'|').toStdString();
    EXPECT_FALSE(QFileInfo::exists(lockPath));
}

// Closing the window stops a build whose compiler hangs and ignores SIGTERM: the run is
// killed, the build's temporary files are removed and the build ends within seconds.
TEST_F(CreateVideo, StopKillsAHungCompilerAndRemovesTheTemporaryFiles)
{
    installCompiler("#!/bin/sh\n"
                    "trap '' TERM\n"
                    "printf 'FWS' > \"$3.kilnar-$(printf '%06x' $$)\"\n"
                    "echo $$ > compiler.pid\n"
                    "while :; do sleep 0.1; done\n");
    snapshot.slides = {slideEntry(addPicture(QStringLiteral("a.png")))};
    const QSet<QString> before = listing(path(QStringLiteral("projects/Demo & Co")));

    WorkingDirectory cwd(tmp.path());
    BRMProject brm(QStringLiteral("none"), QStringLiteral("none"), QString(),
                   QStringLiteral("none"), QStringLiteral("none"), QString());
    BuildStop stop;
    std::thread worker([&] { createVideo(&brm, snapshot, listener, &stop); });
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(path(QStringLiteral("compiler.pid"))) && waited.elapsed() < 20000)
        QThread::msleep(20);
    QThread::msleep(100);
    QElapsedTimer stopping;
    stopping.start();
    stop.request();
    worker.join();

    EXPECT_LT(stopping.elapsed(), 5000);
    const pid_t compiler = readAll(path(QStringLiteral("compiler.pid"))).trimmed().toInt();
    ASSERT_GT(compiler, 0);
    EXPECT_NE(::kill(compiler, 0), 0) << "the compiler still runs";
    EXPECT_EQ(listener.events.constLast(), QStringLiteral("<buildEnded>"));
    EXPECT_FALSE(listener.events.contains(QStringLiteral("Successfully saved...")));
    EXPECT_FALSE(listener.outcome.succeeded());
    const QString ownTemporary =
        QStringLiteral("data.swf.kilnar-%1").arg(qint64(compiler), 6, 16, QLatin1Char('0'));
    for (const QString &name : {QStringLiteral("export.xml"), QStringLiteral("player.xml"),
                                QStringLiteral("data.swf"), ownTemporary})
        EXPECT_FALSE(QFileInfo::exists(path(name))) << name.toStdString();
    const QSet<QString> left = listing(path(QStringLiteral("projects/Demo & Co"))) - before -
                               buildOutputs(snapshot.projectName);
    EXPECT_TRUE(left.isEmpty()) << QStringList(left.values()).join(u' ').toStdString();
}

// The working directory and the projects folder on different disks: data.swf is copied to a
// temporary name beside the older one and renamed there, so a disk too small for it keeps
// the older data.swf whole and the build says why it failed.
TEST_F(CreateVideo, SlideMovieTooLargeForTheProjectsDiskKeepsTheOlderOne)
{
    TmpfsMount small(path(QStringLiteral("small")), QStringLiteral("128k"));
    if (!small.isMounted())
        GTEST_SKIP() << TmpfsMount::skipMessage().toStdString();
    // 200008 bytes: the header's length field is 0x00030d48.
    installCompiler(fakeCompiler(true, "printf 'FWS\\011\\110\\015\\003\\000' > \"$3\"; "
                                       "head -c 200000 /dev/zero >> \"$3\""));
    snapshot.projectsFolder = path(QStringLiteral("small"));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("small/Demo & Co"))));
    const QString older = path(QStringLiteral("small/Demo & Co/data.swf"));
    ASSERT_TRUE(writeAll(older, "older slide movie"));

    build();

    ASSERT_EQ(listener.outcome.failures.size(), 1)
        << listener.outcome.failures.join(u'|').toStdString();
    EXPECT_TRUE(
        listener.outcome.failures.constFirst().contains(QStringLiteral("No space left on device")))
        << listener.outcome.failures.constFirst().toStdString();
    EXPECT_EQ(readAll(older), "older slide movie");
    EXPECT_EQ(QDir(path(QStringLiteral("small/Demo & Co")))
                  .entryList({QStringLiteral("data.swf*")}, QDir::AllEntries | QDir::Hidden),
              QStringList{QStringLiteral("data.swf")});
    EXPECT_FALSE(listener.events.contains(QStringLiteral("Successfully saved...")));
}

} // namespace

// A name handed to the build that does not name one folder inside the projects folder ends
// the build before anything is written, inside or outside the projects folder.
TEST_F(CreateVideo, NameOutsideTheProjectsFolderWritesNothing)
{
    installCompiler(fakeCompiler());
    const QString picture = addPicture(QStringLiteral("photo.png"));
    snapshot.slides = {slideEntry(picture, QStringLiteral("hi"), QStringLiteral("Times"),
                                  QStringLiteral("times.ttf"))};
    const QString workingDirectory = tmp.path();
    for (const QString &name :
         {QStringLiteral("../escape"), QStringLiteral(".."), QStringLiteral("Demo & Co/inner")}) {
        QSet<QString> before = listing(workingDirectory);
        before.remove(QStringLiteral("stdout.txt"));
        snapshot.projectName = name;
        listener.events.clear();

        build();

        EXPECT_EQ(listener.events, QStringList{QStringLiteral("<buildEnded>")})
            << name.toStdString();
        EXPECT_EQ(listener.outcome.failures.size(), 1) << name.toStdString();
        QSet<QString> after = listing(workingDirectory);
        after.remove(QStringLiteral("stdout.txt"));
        EXPECT_EQ(after, before) << name.toStdString();
    }
}
