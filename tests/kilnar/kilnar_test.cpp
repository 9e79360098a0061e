#include "fixtures.h"
#include "kilnarrun.h"
#include "swfinfo.h"
#include "swfreader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

// The ExportAssets entries of a movie: id -> character id.
std::map<QString, unsigned> exportedIds(const SwfInfo &swf)
{
    std::map<QString, unsigned> ids;
    for (const SwfInfo::Tag &tag : swf.tagsWithCode(SwfInfo::ExportAssets)) {
        SwfReader reader(tag.body);
        const unsigned count = reader.u16();
        for (unsigned i = 0; i < count; ++i) {
            const unsigned characterId = reader.u16();
            ids[reader.string()] = characterId;
        }
        EXPECT_TRUE(reader.ok() && reader.atEnd());
    }
    return ids;
}

// The tag among tags that defines characterId (its body starts with the id).
std::optional<SwfInfo::Tag> definition(const std::vector<SwfInfo::Tag> &tags, unsigned characterId)
{
    for (const SwfInfo::Tag &tag : tags) {
        if (tag.code != SwfInfo::ShowFrame && tag.code != SwfInfo::End &&
            tag.code != SwfInfo::PlaceObject2 && tag.body.size() >= 2 &&
            SwfReader(tag.body).u16() == characterId)
            return tag;
    }
    return std::nullopt;
}

struct Placement
{
    unsigned flags = 0;
    unsigned depth = 0;
    unsigned characterId = 0;
    SwfReader::Matrix matrix;
    QString name;
};

Placement readPlacement(const QByteArray &body)
{
    SwfReader reader(body);
    Placement place;
    place.flags = reader.u8();
    place.depth = reader.u16();
    place.characterId = reader.u16();
    place.matrix = reader.matrix();
    if (place.flags & 0x20)
        place.name = reader.string();
    EXPECT_TRUE(reader.ok() && reader.atEnd());
    return place;
}

class KilnarTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(const QString &name) const { return m_dir.filePath(name); }
    void write(const QString &name, const QByteArray &bytes) const
    {
        ASSERT_TRUE(Fixtures::writeFile(path(name), bytes)) << name.toStdString();
    }

    // Compiles description (written as in.xml) into out.swf and reads the result.
    std::optional<SwfInfo> compile(const QByteArray &description)
    {
        write(QStringLiteral("in.xml"), description);
        const KilnarRun run =
            KilnarRun::run(m_dir.path(), {QStringLiteral("simple"), QStringLiteral("in.xml"),
                                          QStringLiteral("out.swf")});
        EXPECT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
        m_output = Fixtures::readFile(path(QStringLiteral("out.swf")));
        QString error;
        std::optional<SwfInfo> swf = SwfInfo::read(m_output, &error);
        EXPECT_TRUE(swf) << error.toStdString();
        return swf;
    }

    QTemporaryDir m_dir;
    QByteArray m_output;
};

