/*
 * Tests PngDecoder against PNG files built in memory. writtenPng encodes real pixel rows through
 * libpng's write API, while ForgedPictures supplies files with hand-made data streams. Each test
 * wraps the bytes in a QBuffer opened read-only and passes it to PngDecoder::reduced, verify or
 * header, then checks the image, the error text or the header fields. The interlace test compares
 * a plain and an Adam7 encoding of the same pixels, both reduced to 64 by 48. The damage test
 * corrupts the middle of a compressed stream and expects libpng's IDAT message from both reduced
 * and verify.
 */
#include "forgedpictures.h"
#include "picture/pngdecoder.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <png.h>
#include <vector>

namespace {

// libpng's write callback: the io pointer is the QByteArray registered with png_set_write_fn, so
// each block libpng emits is appended to it in order.
void appendTo(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<QByteArray *>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char *>(data), qsizetype(length));
}

// The output is a byte array in memory, so there is nothing to flush.
void flushNothing(png_structp) {}

// Samples per pixel for the colour types used here; any other type, grey among them, counts as
// one.
int channelsOf(int colourType)
{
    return colourType == PNG_COLOR_TYPE_RGB          ? 3
           : colourType == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
           : colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                     : 1;
}

// An 8-bit PNG through libpng: smooth waves with noise in every channel (alpha included),
// interlaced when asked.
QByteArray writtenPng(QSize size, int colourType, bool interlaced)
{
    QByteArray data;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &data, appendTo, flushNothing);
    // The bit depth is fixed at 8, so each sample is one byte and a row holds width times channels
    // bytes.
    png_set_IHDR(png, info, png_uint_32(size.width()), png_uint_32(size.height()), 8, colourType,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const int channels = channelsOf(colourType);
    // The seed depends only on size and colour type, so the plain and interlaced calls with equal
    // arguments write identical pixels; for 517 by 389 grey it is 517*31 + 389*7 + 0 = 18750.
    QRandomGenerator random(quint32(size.width() * 31 + size.height() * 7 + colourType));
    std::vector<std::vector<png_byte>> rows(size_t(size.height()),
                                            std::vector<png_byte>(size_t(size.width() * channels)));
    std::vector<png_bytep> pointers;
    for (int y = 0; y < size.height(); ++y) {
        // The gradient term stays below 200 and the noise below 56, so every sample fits a byte;
        // at x=1, y=1, c=0 the gradient is (3 + 5) % 200 = 8.
        for (int x = 0; x < size.width(); ++x)
            for (int c = 0; c < channels; ++c)
                rows[size_t(y)][size_t(x * channels + c)] =
                    png_byte((x * (c + 3) + y * (5 - c)) % 200 + int(random.bounded(56u)));
        pointers.push_back(rows[size_t(y)].data());
    }
    // With Adam7 set in the header, png_write_image splits these full rows into the passes itself.
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return data;
}

// An interlaced picture, read pass by pass, averages to what the same picture stored row by
// row does, up to the rounding of sums taken in another order.
TEST(PngDecoder, InterlacedPictureIsAveragedAsItsPlainTwin)
{
    // One single-channel type without alpha and one four-channel type with alpha.
    for (const int colourType : {PNG_COLOR_TYPE_GRAY, PNG_COLOR_TYPE_RGB_ALPHA}) {
        QByteArray plain = writtenPng({517, 389}, colourType, false);
        QByteArray interlaced = writtenPng({517, 389}, colourType, true);
        QBuffer plainDevice(&plain);
        QBuffer interlacedDevice(&interlaced);
        ASSERT_TRUE(plainDevice.open(QIODevice::ReadOnly));
        ASSERT_TRUE(interlacedDevice.open(QIODevice::ReadOnly));
        // Both files are reduced to the same 64 by 48 target, so only the read order differs.
        const QImage expected = PngDecoder::reduced(&plainDevice, {64, 48}).image;
        const QImage actual = PngDecoder::reduced(&interlacedDevice, {64, 48}).image;
        ASSERT_EQ(actual.size(), QSize(64, 48));
        ASSERT_EQ(actual.format(), expected.format());
        int differences = 0;
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 64; ++x) {
                const QRgb a = actual.pixel(x, y);
                const QRgb e = expected.pixel(x, y);
                // Each channel may be off by one level, from sums rounded in a different order.
                EXPECT_LE(std::abs(qRed(a) - qRed(e)), 1);
                EXPECT_LE(std::abs(qGreen(a) - qGreen(e)), 1);
                EXPECT_LE(std::abs(qBlue(a) - qBlue(e)), 1);
                EXPECT_LE(std::abs(qAlpha(a) - qAlpha(e)), 1);
                // Counts pixels that are not bit-identical, which the check after the loop bounds.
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
        // A stream of zeros sized for 300 by 200 at 8 bits; eight of its bytes in the middle
        // become 0xff, so inflating fails partway through the picture data.
        QByteArray data = zlibZeros(pngDataBytes(300, 200, 8, colourType, false));
        data.replace(data.size() / 2, 8, QByteArray(8, char(0xff)));
        QByteArray file = png(300, 200, 8, colourType, data);
        QBuffer device(&file);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        const PngDecoder::Read reduced = PngDecoder::reduced(&device, {30, 20});
        EXPECT_TRUE(reduced.image.isNull());
        EXPECT_TRUE(reduced.error.startsWith(QStringLiteral("libpng error: IDAT: ")))
            << reduced.error.toStdString();
        // verify, given the same device, must report exactly the message kept in reduced.error.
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
    // For 8-bit RGBA each row is one filter byte plus 4 bytes a pixel: 1 + 4*1000 = 4001, times
    // 700 rows.
    EXPECT_EQ(header.dataBytes, 700 * (1 + 4000));

    // A width of zero is invalid in IHDR, so libpng refuses the header and the size stays invalid.
    QByteArray empty = zeroPng(0, 5, 8, PNG_COLOR_TYPE_GRAY);
    QBuffer emptyDevice(&empty);
    ASSERT_TRUE(emptyDevice.open(QIODevice::ReadOnly));
    const PngDecoder::Header refused = PngDecoder::header(&emptyDevice);
    EXPECT_FALSE(refused.size.isValid());
    EXPECT_EQ(refused.error.toStdString(), "libpng error: Invalid IHDR data");
}

} // namespace
