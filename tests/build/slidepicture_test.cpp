/*
 * Tests that a slide picture is read from many formats, turned upright by its EXIF orientation,
 * stretched smoothly onto a canvas of the slide's size and written back, and that a cut-off,
 * unreadable, forged or absent picture yields a black or partly drawn canvas with a warning.
 * Source pictures are made in code, saved to a temporary folder, passed to SlidePicture::scaled()
 * and then to SlidePicture::write(), and the result is compared with Qt's own smooth stretch by
 * RMS error. The last tests decode with PictureDecoder on several threads at once and check
 * GifWriter's colours after a round trip.
 */
#include "build/gifwriter.h"
#include "build/slidepicture.h"
#include "forgedpictures.h"
#include "picture/picturedecoder.h"
#include "picturefixtures.h"

#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace PictureFixtures;

namespace {

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// A horizontal gradient through a palette of 256 colours (a scanned or drawn GIF).
QImage paletteGradient(int width, int height)
{
    // Index x * 256 / width runs from 0 to 255 across the picture: at width 800, x = 799 gives
    // 255.
    QImage image(width, height, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < 256; ++i)
        table.append(qRgb(i, 255 - i, 96));
    image.setColorTable(table);
    for (int y = 0; y < height; ++y) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < width; ++x)
            line[x] = uchar(qint64(x) * 256 / width);
    }
    return image;
}

// A diagonal grey ramp (a scanned page in grey).
QImage greyRamp(int width, int height)
{
    QImage image(width, height, QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < width; ++x)
            line[x] = uchar((qint64(x) * 255 / width + qint64(y) * 255 / height) / 2);
    }
    return image;
}

QImage checkerboard(int width, int height)
{
    // Alternate single black and white pixels, which a smooth stretch blends into mid-grey.
    QImage image(width, height, QImage::Format_Mono);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, uint((x + y) % 2));
    return image;
}

// The smooth stretch every copy is measured against.
QImage reference(const QImage &source, QSize size)
{
    // Converting to 32-bit colour first lets palette, grey and one-bit sources be stretched in
    // full colour.
    return source.convertToFormat(QImage::Format_RGB32)
        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Which writer makes the source file: Gif and InterlacedGif use writeGif, the second interlaced;
// Qt uses QImage::save.
enum class Kind
{
    Gif,
    InterlacedGif,
    Qt
};

struct PictureCase
{
    const char *name;
    const char *suffix;
    Kind kind;
    // The lambdas in the table capture nothing, so they convert to this plain function pointer.
    QImage (*make)();
    // Allowed error of the copy against the smooth stretch, in percent.
    double maxError;
};

// googletest prints a parameter through this, so a failure names its case.
void PrintTo(const PictureCase &c, std::ostream *out)
{
    *out << c.name;
}

// A page scanned at 600 dpi on A4: above Qt's default allocation limit in 32-bit colour.
constexpr int scanWidth = 4960;
constexpr int scanHeight = 7016;

// Palette and JPEG cases allow a larger error, since reducing colours or compressing adds loss
// that the stretch alone does not.
const PictureCase pictureCases[] = {
    {"A4ScanGif", "gif", Kind::Gif, [] { return paletteGradient(scanWidth, scanHeight); }, 1.5},
    {"A4ScanBmp", "bmp", Kind::Qt, [] { return plasma(scanWidth, scanHeight); }, 1.0},
    {"A4ScanGreyPng", "png", Kind::Qt, [] { return greyRamp(scanWidth, scanHeight); }, 1.0},
    {"OneBitPng", "png", Kind::Qt, [] { return checkerboard(1600, 1200); }, 1.0},
    {"SixteenBitGreyPng", "png", Kind::Qt,
     [] { return greyRamp(1600, 1200).convertToFormat(QImage::Format_Grayscale16); }, 1.0},
    {"PalettePng", "png", Kind::Qt,
     [] { return plasma(1600, 1200).convertToFormat(QImage::Format_Indexed8); }, 1.5},
    {"InterlacedGif", "gif", Kind::InterlacedGif, [] { return paletteGradient(800, 600); }, 1.5},
    {"Photo", "jpg", Kind::Qt, [] { return plasma(2400, 1800); }, 2.5},
    {"TrueColourPng", "png", Kind::Qt, [] { return plasma(2400, 1800); }, 1.5},
};

class SlidePictureCopy : public testing::TestWithParam<PictureCase>
{
protected:
    QTemporaryDir dir;
};

TEST_P(SlidePictureCopy, IsStretchedSmoothlyFromEveryFormat)
{
    const PictureCase &c = GetParam();
    ASSERT_TRUE(dir.isValid());
    const QImage source = c.make();
    const QString suffix = QString::fromLatin1(c.suffix);
    const QString path = dir.filePath(QStringLiteral("source.") + suffix);
    // Formats Qt writes are saved at quality 95.
    if (c.kind == Kind::Qt)
        ASSERT_TRUE(source.save(path, nullptr, 95));
    else
        ASSERT_TRUE(writeGif(path, source, c.kind == Kind::InterlacedGif));

    const QSize size(320, 240);
    QString warning;
    const QImage canvas = SlidePicture::scaled(path, size.width(), size.height(), &warning);
    // Comparing as a string makes a failure print the warning's text.
    EXPECT_EQ(warning.toStdString(), "");
    const QString copyPath = dir.filePath(QStringLiteral("copy.") + suffix);
    QString error;
    // The copy uses the source's suffix, so each format is written back in its own kind.
    ASSERT_TRUE(SlidePicture::write(canvas, suffix, copyPath, &error)) << error.toStdString();

    const QImage copy(copyPath);
    ASSERT_EQ(copy.size(), size);
    // The reference is stretched from the source in memory, not from the file, so loss from saving
    // and writing counts against the limit.
    EXPECT_LE(rmse(copy, reference(source, size)), c.maxError);
}

INSTANTIATE_TEST_SUITE_P(Pictures, SlidePictureCopy, testing::ValuesIn(pictureCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SlidePicture, OneBitPictureIsScaledInShadesOfGrey)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("checks.png"));
    ASSERT_TRUE(checkerboard(1600, 1200).save(path));
    const QImage canvas = SlidePicture::scaled(path, 640, 480);
    // The centre and two opposite corners must each be within 8 of mid-grey.
    for (const QPoint &point : {QPoint(0, 0), QPoint(320, 240), QPoint(639, 479)})
        EXPECT_TRUE(near(canvas.pixelColor(point), QColor(128, 128, 128), 8))
            << point.x() << "," << point.y();
}