// A slide movie as the build describes it: ISO-8859-1, with a numeric character reference for
// a character outside it, an absolute font path and the library clip outside the frame.
TEST_F(KilnarTest, CompilesASlideMovieDescription)
{
    const QByteArray library = Fixtures::minimalSwf();
    const QByteArray png = Fixtures::picture("png", 4, 3, Qt::red);
    const QByteArray jpeg = Fixtures::picture("jpg", 5, 2, Qt::green);
    const QByteArray bmp = Fixtures::picture("bmp", 2, 2, QColor(0x12, 0x34, 0x56));
    const QByteArray gif = Fixtures::gif();
    write(QStringLiteral("classes.swf"), library);
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("demo")));
    write(u"demo/bild-\u00e9\u20ac.png"_qs, png);
    write(QStringLiteral("demo/b.jpg"), jpeg);
    write(QStringLiteral("demo/c.bmp"), bmp);
    write(QStringLiteral("demo/d.gif"), gif);

    const QByteArray font = QFile::encodeName(Fixtures::dejaVuSans());
    const std::optional<SwfInfo> swf =
        compile("<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>\n"
                "<movie width=\"320\" height=\"240\" framerate=\"30\">\n"
                "<clip import=\"classes.swf\" /><background color=\"0080ff\"/>\n"
                "<!-- first frame -->\n<frame>\n<!-- add some assets to the library -->\n<library>"
                "<clip id=\"picture1\" import=\"demo/bild-\xe9&#8364;.png\"/>\n"
                "<clip id=\"picture2\" import=\"demo/b.jpg\"/>\n"
                "<clip id=\"picture3\" import=\"demo/c.bmp\"/>\n"
                "<clip id=\"picture4\" import=\"demo/d.gif\"/>\n"
                "<clip id=\"Application\" class=\"Application\" /></library>\n"
                "<font id=\"DejaVuSans\" import=\"" +
                font +
                "\" glyphs=\"caf\xe9 &amp; &quot;&#8364;&quot;\"/>\n"
                "<font id=\"DejaVuSans\" import=\"" +
                font +
                "\" glyphs=\"more\"/>\n"
                "<place id=\"Application\" name=\"app\" x=\"0\" y=\"0\" depth=\"1000\" /></frame>\n"
                "</movie>");
    ASSERT_TRUE(swf);

    EXPECT_EQ(swf->signature, QByteArray("FWS"));
    EXPECT_GE(swf->version, 8);
    EXPECT_EQ(swf->declaredLength, std::uint32_t(m_output.size()));
    EXPECT_EQ(swf->frameXMin, 0);
    EXPECT_EQ(swf->frameYMin, 0);
    EXPECT_EQ(swf->frameWidthTwips(), 6400);
    EXPECT_EQ(swf->frameHeightTwips(), 4800);
    EXPECT_EQ(swf->frameRate8x8, 30 * 256);
    EXPECT_EQ(swf->frameCount, 1);

    ASSERT_GE(swf->tags.size(), 4u);
    EXPECT_EQ(swf->tags[0].code, SwfInfo::FileAttributes);
    // One 32-bit flag field: reserved bits clear and no metadata announced, since the movie
    // holds no Metadata tag.
    ASSERT_EQ(swf->tags[0].body.size(), 4);
    EXPECT_EQ(quint8(swf->tags[0].body[0]) & 0x96u, 0u);
    EXPECT_EQ(swf->tags[0].body.mid(1), QByteArray(3, '\0'));
    EXPECT_EQ(swf->tags[1].code, SwfInfo::SetBackgroundColor);
    EXPECT_EQ(swf->tags[1].body, QByteArray("\x00\x80\xff", 3));
    EXPECT_EQ(swf->tags.back().code, SwfInfo::End);
    EXPECT_EQ(swf->tags[swf->tags.size() - 2].code, SwfInfo::ShowFrame);
    EXPECT_EQ(swf->tags[swf->tags.size() - 3].code, SwfInfo::PlaceObject2);
    EXPECT_EQ(swf->tagsWithCode(SwfInfo::ShowFrame).size(), 1u);

    const auto ids = exportedIds(*swf);
    for (const char *id :
         {"picture1", "picture2", "picture3", "picture4", "Application", "DejaVuSans"})
        ASSERT_EQ(ids.count(QString::fromLatin1(id)), 1u) << id;

    // Pictures Flash decodes itself travel byte for byte; BMP pixels are stored decoded.
    const auto jpeg2Body = [&](const char *id) {
        const auto tag = definition(swf->tags, ids.at(QString::fromLatin1(id)));
        EXPECT_TRUE(tag && tag->code == SwfInfo::DefineBitsJPEG2) << id;
        return tag ? tag->body.mid(2) : QByteArray();
    };
    EXPECT_EQ(jpeg2Body("picture1"), png);
    EXPECT_EQ(jpeg2Body("picture2"), jpeg);
    EXPECT_EQ(jpeg2Body("picture4"), gif);
    EXPECT_EQ(swf->tagsWithCode(SwfInfo::DefineBitsJPEG2).size(), 3u);

    const auto lossless = definition(swf->tags, ids.at(u"picture3"_qs));
    ASSERT_TRUE(lossless && lossless->code == SwfInfo::DefineBitsLossless);
    SwfReader bitmap(lossless->body.mid(2));
    EXPECT_EQ(bitmap.u8(), 5u);
    EXPECT_EQ(bitmap.u16(), 2u);
    EXPECT_EQ(bitmap.u16(), 2u);
    QByteArray framed("\x00\x00\x00\x10", 4);
    EXPECT_EQ(qUncompress(framed + bitmap.rest()), QByteArray("\x00\x12\x34\x56", 4).repeated(4));

    // The library movie is carried whole.
    const auto binary = swf->tagsWithCode(SwfInfo::DefineBinaryData);
    ASSERT_EQ(binary.size(), 1u);
    EXPECT_EQ(binary[0].body.mid(6), library);

    // Two elements of one font give one font definition, named by the font's family.
    const auto fonts = swf->tagsWithCode(SwfInfo::DefineFont2);
    ASSERT_EQ(fonts.size(), 1u);
    SwfReader fontReader(fonts[0].body);
    EXPECT_EQ(fontReader.u16(), ids.at(u"DejaVuSans"_qs));
    fontReader.u8(); // flags
    fontReader.u8(); // language
    EXPECT_EQ(fontReader.bytes(fontReader.u8()), QByteArray("DejaVu Sans"));
    EXPECT_EQ(fontReader.u16(), 0u); // no glyphs

    const Placement app = readPlacement(swf->tagsWithCode(SwfInfo::PlaceObject2).at(0).body);
    EXPECT_EQ(app.flags, 0x26u);
    EXPECT_EQ(app.depth, 1000u);
    EXPECT_EQ(app.characterId, ids.at(u"Application"_qs));
    EXPECT_EQ(app.matrix.translateX, 0);
    EXPECT_EQ(app.matrix.translateY, 0);
    EXPECT_FALSE(app.matrix.hasScale || app.matrix.hasRotate);
    EXPECT_EQ(app.name, u"app"_qs);
    const auto sprite = definition(swf->tags, app.characterId);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->code, SwfInfo::DefineSprite);
}

