/*
 * Tests writeConfigXML, which takes a ProjectSnapshot and fills the folder
 * projectsFolder/projectName with three kinds of output: a config.xml describing each slide, a
 * copy of each slide's picture at the movie size, and, when a movie line is set, that movie as
 * data.flv. The fixture supplies a temporary projects folder and a pictures folder beside it, plus
 * helpers that build paths and write two-colour test pictures. Each test fills snapshot.slides,
 * calls writeConfigXML and checks the returned SlideCopy list against the files on disk. Each
 * SlideCopy gives a file name inside the project folder and whether it was written.
 */
#include "build/moviebuild.h"
#include "moviebuildfixture.h"
#include "paramname.h"

#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace MovieBuildFixture;

namespace {

// A projects folder with the project "Demo" and a folder of pictures beside it.
class WriteConfigXML : public ::testing::Test
{
protected:
    // Every picture copy is expected at this movie size, 320 by 240.
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        ASSERT_TRUE(QDir(tmp.path()).mkpath(QStringLiteral("projects")));
        ASSERT_TRUE(QDir(tmp.path()).mkpath(QStringLiteral("pictures")));
        snapshot.projectName = QStringLiteral("Demo");
        snapshot.projectsFolder = tmp.filePath(QStringLiteral("projects"));
        snapshot.movieWidth = 320;
        snapshot.movieHeight = 240;
    }

    // Only builds the path; nothing is written.
    QString picture(const QString &name) const
    {
        return tmp.filePath(QStringLiteral("pictures/") + name);
    }
    // With no name this is the project's folder itself; otherwise it is a file inside it.
    QString project(const QString &name = QString()) const
    {
        const QString folder = tmp.filePath(QStringLiteral("projects/Demo"));
        return name.isEmpty() ? folder : folder + u'/' + name;
    }
    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions
    // returning void; on failure the path is still returned and later checks fail instead.
    QString addPicture(const QString &name, const char *format, int width = 200, int height = 50)
    {
        const QString path = picture(name);
        EXPECT_TRUE(writePicture(path, twoColourPicture(width, height), format)) << format;
        return path;
    }

    QTemporaryDir tmp;
    ProjectSnapshot snapshot;
};

// Loose bounds so that JPEG loss and scaling still count as red; isBlue below uses the same
// bounds.
bool isRed(QColor c)
{
    return c.red() > 200 && c.green() < 70 && c.blue() < 70;
}
bool isBlue(QColor c)
{
    return c.blue() > 200 && c.red() < 70 && c.green() < 70;
}

// Both slides use a.png, which is written after the slide list is built but before writeConfigXML
// runs.
TEST_F(WriteConfigXML, WritesTheSlideValuesAsUtf8)
{
    SlideEntry first =
        slideEntry(picture(QStringLiteral("a.png")), QStringLiteral("Say \"hi\" & <go>"),
                   QStringLiteral("Times New Roman"), QStringLiteral("times.ttf"));
    first.slide.transition = QStringLiteral("Zoom In");
    first.slide.duration = QStringLiteral("5");
    first.slide.texttransition = QStringLiteral("Fade In");
    first.slide.textposition = QStringLiteral("Top");
    first.slide.textstyle = QStringLiteral("Bold + Italic");
    first.slide.textcolor = QStringLiteral("0xff0000");
    first.slide.textsize = QStringLiteral("24");
    first.slide.transitionspeed = QStringLiteral("Very Fast");
    first.slide.textspeed = QStringLiteral("Slow");
    SlideEntry second =
        slideEntry(picture(QStringLiteral("a.png")), QString::fromUtf8("Grüße € 日本"),
                   QStringLiteral(" Times New Roman "), QStringLiteral("times.ttf"));
    second.slide.transition = QStringLiteral("Curtain");
    second.slide.duration = QStringLiteral("12");
    second.slide.texttransition = QStringLiteral("Typewriter");
    second.slide.textposition = QStringLiteral("Bottom");
    second.slide.textstyle = QStringLiteral("Plain");
    second.slide.textcolor = QStringLiteral("0x0080ff");
    second.slide.textsize = QStringLiteral("10");
    second.slide.transitionspeed = QStringLiteral("Very Slow");
    second.slide.textspeed = QStringLiteral("Fast");
    snapshot.slides = {first, second};
    addPicture(QStringLiteral("a.png"), "png");

    writeConfigXML(snapshot);

    // The font name loses every space, even the padding around the second slide's name. & < > are
    // escaped but quotes are not, and the XML holds neither the picture path nor the font file.
    // The second slide's text appears as its UTF-8 bytes; the literal is split after \x9f because
    // a hex escape would otherwise swallow the following 'e', which is a hex digit.
    const QByteArray expected = "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n"
                                "<slides>\n"
                                "<slide>\n"
                                "<transition>Zoom In</transition>\n"
                                "<duration>5</duration>\n"
                                "<text>Say \"hi\" &amp; &lt;go&gt;</text>\n"
                                "<texttransition>Fade In</texttransition>\n"
                                "<textposition>Top</textposition>\n"
                                "<textfont>TimesNewRoman</textfont>\n"
                                "<textstyle>Bold + Italic</textstyle>\n"
                                "<textcolor>0xff0000</textcolor>\n"
                                "<textsize>24</textsize>\n"
                                "<transitionspeed>Very Fast</transitionspeed>\n"
                                "<textspeed>Slow</textspeed>\n"
                                "</slide>\n"
                                "<slide>\n"
                                "<transition>Curtain</transition>\n"
                                "<duration>12</duration>\n"
                                "<text>Gr\xc3\xbc\xc3\x9f"
                                "e \xe2\x82\xac \xe6\x97\xa5\xe6\x9c\xac</text>\n"
                                "<texttransition>Typewriter</texttransition>\n"
                                "<textposition>Bottom</textposition>\n"
                                "<textfont>TimesNewRoman</textfont>\n"
                                "<textstyle>Plain</textstyle>\n"
                                "<textcolor>0x0080ff</textcolor>\n"
                                "<textsize>10</textsize>\n"
                                "<transitionspeed>Very Slow</transitionspeed>\n"
                                "<textspeed>Fast</textspeed>\n"
                                "</slide>\n"
                                "</slides>\n";
    EXPECT_EQ(readAll(project(QStringLiteral("config.xml"))), expected);
}