struct OrientationCase
{
    int orientation;
    QRgb topLeft;
    QRgb topRight;
};

void PrintTo(const OrientationCase &c, std::ostream *out)
{
    *out << "orientation " << c.orientation;
}

class SlidePictureOrientation : public testing::TestWithParam<OrientationCase>
{};

TEST_P(SlidePictureOrientation, CopyIsUprightThenStretched)
{
    const OrientationCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("phone.jpg"));
    // The same photo is encoded as a JPEG and given each orientation tag in turn.
    ASSERT_TRUE(
        writeFile(path, withOrientation(encoded(quarters(160, 120), "jpeg", 95), c.orientation)));
    QString warning;
    const QImage canvas = SlidePicture::scaled(path, 64, 48, &warning);
    EXPECT_TRUE(warning.isEmpty()) << warning.toStdString();
    ASSERT_EQ(canvas.size(), QSize(64, 48));
    // Read as stored, the photo is red at the top left, green at the top right, blue at the bottom
    // left and white at the bottom right; orientation 6 turns it a quarter clockwise, so blue
    // comes to the top left and red to the top right. Points 2 and 61 lie inside the quarters,
    // clear of the blended borders.
    EXPECT_TRUE(near(canvas.pixelColor(2, 2), QColor(c.topLeft)));
    EXPECT_TRUE(near(canvas.pixelColor(61, 2), QColor(c.topRight)));
}

INSTANTIATE_TEST_SUITE_P(Exif, SlidePictureOrientation,
                         testing::Values(OrientationCase{1, qRgb(255, 0, 0), qRgb(0, 255, 0)},
                                         OrientationCase{3, qRgb(255, 255, 255), qRgb(0, 0, 255)},
                                         OrientationCase{6, qRgb(0, 0, 255), qRgb(255, 0, 0)},
                                         OrientationCase{8, qRgb(0, 255, 0), qRgb(255, 255, 255)}),
                         [](const auto &info) {
                             return "Orientation" + std::to_string(info.param.orientation);
                         });

// Qt's reader takes a name ending in "@2x" for a picture of twice the screen density and
// would have it drawn onto a quarter of the canvas.
class SlidePictureDensityName : public testing::TestWithParam<const char *>
{};

TEST_P(SlidePictureDensityName, FillsTheCanvas)
{
    QTemporaryDir dir;
    const QString suffix = QString::fromLatin1(GetParam());
    const QString path = dir.filePath(QStringLiteral("photo@2x.") + suffix);
    const QImage picture = quarters(160, 120);
    // writeGif takes a palette picture, so the colours are reduced first.
    if (suffix == u"gif")
        ASSERT_TRUE(writeGif(path, picture.convertToFormat(QImage::Format_Indexed8), false));
    else
        ASSERT_TRUE(writeFile(path, encoded(picture, GetParam(), 95)));
    const QImage canvas = SlidePicture::scaled(path, 64, 48);
    EXPECT_TRUE(near(canvas.pixelColor(2, 2), QColor(255, 0, 0)));
    // Red at the top left and white at the bottom right prove the picture covers the whole canvas.
    EXPECT_TRUE(near(canvas.pixelColor(61, 45), QColor(255, 255, 255)));
}