// A player as the build describes it in movie mode, with both music lines.
TEST_F(KilnarTest, CompilesAPlayerDescription)
{
    const QByteArray music = Fixtures::mp3(true, true, 10);
    const QByteArray voice = Fixtures::mp3(false, false, 8);
    write(QStringLiteral("player.swf"), Fixtures::minimalSwf());
    // The tag in front of the music is not audio and stays out of the movie.
    write(QStringLiteral("music.mp3"), Fixtures::id3v2Tag(300) + music);
    write(QStringLiteral("voice.mp3"), voice);

    const std::optional<SwfInfo> swf = compile(
        "<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?><movie width=\"320\" height=\"290\" "
        "framerate=\"30\"><clip import=\"player.swf\" /><background color=\"000000\"/>"
        "<!-- first frame --><frame><!-- add some assets to the library --><library>"
        "<sound id=\"bgsound\" import=\"music.mp3\"/>\n"
        "<sound id=\"voiceover\" import=\"voice.mp3\"/>\n"
        "<clip id=\"Player\" class=\"Player\" />"
        "<clip id=\"VideoDisplay\"><frame><video id=\"vid\" width=\"320\" height=\"240\" "
        "smoothing=\"3\" /><place id=\"vid\" name=\"vid\" /></frame></clip>"
        "</library><place id=\"Player\" name=\"app\" x=\"0\" y=\"0\" depth=\"10000\" />"
        "</frame></movie>");
    ASSERT_TRUE(swf);
    EXPECT_EQ(swf->frameHeightTwips(), 290 * 20);
    EXPECT_EQ(swf->tags[1].body, QByteArray("\x00\x00\x00", 3));
    const auto ids = exportedIds(*swf);

    struct Expected
    {
        const char *id;
        unsigned flags; // format, rate, size, channels
        std::uint32_t samples;
        QByteArray data;
    };
    const Expected sounds[] = {
        // MP3 (2), 44 kHz (3), 16-bit, stereo; 10 frames of 1152 samples.
        {"bgsound", 0x2f, 10 * 1152, music},
        // MP3, 22 kHz (2), 16-bit, mono; 8 frames of 576 samples.
        {"voiceover", 0x2a, 8 * 576, voice},
    };
    for (const Expected &expected : sounds) {
        const auto tag = definition(swf->tags, ids.at(QString::fromLatin1(expected.id)));
        ASSERT_TRUE(tag && tag->code == SwfInfo::DefineSound) << expected.id;
        SwfReader sound(tag->body.mid(2));
        EXPECT_EQ(sound.u8(), expected.flags) << expected.id;
        EXPECT_EQ(sound.u32(), expected.samples) << expected.id;
        EXPECT_EQ(sound.s16(), 0) << expected.id;
        EXPECT_EQ(sound.rest(), expected.data) << expected.id;
    }

    const auto video = definition(swf->tags, ids.at(u"vid"_qs));
    ASSERT_TRUE(video && video->code == SwfInfo::DefineVideoStream);
    SwfReader stream(video->body.mid(2));
    stream.u16(); // frame count
    EXPECT_EQ(stream.u16(), 320u);
    EXPECT_EQ(stream.u16(), 240u);
    EXPECT_EQ(stream.u8() & 1u, 1u); // smoothing on
    EXPECT_EQ(stream.u8(), 2u);      // Sorenson H.263

    // The video display is a clip of one frame that places the video at the first depth.
    const auto display = definition(swf->tags, ids.at(u"VideoDisplay"_qs));
    ASSERT_TRUE(display && display->code == SwfInfo::DefineSprite);
    SwfReader spriteReader(display->body.mid(2));
    EXPECT_EQ(spriteReader.u16(), 1u);
    const auto inner = SwfInfo::readTags(spriteReader.rest());
    ASSERT_TRUE(inner);
    ASSERT_EQ(inner->size(), 3u);
    EXPECT_EQ((*inner)[0].code, SwfInfo::PlaceObject2);
    EXPECT_EQ((*inner)[1].code, SwfInfo::ShowFrame);
    EXPECT_EQ((*inner)[2].code, SwfInfo::End);
    const Placement vid = readPlacement((*inner)[0].body);
    EXPECT_EQ(vid.depth, 1u);
    EXPECT_EQ(vid.characterId, ids.at(u"vid"_qs));
    EXPECT_EQ(vid.name, u"vid"_qs);

    const auto places = swf->tagsWithCode(SwfInfo::PlaceObject2);
    ASSERT_EQ(places.size(), 1u);
    const Placement player = readPlacement(places[0].body);
    EXPECT_EQ(player.depth, 10000u);
    EXPECT_EQ(player.characterId, ids.at(u"Player"_qs));
}

