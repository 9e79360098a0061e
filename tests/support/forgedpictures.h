#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QtEndian>
#include <cstring>

// Picture files whose headers promise far more than the files hold, built from a few bytes,
// and a real picture of the same shape, for the tests and the benchmark of a build over them.
namespace ForgedPictures {

inline QByteArray littleEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

inline QByteArray littleEndian16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// A small grey picture, 16-bit and so read whole by Qt: a ramp from black to white.
inline QImage greyRamp()
{
    QImage image(16, 12, QImage::Format_Grayscale16);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            reinterpret_cast<quint16 *>(image.scanLine(y))[x] = quint16(x * 65535 / 15);
    return image;
}

inline QByteArray greyRampPng()
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    greyRamp().save(&buffer, "png");
    return data;
}

// A tEXt chunk whose length field says 0x64000025 (about 1.6 GB), followed by a few bytes.
inline QByteArray lyingTextChunk()
{
    return QByteArray::fromHex("64000025") + "tEXtComment" + QByteArray(1, '\0') +
           "a forged length";
}

// The grey ramp, whole, then a lying tEXt chunk where its end chunk stood.
inline QByteArray pngWithLyingChunkAfterThePicture()
{
    return greyRampPng().chopped(12) + lyingTextChunk();
}

// A lying tEXt chunk right after the header chunk, swallowing the picture data.
inline QByteArray pngWithLyingChunkBeforeThePicture()
{
    const QByteArray png = greyRampPng();
    constexpr int headerEnd = 8 + 25; // signature, IHDR
    return png.left(headerEnd) + lyingTextChunk() + png.mid(headerEnd);
}

// An uncompressed BMP header with its palette; pixels follow.
inline QByteArray bmpHeader(qint32 width, qint32 height, int bits, const QByteArray &palette)
{
    const quint32 offset = 14 + 40 + quint32(palette.size());
    return "BM" + littleEndian32(0) + littleEndian32(0) + littleEndian32(offset) +
           littleEndian32(40) + littleEndian32(quint32(width)) + littleEndian32(quint32(height)) +
           littleEndian16(1) + littleEndian16(quint16(bits)) + littleEndian32(0) +
           littleEndian32(0) + littleEndian32(2835) + littleEndian32(2835) +
           littleEndian32(quint32(palette.size() / 4)) + littleEndian32(0) + palette;
}

inline QByteArray blackAndWhite()
{
    return QByteArray::fromHex("00000000ffffff00");
}

// 1-bit, 16 x 16,000,000 pixels: 78 bytes holding 16 bytes of pixels.
inline QByteArray bmpOneBitSixteenMillionRows()
{
    return bmpHeader(16, 16000000, 1, blackAndWhite()) + QByteArray::fromHex("5555000055550000"
                                                                             "aaaa0000aaaa0000");
}

// 8-bit, 8 x 30,000,000 pixels: its palette and two rows of pixels, 1094 bytes.
inline QByteArray bmpEightBitThirtyMillionRows()
{
    QByteArray palette;
    for (int i = 0; i < 256; ++i)
        palette += QByteArray(3, char(i)) + QByteArray(1, '\0');
    return bmpHeader(8, 30000000, 8, palette) + QByteArray(16, char(0xff));
}

// A real 1-bit BMP as narrow and tall: width x height, its top half black, its bottom half
// white. Widened to 32-bit colour whole it would take 16 bytes a pixel.
inline QByteArray bmpTallHalvesOneBit(int width, int height)
{
    const int rowBytes = (width + 31) / 32 * 4;
    QByteArray data = bmpHeader(width, height, 1, blackAndWhite());
    const qsizetype start = data.size();
    data.resize(start + qsizetype(rowBytes) * height);
    // Rows are stored bottom first.
    for (int row = 0; row < height; ++row)
        std::memset(data.data() + start + qsizetype(row) * rowBytes, row < height / 2 ? 0xff : 0x00,
                    size_t(rowBytes));
    return data;
}

// A GIF whose logical screen says width x height, and whose one image covers image x image
// pixels of it with a few bytes of picture data.
inline QByteArray gif(quint16 width, quint16 height, quint16 image)
{
    return "GIF89a" + littleEndian16(width) + littleEndian16(height) +
           QByteArray::fromHex("800000" // a global table of two colours
                               "000000ffffff") +
           QByteArray::fromHex("21f90400000000" // graphic control: nothing transparent
                               "00") +
           "," + littleEndian16(0) + littleEndian16(0) + littleEndian16(image) +
           littleEndian16(image) +
           QByteArray::fromHex("00"     // no local table
                               "02"     // LZW code size
                               "024401" // clear, one pixel, end
                               "00"
                               "3b");
}

// A screen of 13328 x 13365 pixels around an image of one pixel.
inline QByteArray gifHugeScreen()
{
    return gif(13328, 13365, 1);
}

// An image of 4000 x 4000 pixels that a few bytes of picture data cannot fill.
inline QByteArray gifImageBeyondItsData()
{
    return gif(4000, 4000, 4000);
}

} // namespace ForgedPictures