TEST_F(WriteConfigXML, WithoutSlidesHoldsOnlyTheFrame)
{
    // Movie-line mode with no slides: the returned list is empty and config.xml holds only the
    // header and an empty slides element.
    snapshot.alreadyHaveMovieLine = true;
    snapshot.movieLine = picture(QStringLiteral("clip.flv"));
    ASSERT_TRUE(writeAll(snapshot.movieLine, "FLV\x01"));
    EXPECT_TRUE(writeConfigXML(snapshot).isEmpty());
    EXPECT_EQ(readAll(project(QStringLiteral("config.xml"))),
              QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n"
                         "<slides>\n</slides>\n"));
}

// pictureName carries the suffix under test, sourceFormat is how the source is written, magic is
// the bytes the copy must start with, and readFormat is what QImageReader must detect. PrintTo
// gives gtest a readable label for a failing case.
struct EncodingCase
{
    const char *pictureName;
    const char *sourceFormat;
    QByteArray magic;
    const char *readFormat;
    friend void PrintTo(const EncodingCase &c, std::ostream *os) { *os << c.pictureName; }
};

// Mixes the fixture with the parameter interface so the parameterised test gets the same SetUp.
class CopyEncoding : public WriteConfigXML, public ::testing::WithParamInterface<EncodingCase>
{};