// The sound rate field offers 11, 22 and 44 kHz for MP3; other rates get the nearest of them.
TEST_F(KilnarTest, WritesTheNearestSoundRate)
{
    const struct
    {
        bool mpeg1;
        int rateIndex;
        unsigned rateCode;
        std::uint32_t samplesPerFrame;
    } cases[] = {
        {true, 1, 3, 1152}, // 48000 Hz
        {true, 2, 2, 1152}, // 32000 Hz
        {false, 1, 2, 576}, // 24000 Hz
        {false, 2, 1, 576}, // 16000 Hz
    };
    for (const auto &sound : cases) {
        write(QStringLiteral("a.mp3"), Fixtures::mp3(sound.mpeg1, true, 6, sound.rateIndex));
        const std::optional<SwfInfo> swf =
            compile("<movie width=\"1\" height=\"1\"><frame><sound id=\"s\" import=\"a.mp3\"/>"
                    "</frame></movie>");
        ASSERT_TRUE(swf);
        const auto tags = swf->tagsWithCode(SwfInfo::DefineSound);
        ASSERT_EQ(tags.size(), 1u);
        SwfReader reader(tags[0].body.mid(2));
        EXPECT_EQ(reader.u8(), 0x23u | (sound.rateCode << 2)) << sound.rateIndex;
        EXPECT_EQ(reader.u32(), 6 * sound.samplesPerFrame) << sound.rateIndex;
    }
}