INSTANTIATE_TEST_SUITE_P(Formats, SlidePictureDensityName,
                         testing::Values("jpeg", "png", "gif", "bmp"),
                         [](const auto &info) { return std::string(info.param); });

// A BMP stored top row first (a negative height in its header, as several tools write it) is
// read upright: its copy is the copy of the same picture stored bottom row first, byte for byte.
class SlidePictureTopDownBmp : public testing::TestWithParam<int>
{};

TEST_P(SlidePictureTopDownBmp, IsCopiedAsItsBottomUpTwin)
{
    const int bits = GetParam();
    QTemporaryDir dir;
    const QImage picture = quarters(160, 120);
    const QString topDown = dir.filePath(QStringLiteral("top-down.bmp"));
    const QString bottomUp = dir.filePath(QStringLiteral("bottom-up.bmp"));
    ASSERT_TRUE(writeFile(topDown, ForgedPictures::bmpOf(picture, bits, true)));
    ASSERT_TRUE(writeFile(bottomUp, ForgedPictures::bmpOf(picture, bits, false)));

    QString warning;
    const QImage canvas = SlidePicture::scaled(topDown, 64, 48, &warning);
    EXPECT_EQ(warning.toStdString(), "");
    const QImage twin = SlidePicture::scaled(bottomUp, 64, 48);
    const auto colour = [bits](QRgb rgb) {
        // An 8-bit picture is compared in grey: qGray weighs red by 11/32, so pure red becomes
        // (255 * 11) / 32 = 87 in each channel, while white stays 255.
        return bits == 8 ? QColor(qGray(rgb), qGray(rgb), qGray(rgb)) : QColor(rgb);
    };
    EXPECT_TRUE(near(canvas.pixelColor(2, 2), colour(qRgb(255, 0, 0)), 2));
    EXPECT_TRUE(near(canvas.pixelColor(61, 45), colour(qRgb(255, 255, 255)), 2));
    const QString copy = dir.filePath(QStringLiteral("copy.bmp"));
    const QString twinCopy = dir.filePath(QStringLiteral("twin.bmp"));
    ASSERT_TRUE(SlidePicture::write(canvas, QStringLiteral("bmp"), copy));
    ASSERT_TRUE(SlidePicture::write(twin, QStringLiteral("bmp"), twinCopy));
    QFile copied(copy);
    QFile twinCopied(twinCopy);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly) && twinCopied.open(QIODevice::ReadOnly));
    // The two written copies must be identical byte for byte.
    EXPECT_EQ(copied.readAll(), twinCopied.readAll());
}

INSTANTIATE_TEST_SUITE_P(Depths, SlidePictureTopDownBmp, testing::Values(8, 24, 32),
                         [](const auto &info) { return std::to_string(info.param) + "Bits"; });

TEST(SlidePicture, CutOffJpegIsReportedAndDrawnAsFarAsItGoes)
{
    QTemporaryDir dir;
    const QImage photo = plasma(640, 480);
    const QByteArray whole = encoded(photo, "jpeg", 90);
    const QString path = dir.filePath(QStringLiteral("cut.jpg"));
    // Only the first 60 percent of the bytes are kept.
    ASSERT_TRUE(writeFile(path, whole.left(whole.size() * 6 / 10)));

    QString warning;
    const QImage canvas = SlidePicture::scaled(path, 640, 480, &warning);
    EXPECT_TRUE(warning.contains(path)) << warning.toStdString();
    const QRect decoded(0, 0, 640, 160);
    // The top third of the rows must match the photo within an error of 2.
    EXPECT_LE(rmse(canvas.copy(decoded), photo.copy(decoded)), 2.0);
    // What the file lacks is filled by the decoder (grey), so the user is not told it is black.
    EXPECT_NE(canvas.pixel(320, 470), qRgb(0, 0, 0));
}

TEST(SlidePicture, PictureThatCannotBeReadGivesABlackCanvasAndAReason)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.png"));
    ASSERT_TRUE(writeFile(path, "not a picture"));
    QString warning;
    const QImage canvas = SlidePicture::scaled(path, 32, 24, &warning);
    EXPECT_TRUE(warning.contains(path));
    EXPECT_EQ(canvas.pixel(16, 12), qRgb(0, 0, 0));
}