// Each copy is W x H, stretched over the whole canvas, in the format its suffix names.
TEST_P(CopyEncoding, CopyIsStretchedAndEncodedBySuffix)
{
    const EncodingCase &c = GetParam();
    // The source is 200 by 50, a 4:1 shape, while the canvas is 4:3. Fitting it while keeping its
    // shape would give 320 by 80 with 80-pixel black bands above and below, so the corner checks
    // below would see black at y = 3 and y = 236.
    snapshot.slides = {slideEntry(addPicture(QString::fromLatin1(c.pictureName), c.sourceFormat))};

    const QList<SlideCopy> copies = writeConfigXML(snapshot);

    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(copies[0].written);
    // The text after the last dot keeps its case, e.g. "PHOTO.JPG" must give a copy ending ".JPG".
    const QString suffix = QString::fromLatin1(c.pictureName).section(u'.', -1);
    EXPECT_TRUE(copies[0].name.endsWith(u'.' + suffix)) << copies[0].name.toStdString();
    const QByteArray bytes = readAll(project(copies[0].name));
    // On failure the first eight bytes are printed in hex.
    EXPECT_TRUE(bytes.startsWith(c.magic)) << bytes.left(8).toHex().toStdString();

    QImageReader reader(project(copies[0].name));
    EXPECT_EQ(reader.format(), QByteArray(c.readFormat));
    const QImage copy = reader.read();
    ASSERT_FALSE(copy.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(copy.size(), QSize(320, 240));
    EXPECT_FALSE(copy.hasAlphaChannel());
    // Stretched, not letter-boxed: the corners carry the picture's colours.
    EXPECT_TRUE(isRed(copy.pixelColor(3, 3)));
    EXPECT_TRUE(isRed(copy.pixelColor(100, 236)));
    EXPECT_TRUE(isBlue(copy.pixelColor(316, 3)));
    EXPECT_TRUE(isBlue(copy.pixelColor(220, 236)));
}

// Three spellings of JPEG, including an uppercase one, then PNG, BMP and GIF.
INSTANTIATE_TEST_SUITE_P(
    Suffixes, CopyEncoding,
    ::testing::Values(EncodingCase{"photo.jpg", "jpeg", QByteArray("\xff\xd8\xff"), "jpeg"},
                      EncodingCase{"photo.jpeg", "jpeg", QByteArray("\xff\xd8\xff"), "jpeg"},
                      EncodingCase{"PHOTO.JPG", "jpeg", QByteArray("\xff\xd8\xff"), "jpeg"},
                      EncodingCase{"photo.png", "png", QByteArray("\x89PNG\r\n\x1a\n"), "png"},
                      EncodingCase{"photo.bmp", "bmp", QByteArray("BM"), "bmp"},
                      EncodingCase{"photo.gif", "gif", QByteArray("GIF8"), "gif"}),
    [](const auto &info) { return paramName(info.param.pictureName); });

TEST_F(WriteConfigXML, CopiesAre24BitRgbOnBlack)
{
    // The third argument makes part of this picture transparent; the checks expect that part to
    // come out black.
    const QString source = picture(QStringLiteral("half.png"));
    ASSERT_TRUE(twoColourPicture(100, 100, true).save(source, "png"));
    snapshot.slides = {slideEntry(source),
                       slideEntry(addPicture(QStringLiteral("plain.bmp"), "bmp"))};

    const QList<SlideCopy> copies = writeConfigXML(snapshot);

    // Copies follow slide order: index 0 comes from the PNG and index 1 from the BMP.
    ASSERT_EQ(copies.size(), 2);
    const QByteArray png = readAll(project(copies[0].name));
    ASSERT_GT(png.size(), 26);
    EXPECT_EQ(png.at(24), 8); // bit depth per channel
    EXPECT_EQ(png.at(25), 2); // colour type: RGB, no alpha
    const QImage copy(project(copies[0].name));
    EXPECT_EQ(copy.pixelColor(300, 120), QColor(0, 0, 0)); // transparent part drawn on black
    EXPECT_EQ(copy.pixelColor(20, 120), QColor(255, 0, 0));

    const QByteArray bmp = readAll(project(copies[1].name));
    ASSERT_GT(bmp.size(), 30);
    EXPECT_EQ(bmp.at(28), 24); // bits per pixel
}

TEST_F(WriteConfigXML, PictureThatCannotBeDecodedGivesABlackCopy)
{
    const QString broken = picture(QStringLiteral("broken.png"));
    ASSERT_TRUE(writeAll(broken, "this is not a picture"));
    // One file holds text rather than picture data and the other does not exist; both must still
    // give a written copy.
    snapshot.slides = {slideEntry(broken), slideEntry(picture(QStringLiteral("missing.png")))};

    const QList<SlideCopy> copies = writeConfigXML(snapshot);

    ASSERT_EQ(copies.size(), 2);
    for (const SlideCopy &copy : copies) {
        EXPECT_TRUE(copy.written);
        const QImage image(project(copy.name));
        ASSERT_EQ(image.size(), QSize(320, 240)) << copy.name.toStdString();
        // Samples every seventh pixel, 46 columns by 35 rows; ASSERT stops at the first pixel that
        // is not black instead of reporting thousands.
        for (int y = 0; y < image.height(); y += 7) {
            for (int x = 0; x < image.width(); x += 7)
                ASSERT_EQ(image.pixelColor(x, y), QColor(0, 0, 0)) << x << "," << y;
        }
    }
}

// A photo whose full decode is above the reader's allocation limit still gives a proper
// copy, because it is decoded at the movie size.
TEST_F(WriteConfigXML, LargePhotoIsDecodedScaledWithinTheAllocationLimit)
{
    const QString photo = addPicture(QStringLiteral("large.jpg"), "jpeg", 2400, 1600);
    const int previousLimit = QImageReader::allocationLimit();
    // At four bytes a pixel, 2400 × 1600 comes to 15,360,000 bytes.
    QImageReader::setAllocationLimit(4); // megabytes; the full photo needs about 15
    QImageReader full(photo);
    // Confirms the lowered limit really refuses a full decode, so the pass below proves the scaled
    // path is used.
    EXPECT_TRUE(full.read().isNull());
    snapshot.slides = {slideEntry(photo)};

    const QList<SlideCopy> copies = writeConfigXML(snapshot);
    // The global limit is restored before any ASSERT can return early and leave it lowered for
    // other tests.
    QImageReader::setAllocationLimit(previousLimit);

    ASSERT_EQ(copies.size(), 1);
    const QImage copy(project(copies[0].name));
    ASSERT_EQ(copy.size(), QSize(320, 240));
    EXPECT_TRUE(isRed(copy.pixelColor(5, 5)));
    EXPECT_TRUE(isBlue(copy.pixelColor(315, 235)));
}

TEST_F(WriteConfigXML, SlidesSharingAPictureGetCopiesOfTheirOwn)
{
    const QString source = addPicture(QStringLiteral("same.jpg"), "jpeg");
    snapshot.slides = {slideEntry(source), slideEntry(source), slideEntry(source)};

    const QList<SlideCopy> copies = writeConfigXML(snapshot);

    ASSERT_EQ(copies.size(), 3);
    QSet<QString> names;
    for (const SlideCopy &copy : copies) {
        EXPECT_TRUE(copy.written);
        EXPECT_TRUE(copy.name.endsWith(u".jpg"));
        EXPECT_EQ(QImage(project(copy.name)).size(), QSize(320, 240));
        names.insert(copy.name.toLower());
    }
    // Names are compared in lower case, so copies differing only in letter case would count as a
    // clash.
    EXPECT_EQ(names.size(), 3);
}

// Whatever names the build would pick, files already in the project's folder under those
// names (in any letter case) are left alone and the copies go elsewhere.
TEST_F(WriteConfigXML, CopiesNeverReplaceFilesInTheProjectFolder)
{
    const QString jpg = addPicture(QStringLiteral("a.jpg"), "jpeg");
    const QString png = addPicture(QStringLiteral("b.png"), "png");
    snapshot.slides = {slideEntry(jpg), slideEntry(png), slideEntry(jpg)};
    const QList<SlideCopy> first = writeConfigXML(snapshot);
    ASSERT_EQ(first.size(), 3);

    // The same names, as files of the user, in a fresh project's folder.
    ASSERT_TRUE(QDir(project()).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(project()));
    QSet<QString> userFiles;
    for (int i = 0; i < first.size(); ++i) {
        const QString name = i == 1 ? first[i].name.toUpper() : first[i].name;
        ASSERT_TRUE(writeAll(project(name), "user file " + name.toUtf8()));
        userFiles.insert(name.toLower());
    }

    const QList<SlideCopy> second = writeConfigXML(snapshot);

    ASSERT_EQ(second.size(), 3);
    QSet<QString> names;
    for (const SlideCopy &copy : second) {
        EXPECT_TRUE(copy.written);
        EXPECT_FALSE(userFiles.contains(copy.name.toLower())) << copy.name.toStdString();
        names.insert(copy.name.toLower());
    }
    EXPECT_EQ(names.size(), 3);
    EXPECT_TRUE(second[0].name.endsWith(u".jpg"));
    EXPECT_TRUE(second[1].name.endsWith(u".png"));
    for (int i = 0; i < first.size(); ++i) {
        const QString name = i == 1 ? first[i].name.toUpper() : first[i].name;
        // Each user file must still hold its own marker bytes.
        EXPECT_EQ(readAll(project(name)), "user file " + name.toUtf8());
    }
}

TEST_F(WriteConfigXML, PictureInsideTheProjectFolderKeepsItsFile)
{
    ASSERT_TRUE(QDir().mkpath(project()));
    const QString inside = project(QStringLiteral("holiday.png"));
    ASSERT_TRUE(writePicture(inside, twoColourPicture(30, 20), "png"));
    const QByteArray original = readAll(inside);
    snapshot.slides = {slideEntry(inside)};

    const QList<SlideCopy> copies = writeConfigXML(snapshot);

    ASSERT_EQ(copies.size(), 1);
    // The copy must take a different name from the source, compared ignoring case, so writing it
    // cannot overwrite the source.
    EXPECT_NE(copies[0].name.toLower(), QStringLiteral("holiday.png"));
    EXPECT_TRUE(copies[0].written);
    EXPECT_EQ(readAll(inside), original);
}

// A suffix that no encoder serves ends the step at that slide: earlier copies are
// written, later ones and the movie line are not.
TEST_F(WriteConfigXML, SuffixWithoutEncoderEndsTheStepThere)
{
    const QString png = addPicture(QStringLiteral("p.png"), "png");
    const QString odd = picture(QStringLiteral("odd.xyz"));
    // odd.xyz holds PNG data under a suffix no encoder is expected to serve.
    ASSERT_TRUE(QFile::copy(png, odd));
    snapshot.slides = {slideEntry(png), slideEntry(png), slideEntry(odd), slideEntry(png),
                       slideEntry(png)};
    snapshot.alreadyHaveMovieLine = true;
    snapshot.movieLine = picture(QStringLiteral("clip.flv"));
    ASSERT_TRUE(writeAll(snapshot.movieLine, "FLV movie"));

    const QList<SlideCopy> copies = writeConfigXML(snapshot);

    // All five slides are still reported; only the first two have files.
    ASSERT_EQ(copies.size(), 5);
    EXPECT_TRUE(copies[0].written);
    EXPECT_TRUE(copies[1].written);
    EXPECT_TRUE(copies[2].name.endsWith(u".xyz"));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(QFileInfo::exists(project(copies[i].name)), i < 2) << i;
    for (int i = 2; i < 5; ++i)
        EXPECT_FALSE(copies[i].written) << i;
    EXPECT_FALSE(QFileInfo::exists(project(QStringLiteral("data.flv"))));
    // config.xml is still written although data.flv is not.
    EXPECT_TRUE(QFileInfo::exists(project(QStringLiteral("config.xml"))));
}

TEST_F(WriteConfigXML, MovieLineIsCopiedByteForByteOverAnOlderOne)
{
    // 3 MiB plus 123 bytes of random data from a fixed seed, so every run compares the same
    // content.
    QByteArray movie(3 * 1024 * 1024 + 123, Qt::Uninitialized);
    QRandomGenerator generator(7);
    for (char &byte : movie)
        byte = char(generator.bounded(256));
    snapshot.alreadyHaveMovieLine = true;
    snapshot.movieLine = picture(QStringLiteral("clip.flv"));
    ASSERT_TRUE(writeAll(snapshot.movieLine, movie));
    ASSERT_TRUE(QDir().mkpath(project()));
    // The older data.flv is 5 MiB, larger than the new movie, so the copy must also cut the file's
    // length; writing over it without truncating would leave trailing 'x' bytes and fail the
    // comparison.
    ASSERT_TRUE(writeAll(project(QStringLiteral("data.flv")), QByteArray(5 << 20, 'x')));

    writeConfigXML(snapshot);

    // Comparing with == inside EXPECT_TRUE keeps a failure from printing both arrays of several
    // megabytes.
    EXPECT_TRUE(readAll(project(QStringLiteral("data.flv"))) == movie);
}

TEST_F(WriteConfigXML, MovieLineIsNotCopiedInSlideMode)
{
    // alreadyHaveMovieLine is not set here, so the movie line exists on disk but must be ignored.
    snapshot.movieLine = picture(QStringLiteral("clip.flv"));
    ASSERT_TRUE(writeAll(snapshot.movieLine, "FLV"));
    snapshot.slides = {slideEntry(addPicture(QStringLiteral("a.png"), "png"))};
    writeConfigXML(snapshot);
    EXPECT_FALSE(QFileInfo::exists(project(QStringLiteral("data.flv"))));
}

TEST_F(WriteConfigXML, MissingProjectsFolderWritesNothing)
{
    snapshot.projectsFolder = tmp.filePath(QStringLiteral("absent"));
    snapshot.slides = {slideEntry(addPicture(QStringLiteral("a.png"), "png"))};

    const QList<SlideCopy> copies = writeConfigXML(snapshot);

    // The slide is still reported, but as not written, and the missing projects folder is not
    // created.
    ASSERT_EQ(copies.size(), 1);
    EXPECT_FALSE(copies[0].written);
    EXPECT_FALSE(QFileInfo::exists(snapshot.projectsFolder));
}

TEST_F(WriteConfigXML, CreatesTheProjectFolderOneLevelDeep)
{
    // The project folder does not exist yet and its name has a space; it must be created directly
    // inside the existing projects folder.
    snapshot.projectName = QStringLiteral("New Project");
    snapshot.slides = {slideEntry(addPicture(QStringLiteral("a.png"), "png"))};

    const QList<SlideCopy> copies = writeConfigXML(snapshot);

    const QString folder = tmp.filePath(QStringLiteral("projects/New Project"));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/config.xml")));
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(copies[0].written);
    EXPECT_TRUE(QFileInfo::exists(folder + u'/' + copies[0].name));
}

} // namespace