TEST_F(KilnarTest, WritesFractionsOfPixelsAndFramesAndOneFrameAtLeast)
{
    std::optional<SwfInfo> swf = compile(
        "<movie width=\"33\" height=\"7\" framerate=\"12.5\"><background color=\"#A0b1C2\"/>"
        "<clip id=\"c\"/></movie>");
    ASSERT_TRUE(swf);
    EXPECT_EQ(swf->frameRate8x8, 0x0c80);
    EXPECT_EQ(swf->frameWidthTwips(), 660);
    EXPECT_EQ(swf->frameHeightTwips(), 140);
    EXPECT_EQ(swf->frameCount, 1);
    EXPECT_EQ(swf->tags[1].body, QByteArray("\xa0\xb1\xc2", 3));
    EXPECT_EQ(swf->tagsWithCode(SwfInfo::ShowFrame).size(), 1u);

    swf = compile("<movie width=\"10\" height=\"10\" framerate=\"24\"><frame><clip id=\"c\"/>"
                  "<place id=\"c\" x=\"12.5\" y=\"-3.05\"/><place id=\"c\" depth=\"7\"/>"
                  "<place id=\"c\"/></frame><frame/></movie>");
    ASSERT_TRUE(swf);
    EXPECT_EQ(swf->frameCount, 2);
    EXPECT_EQ(swf->tagsWithCode(SwfInfo::ShowFrame).size(), 2u);
    // No background: white.
    EXPECT_EQ(swf->tags[1].body, QByteArray("\xff\xff\xff", 3));
    const auto places = swf->tagsWithCode(SwfInfo::PlaceObject2);
    ASSERT_EQ(places.size(), 3u);
    const Placement first = readPlacement(places[0].body);
    EXPECT_EQ(first.flags, 0x06u); // no name
    EXPECT_EQ(first.depth, 1u);
    EXPECT_EQ(first.matrix.translateX, 250);
    EXPECT_EQ(first.matrix.translateY, -61);
    EXPECT_EQ(readPlacement(places[1].body).depth, 7u);
    EXPECT_EQ(readPlacement(places[2].body).depth, 8u);

    // Just under 256 frames a second is the largest rate the header holds, not 0.
    swf = compile("<movie width=\"1\" height=\"1\" framerate=\"255.999\"/>");
    ASSERT_TRUE(swf);
    EXPECT_EQ(swf->frameRate8x8, 0xffff);
}

// The picture tag takes GIF data in the GIF89a form only; an older GIF87a file (no extension
// blocks) is the same stream under the newer signature.
TEST_F(KilnarTest, StampsAGif87aPictureAsGif89a)
{
    const QByteArray gif89 = Fixtures::gif();
    ASSERT_TRUE(gif89.startsWith("GIF89a"));
    write(QStringLiteral("old.gif"), "GIF87a" + gif89.mid(6));
    const std::optional<SwfInfo> swf =
        compile("<movie width=\"1\" height=\"1\"><frame><library>"
                "<clip id=\"picture1\" import=\"old.gif\"/></library></frame></movie>");
    ASSERT_TRUE(swf);
    const auto pictures = swf->tagsWithCode(SwfInfo::DefineBitsJPEG2);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].body.mid(2), gif89);
}

// A record header holds lengths up to 62 in its short form; 63 bytes and more take the long
// form with a 32-bit length.
TEST_F(KilnarTest, WritesShortTagHeadersBelowSixtyThreeBytesOnly)
{
    // A PlaceObject2 at (0, 0) takes flags, depth, character id, a one-byte matrix, the name
    // and its terminating zero: 7 bytes more than the name.
    const QByteArray name62(55, 'a');
    const QByteArray name63(56, 'b');
    const std::optional<SwfInfo> swf =
        compile("<movie width=\"1\" height=\"1\"><frame><clip id=\"c\"/>"
                "<place id=\"c\" name=\"" +
                name62 +
                "\" depth=\"1\"/>"
                "<place id=\"c\" name=\"" +
                name63 + "\" depth=\"2\"/></frame></movie>");
    ASSERT_TRUE(swf);
    const auto places = swf->tagsWithCode(SwfInfo::PlaceObject2);
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0].body.size(), 62);
    EXPECT_FALSE(places[0].longHeader);
    EXPECT_EQ(places[1].body.size(), 63);
    EXPECT_TRUE(places[1].longHeader);
    EXPECT_EQ(readPlacement(places[1].body).name, QString::fromLatin1(name63));
    for (const SwfInfo::Tag &tag : swf->tags)
        EXPECT_EQ(tag.longHeader, tag.body.size() >= 63) << tag.code;
}

// The frame rectangle's fields are at most 31 bits wide, the sign included: the widest movie
// that fits is 53687091 pixels (1073741820 twips).
TEST_F(KilnarTest, WritesTheWidestFrameTheHeaderHolds)
{
    const std::optional<SwfInfo> swf =
        compile("<movie width=\"53687091\" height=\"53687091\"><frame/></movie>");
    ASSERT_TRUE(swf);
    EXPECT_EQ(swf->frameWidthTwips(), 1073741820);
    EXPECT_EQ(swf->frameHeightTwips(), 1073741820);
    // Five bits of field width, 31, then four fields of 31 bits: 129 bits in 17 bytes.
    EXPECT_EQ(quint8(m_output[8]) >> 3, 31u);
    // Then the rate, 12.0 by default, and one frame.
    EXPECT_EQ(m_output.mid(8 + 17, 4), QByteArray("\x00\x0c\x01\x00", 4));
}

