/*
 * Tests PngDecoder against PNGs written in memory through libpng and against hand-built ones from
 * ForgedPictures. writtenPng produces reproducible 8-bit pictures. The parameterised suite checks
 * trueColour against QImageReader's scaled read. The other tests compare interlaced and plain
 * reductions, check that damaged data fails with libpng's message in both reduced and verify, and
 * check what header reports.
 */
#include "forgedpictures.h"
#include "picture/pngdecoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <png.h>
#include <vector>

namespace {

// libpng write callback: the io pointer is the QByteArray handed to png_set_write_fn, so each
// block libpng emits is appended in order and the array ends up holding the whole file.
void appendTo(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<QByteArray *>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char *>(data), qsizetype(length));
}

// Writing goes to memory, so libpng's flush request has nothing to do.
void flushNothing(png_structp) {}

// Samples per pixel for the colour types used here; any other type, PNG_COLOR_TYPE_GRAY among
// them, counts as one.
int channelsOf(int colourType)
{
    return colourType == PNG_COLOR_TYPE_RGB          ? 3
           : colourType == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
           : colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                     : 1;
}

// An 8-bit PNG through libpng: smooth waves with noise in every channel (alpha included),
// interlaced when asked, and with colour (1, 1, 1) transparent when asked of an RGB one.
QByteArray writtenPng(QSize size, int colourType, bool interlaced, bool transparentColour = false)
{
    QByteArray data;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &data, appendTo, flushNothing);
    png_set_IHDR(png, info, png_uint_32(size.width()), png_uint_32(size.height()), 8, colourType,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // png_color_16 holds index, red, green, blue and gray, so this marks RGB (1, 1, 1) as the
    // transparent colour.
    if (transparentColour) {
        png_color_16 colour{0, 1, 1, 1, 0};
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    png_write_info(png, info);
    const int channels = channelsOf(colourType);
    // The seed leaves out interlacing, so a plain picture and its interlaced twin of the same size
    // and type get identical samples. For example, 517×389 grey gives 517·31 + 389·7 + 0 = 18750.
    QRandomGenerator random(quint32(size.width() * 31 + size.height() * 7 + colourType));
    std::vector<std::vector<png_byte>> rows(size_t(size.height()),
                                            std::vector<png_byte>(size_t(size.width() * channels)));
    std::vector<png_bytep> pointers;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            for (int c = 0; c < channels; ++c)
                rows[size_t(y)][size_t(x * channels + c)] =
                    transparentColour
                        ? png_byte(random.bounded(3))
                        : png_byte((x * (c + 3) + y * (5 - c)) % 200 + int(random.bounded(56u)));
        // Each row's storage stays in rows until the write ends; pointers only indexes it for
        // libpng.
        pointers.push_back(rows[size_t(y)].data());
    }
    // libpng splits the rows into the Adam7 passes itself when the header asks for interlacing.
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return data;
}

struct TrueColourCase
{
    const char *name;
    int colourType;
    bool interlaced;
    bool transparentColour;
    QSize source;
    QSize target;
};

// Lets gtest print a failing case by its name.
void PrintTo(const TrueColourCase &c, std::ostream *out)
{
    *out << c.name;
}

// The cases cover reduction, enlargement, one axis growing while the other shrinks, an unchanged
// size and interlaced input.
const TrueColourCase trueColourCases[] = {
    {"RgbReduced", PNG_COLOR_TYPE_RGB, false, false, {301, 203}, {97, 41}},
    {"RgbaReduced", PNG_COLOR_TYPE_RGB_ALPHA, false, false, {256, 256}, {255, 100}},
    {"GreyAndAlphaReduced", PNG_COLOR_TYPE_GRAY_ALPHA, false, false, {120, 90}, {64, 48}},
    {"TransparentColourReduced", PNG_COLOR_TYPE_RGB, false, true, {99, 77}, {50, 20}},
    {"RgbEnlarged", PNG_COLOR_TYPE_RGB, false, false, {40, 30}, {64, 48}},
    {"RgbaWiderAndLower", PNG_COLOR_TYPE_RGB_ALPHA, false, false, {60, 90}, {100, 45}},
    {"RgbaAtItsOwnSize", PNG_COLOR_TYPE_RGB_ALPHA, false, false, {33, 17}, {33, 17}},
    {"InterlacedRgbReduced", PNG_COLOR_TYPE_RGB, true, false, {203, 301}, {41, 97}},
    {"InterlacedRgbaEnlarged", PNG_COLOR_TYPE_RGB_ALPHA, true, false, {13, 7}, {64, 48}},
};

class PngTrueColour : public testing::TestWithParam<TrueColourCase>
{};

// A true-colour PNG comes out pixel for pixel as Qt's reader gives it at that scaled size, so
// copies made before libpng was read directly stay byte for byte the same.
TEST_P(PngTrueColour, GivesThePixelsOfQtsScaledRead)
{
    const TrueColourCase &c = GetParam();
    QByteArray data = writtenPng(c.source, c.colourType, c.interlaced, c.transparentColour);
    QBuffer ours(&data);
    ASSERT_TRUE(ours.open(QIODevice::ReadOnly));
    const PngDecoder::Read read = PngDecoder::trueColour(&ours, c.target);
    ASSERT_FALSE(read.image.isNull()) << read.error.toStdString();
    // trueColour must leave the device back at its start.
    EXPECT_EQ(ours.pos(), 0);

    // A second buffer over the same bytes keeps its own position, so Qt's read starts from the
    // beginning.
    QBuffer theirs(&data);
    ASSERT_TRUE(theirs.open(QIODevice::ReadOnly));
    QImageReader reader(&theirs, "png");
    reader.setScaledSize(c.target);
    const QImage expected = reader.read();
    // Comparing formats first reports a format mismatch as such rather than as unequal images.
    ASSERT_EQ(read.image.format(), expected.format());
    EXPECT_EQ(read.image, expected);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PngTrueColour, testing::ValuesIn(trueColourCases),
                         [](const auto &info) { return std::string(info.param.name); });