// A slide whose picture was refused before opening (a named pipe) asks for no picture: its
// canvas is black, and nothing is opened, so Qt writes no warning to the console.
TEST(SlidePicture, NoPictureGivesABlackCanvasWithoutOpeningAnything)
{
    // Static, because the lambda must capture nothing to become a QtMessageHandler, yet it must
    // reach the list.
    static QStringList messages;
    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { messages.append(text); });
    QString warning;
    const QImage canvas = SlidePicture::scaled(QString(), 32, 24, &warning);
    // The previous handler is restored before the checks, so googletest's own output is not
    // captured.
    qInstallMessageHandler(previous);
    EXPECT_EQ(canvas.size(), QSize(32, 24));
    EXPECT_EQ(canvas.pixel(16, 12), qRgb(0, 0, 0));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

TEST(SlidePicture, ForgedHugeHeaderIsRefused)
{
    // A BMP header claiming 60000 x 60000 pixels of 24 bits and no data behind it.
    QByteArray bmp = encoded(QImage(2, 2, QImage::Format_RGB32), "bmp");
    const qint32 side = 60000;
    // In a BMP the width and height are 32-bit fields at bytes 18 and 22; both are overwritten
    // with 60000.
    bmp.replace(18, 4, reinterpret_cast<const char *>(&side), 4);
    bmp.replace(22, 4, reinterpret_cast<const char *>(&side), 4);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("forged.bmp"));
    ASSERT_TRUE(writeFile(path, bmp));
    QString warning;
    const QImage canvas = SlidePicture::scaled(path, 32, 24, &warning);
    EXPECT_TRUE(warning.contains(path));
    EXPECT_EQ(canvas.pixel(16, 12), qRgb(0, 0, 0));
}

TEST(PictureDecoder, DecodesOnSeveralThreadsAtOnce)
{
    // A grey page beyond Qt's default limit and a turned photo, each decoded by four
    // threads at once as the first decodes of the process.
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("page.png"));
    ASSERT_TRUE(greyRamp(6000, 5800).save(page));
    const QString photo = dir.filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(writeFile(photo, withOrientation(encoded(quarters(160, 120), "jpeg", 95), 6)));
    // Each result is a twentieth of the upright size: the 6000 x 5800 page gives 300 x 290, and
    // the 160 x 120 photo, upright at 120 x 160 after orientation 6, gives 6 x 8.
    const auto size = [](QSize upright) { return upright / 20; };

    // Sized beforehand, so each thread writes only its own slot and the vector is never resized
    // while they run.
    std::vector<PictureDecoder::Result> results(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < results.size(); ++i)
        threads.emplace_back(
            [&, i] { results[i] = PictureDecoder::decode(i % 2 ? photo : page, size); });
    for (std::thread &thread : threads)
        thread.join();

    // Decoded again on this thread after the others finish, as the reference each threaded result
    // must equal.
    const PictureDecoder::Result expected[] = {PictureDecoder::decode(page, size),
                                               PictureDecoder::decode(photo, size)};
    EXPECT_EQ(expected[0].image.size(), QSize(300, 290));
    EXPECT_EQ(expected[1].image.size(), QSize(6, 8));
    for (size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(results[i].problem.toStdString(), "") << i;
        EXPECT_EQ(results[i].image, expected[i % 2].image) << i;
    }
}

QImage gifRoundTrip(const QImage &picture)
{
    QString error;
    const QByteArray gif = GifWriter::encode(picture, &error);
    EXPECT_FALSE(gif.isEmpty()) << error.toStdString();
    return QImage::fromData(gif, "gif");
}

TEST(GifWriter, PhotoKeepsItsShadingFarBetterThanGiflibsReduction)
{
    const QImage photo = plasma(800, 600);
    const double ours = rmse(gifRoundTrip(photo), photo);
    const double giflib = rmse(giflibQuantized(photo), photo);
    // Our error must be at most 60 percent of giflib's reduction of the same photo.
    EXPECT_LE(ours, 0.6 * giflib) << "ours " << ours << "%, giflib " << giflib << "%";
}

TEST(GifWriter, FlatArtworkKeepsItsExactColours)
{
    QImage artwork(800, 600, QImage::Format_RGB32);
    artwork.fill(qRgb(250, 245, 230));
    // Twelve overlapping rectangles on a plain background, thirteen colours in all, few enough for
    // a GIF palette to keep every one exactly.
    for (int i = 0; i < 12; ++i) {
        const QRgb colour = qRgb(20 * i, 255 - 17 * i, (97 * i) % 256);
        for (int y = 40 * i; y < 40 * i + 60; ++y)
            for (int x = 50 * i; x < 50 * i + 120; ++x)
                artwork.setPixel(x, y, colour);
    }
    const QImage copy = gifRoundTrip(artwork);
    // With every colour in the palette, the copy must match exactly: an error of zero.
    EXPECT_EQ(rmse(copy, artwork), 0.0);
}

} // namespace