TEST_F(KilnarTest, ReplacesAnOlderMovieWhole)
{
    write(QStringLiteral("out.swf"), QByteArray(100000, 'x'));
    const std::optional<SwfInfo> swf =
        compile("<movie width=\"1\" height=\"1\" framerate=\"1\"><frame/></movie>");
    ASSERT_TRUE(swf);
    EXPECT_EQ(swf->declaredLength, std::uint32_t(m_output.size()));
    EXPECT_LT(m_output.size(), 100);
}

// The movie goes through "out.swf.kilnar-" and kilnar's process id in six hexadecimal digits:
// the name that whoever started the run removes after a run that died, and no other. A file
// of that name, left by an ended process that had the same id, is replaced, and a link of
// that name is not followed; another program's temporary stays. A shell that hands its
// process on to kilnar (exec) writes the file first.
TEST_F(KilnarTest, WritesThroughATemporaryNamedAfterItsProcessId)
{
    write(QStringLiteral("in.xml"),
          "<movie width=\"1\" height=\"1\" framerate=\"1\"><frame/></movie>");
    write(QStringLiteral("victim.txt"), "not to be touched");
    write(QStringLiteral("out.swf.kilnar-Ab12Cd"), "another program's");
    for (const char *leftBehind : {"printf 'an ended run' >", "ln -s victim.txt"}) {
        SCOPED_TRACE(leftBehind);
        QFile::remove(path(QStringLiteral("out.swf")));
        QProcess shell;
        shell.setWorkingDirectory(m_dir.path());
        shell.start(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-c"),
                     QStringLiteral("own=\"out.swf.kilnar-$(printf '%06x' $$)\"; %1 \"$own\"; "
                                    "echo \"$own\" > own.txt; exec \"$0\" simple in.xml out.swf")
                         .arg(QLatin1String(leftBehind)),
                     QStringLiteral(KILNAR_PATH)});
        ASSERT_TRUE(shell.waitForFinished(60000));
        EXPECT_EQ(shell.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();

        const QString own =
            QString::fromLatin1(Fixtures::readFile(path(QStringLiteral("own.txt"))).trimmed());
        ASSERT_TRUE(own.startsWith(u"out.swf.kilnar-"));
        const QFileInfo ownFile(path(own));
        EXPECT_FALSE(ownFile.exists() || ownFile.isSymLink()) << own.toStdString();
        EXPECT_TRUE(SwfInfo::readFile(path(QStringLiteral("out.swf"))).has_value());
        EXPECT_FALSE(QFileInfo(path(QStringLiteral("out.swf"))).isSymLink());
        EXPECT_EQ(Fixtures::readFile(path(QStringLiteral("victim.txt"))), "not to be touched");
        EXPECT_EQ(Fixtures::readFile(path(QStringLiteral("out.swf.kilnar-Ab12Cd"))),
                  "another program's");
    }
}

// The libraries staged beside kilnar at build time.
TEST(KilnarLibraries, AreMoviesDefiningTheirClip)
{
    const struct
    {
        const char *file;
        const char *clip;
    } libraries[] = {{"classes.swf", "Application"}, {"player.swf", "Player"}};
    for (const auto &library : libraries) {
        QString error;
        const auto swf = SwfInfo::readFile(
            KilnarRun::appDirectory() + u'/' + QString::fromLatin1(library.file), &error);
        ASSERT_TRUE(swf) << library.file << ": " << error.toStdString();
        EXPECT_GE(swf->version, 8);
        EXPECT_EQ(swf->declaredLength, std::uint32_t(swf->uncompressedLength));
        EXPECT_EQ(swf->tags.back().code, SwfInfo::End);
        const auto ids = exportedIds(*swf);
        ASSERT_EQ(ids.count(QString::fromLatin1(library.clip)), 1u) << library.file;
        const auto clip = definition(swf->tags, ids.at(QString::fromLatin1(library.clip)));
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->code, SwfInfo::DefineSprite);
    }
}

} // namespace