// An interlaced picture, read pass by pass, averages to what the same picture stored row by
// row does, up to the rounding of sums taken in another order.
TEST(PngDecoder, InterlacedPictureIsAveragedAsItsPlainTwin)
{
    for (const int colourType : {PNG_COLOR_TYPE_GRAY, PNG_COLOR_TYPE_RGB_ALPHA}) {
        // Both twins carry the same samples and differ only in how they are stored.
        QByteArray plain = writtenPng({517, 389}, colourType, false);
        QByteArray interlaced = writtenPng({517, 389}, colourType, true);
        QBuffer plainDevice(&plain);
        QBuffer interlacedDevice(&interlaced);
        ASSERT_TRUE(plainDevice.open(QIODevice::ReadOnly));
        ASSERT_TRUE(interlacedDevice.open(QIODevice::ReadOnly));
        const QImage expected = PngDecoder::reduced(&plainDevice, {64, 48}).image;
        const QImage actual = PngDecoder::reduced(&interlacedDevice, {64, 48}).image;
        ASSERT_EQ(actual.size(), QSize(64, 48));
        ASSERT_EQ(actual.format(), expected.format());
        int differences = 0;
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 64; ++x) {
                const QRgb a = actual.pixel(x, y);
                const QRgb e = expected.pixel(x, y);
                EXPECT_LE(std::abs(qRed(a) - qRed(e)), 1);
                EXPECT_LE(std::abs(qGreen(a) - qGreen(e)), 1);
                EXPECT_LE(std::abs(qBlue(a) - qBlue(e)), 1);
                EXPECT_LE(std::abs(qAlpha(a) - qAlpha(e)), 1);
                // Counts pixels that differ at all, beyond the ±1 tolerance checked above.
                differences += a != e;
            }
        }
        // Not the same picture read twice: the pass geometry is all that makes them agree.
        EXPECT_LT(differences, 64 * 48 / 4);
    }
}

// Damaged picture data ends the read with libpng's own word on it, kept by the read.
TEST(PngDecoder, DamagedDataIsNamedByLibpng)
{
    using namespace ForgedPictures;
    for (const int colourType : {PNG_COLOR_TYPE_GRAY, PNG_COLOR_TYPE_RGB}) {
        QByteArray data = zlibZeros(pngDataBytes(300, 200, 8, colourType, false));
        // Eight 0xff bytes written over the middle of the compressed stream make the data
        // undecodable partway through.
        data.replace(data.size() / 2, 8, QByteArray(8, char(0xff)));
        QByteArray file = png(300, 200, 8, colourType, data);
        QBuffer device(&file);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        const PngDecoder::Read reduced = PngDecoder::reduced(&device, {30, 20});
        EXPECT_TRUE(reduced.image.isNull());
        EXPECT_TRUE(reduced.error.startsWith(QStringLiteral("libpng error: IDAT: ")))
            << reduced.error.toStdString();
        // verify, run on the same device after reduced, must report exactly the same message.
        EXPECT_EQ(PngDecoder::verify(&device), reduced.error);
    }
}

// The header gives what the decoders choose their way by, and libpng's word on a bad one.
TEST(PngDecoder, HeaderTellsSizeKindAndDataOrWhyNot)
{
    using namespace ForgedPictures;
    QByteArray interlaced = zeroPng(1000, 700, 8, PNG_COLOR_TYPE_RGB_ALPHA, true);
    QBuffer device(&interlaced);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    const PngDecoder::Header header = PngDecoder::header(&device);
    EXPECT_EQ(header.size, QSize(1000, 700));
    EXPECT_TRUE(header.interlaced);
    EXPECT_TRUE(header.alpha);
    EXPECT_TRUE(header.trueColour);
    // 700 rows of one filter byte plus 1000 × 4 RGBA bytes gives 700 × 4001 = 2,800,700.
    EXPECT_EQ(header.dataBytes, 700 * (1 + 4000));

    QByteArray sixteen = zeroPng(10, 10, 16, PNG_COLOR_TYPE_RGB);
    QBuffer sixteenDevice(&sixteen);
    ASSERT_TRUE(sixteenDevice.open(QIODevice::ReadOnly));
    // A 16-bit RGB picture is not counted as true colour.
    EXPECT_FALSE(PngDecoder::header(&sixteenDevice).trueColour);

    // libpng rejects a zero width, so the size stays invalid and its message is kept.
    QByteArray empty = zeroPng(0, 5, 8, PNG_COLOR_TYPE_GRAY);
    QBuffer emptyDevice(&empty);
    ASSERT_TRUE(emptyDevice.open(QIODevice::ReadOnly));
    const PngDecoder::Header refused = PngDecoder::header(&emptyDevice);
    EXPECT_FALSE(refused.size.isValid());
    EXPECT_EQ(refused.error.toStdString(), "libpng error: Invalid IHDR data");
}

} // namespace
