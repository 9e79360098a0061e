#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstring>
#include <zlib.h>

// Picture files whose headers promise far more than the files hold, or whose few bytes stand
// for far more work than their size suggests, built from a few bytes; and real pictures of
// the same shapes, for the tests and the benchmarks of a build and a preview over them.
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

inline QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// A zlib stream of count zero bytes, made without deflating them all: after a full flush the
// deflate of a block of zeros is the same every time, so one block is repeated.
inline QByteArray zlibZeros(qint64 count)
{
    constexpr qint64 block = 1 << 20;
    const auto deflated = [](qint64 length, int flush) {
        z_stream stream{};
        deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
        QByteArray zeros(length, '\0');
        QByteArray out(qsizetype(deflateBound(&stream, uLong(length))) + 64, '\0');
        stream.next_in = reinterpret_cast<Bytef *>(zeros.data());
        stream.avail_in = uInt(length);
        stream.next_out = reinterpret_cast<Bytef *>(out.data());
        stream.avail_out = uInt(out.size());
        deflate(&stream, flush);
        out.resize(out.size() - qsizetype(stream.avail_out));
        deflateEnd(&stream);
        return out;
    };
    QByteArray data = QByteArray::fromHex("78da");
    const QByteArray full = deflated(block, Z_FULL_FLUSH);
    data.reserve(qsizetype(count / block + 1) * full.size() + 64);
    for (qint64 i = 0; i < count / block; ++i)
        data += full;
    data += deflated(count % block, Z_FINISH);
    // Adler-32 of zeros: its first sum stays 1, its second grows by one a byte.
    return data + bigEndian32(quint32(count % 65521) << 16 | 1u);
}

inline QByteArray zlibOf(const QByteArray &bytes)
{
    return qCompress(bytes).mid(4);
}

inline QByteArray pngChunk(const char *type, const QByteArray &data)
{
    const QByteArray typed = QByteArray(type) + data;
    const auto crc =
        quint32(crc32(0, reinterpret_cast<const Bytef *>(typed.constData()), uInt(typed.size())));
    return bigEndian32(quint32(data.size())) + typed + bigEndian32(crc);
}

// A PNG of width x height pixels with the given depth and colour type (0 grey, 2 RGB, 3
// palette, 4 grey and alpha, 6 RGBA) whose picture data is zlibData, in one chunk.
inline QByteArray png(quint32 width, quint32 height, int depth, int colourType,
                      const QByteArray &zlibData, bool interlaced = false,
                      const QByteArray &beforeData = QByteArray())
{
    QByteArray header = bigEndian32(width) + bigEndian32(height);
    header += char(depth);
    header += char(colourType);
    header += QByteArray(2, '\0');
    header += char(interlaced ? 1 : 0);
    QByteArray palette;
    if (colourType == 3)
        palette = pngChunk("PLTE", QByteArray::fromHex("000000ffffff"));
    return QByteArray::fromHex("89504e470d0a1a0a") + pngChunk("IHDR", header) + palette +
           beforeData + pngChunk("IDAT", zlibData) + pngChunk("IEND", QByteArray());
}

// The bytes of a PNG's picture data before compression: every row of every pass with its
// filter byte.
inline qint64 pngDataBytes(qint64 width, qint64 height, int depth, int colourType, bool interlaced)
{
    const int channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    const auto rows = [&](qint64 columns, qint64 count) {
        return columns == 0 || count == 0 ? 0 : count * (1 + (columns * channels * depth + 7) / 8);
    };
    if (!interlaced)
        return rows(width, height);
    // Adam7: each pass's first column and row, and its steps.
    constexpr std::array<std::array<int, 4>, 7> passes{{{0, 0, 8, 8},
                                                        {4, 0, 8, 8},
                                                        {0, 4, 4, 8},
                                                        {2, 0, 4, 4},
                                                        {0, 2, 2, 4},
                                                        {1, 0, 2, 2},
                                                        {0, 1, 1, 2}}};
    qint64 total = 0;
    for (const auto &[x, y, dx, dy] : passes)
        total += rows((width - x + dx - 1) / dx, (height - y + dy - 1) / dy);
    return total;
}

// A valid PNG of width x height pixels, every one zero: a few hundred bytes a gigapixel.
inline QByteArray zeroPng(quint32 width, quint32 height, int depth, int colourType,
                          bool interlaced = false)
{
    return png(width, height, depth, colourType,
               zlibZeros(pngDataBytes(width, height, depth, colourType, interlaced)), interlaced);
}

// A valid RGB PNG of width x height black pixels whose colour profile is too short to be one:
// libpng warns of it and reads on.
inline QByteArray pngWithBrokenProfile(quint32 width, quint32 height)
{
    const QByteArray profile = "broken" + QByteArray(2, '\0') + zlibOf(QByteArray(200, '\0'));
    return png(width, height, 8, 2, zlibZeros(pngDataBytes(width, height, 8, 2, false)), false,
               pngChunk("iCCP", profile));
}

// A small PNG carrying count zTXt chunks before its picture, each inflating to inflated bytes.
inline QByteArray pngWithTextBombs(int count, qint64 inflated)
{
    const QByteArray text = pngChunk("zTXt", "Comment" + QByteArray(2, '\0') + zlibZeros(inflated));
    QByteArray texts;
    texts.reserve(text.size() * count);
    for (int i = 0; i < count; ++i)
        texts += text;
    return png(16, 12, 8, 0, zlibZeros(pngDataBytes(16, 12, 8, 0, false)), false, texts);
}

// A small PNG whose picture data follows count empty data chunks.
inline QByteArray pngWithEmptyDataChunks(int count)
{
    const QByteArray empty = pngChunk("IDAT", QByteArray());
    QByteArray chunks;
    chunks.reserve(empty.size() * count);
    for (int i = 0; i < count; ++i)
        chunks += empty;
    return png(16, 12, 8, 0, zlibZeros(pngDataBytes(16, 12, 8, 0, false)), false, chunks);
}

// LZW codes of 9 bits each, packed as a GIF packs them: the first code in the lowest bits.
class NineBitCodes
{
public:
    void put(quint32 code)
    {
        bits |= code << held;
        for (held += 9; held >= 8; held -= 8, bits >>= 8)
            bytes += char(bits & 0xff);
    }

    // The codes, ended by the end code.
    QByteArray ended()
    {
        put(257);
        return held > 0 ? bytes + char(bits & 0xff) : bytes;
    }

private:
    QByteArray bytes;
    quint32 bits = 0;
    int held = 0;
};

// A GIF of width x height pixels over a 256-colour table (all black) whose picture data are
// codes, in data sub-blocks of subBlock bytes.
inline QByteArray gifOfCodes(quint16 width, quint16 height, const QByteArray &codes, int subBlock)
{
    QByteArray data;
    data.reserve(codes.size() + codes.size() / subBlock + 2);
    for (qsizetype at = 0; at < codes.size(); at += subBlock) {
        const QByteArray part = codes.mid(at, subBlock);
        data += char(part.size());
        data += part;
    }
    data += '\0';
    return "GIF89a" + littleEndian16(width) + littleEndian16(height) +
           QByteArray::fromHex("f70000") + QByteArray(768, '\0') + "," + littleEndian16(0) +
           littleEndian16(0) + littleEndian16(width) + littleEndian16(height) +
           QByteArray::fromHex("00" // no local table
                               "08") +
           data + ";";
}

// A GIF of width x height pixels, all of colour 0, coded as no encoder would: one 9-bit code a
// pixel, a clear code every 250, in data sub-blocks of subBlock bytes.
inline QByteArray gifOfSingleCodes(quint16 width, quint16 height, int subBlock)
{
    NineBitCodes codes;
    const qint64 pixels = qint64(width) * height;
    for (qint64 i = 0; i < pixels; ++i) {
        if (i % 250 == 0)
            codes.put(256); // clear
        codes.put(0);
    }
    return gifOfCodes(width, height, codes.ended(), subBlock);
}

// A run-length BMP (8-bit) of width x height pixels whose data is one run of two pixels,
// without the end-of-bitmap mark.
inline QByteArray bmpRunLengthWithoutEnd(qint32 width, qint32 height)
{
    QByteArray palette;
    for (int i = 0; i < 256; ++i)
        palette += QByteArray(3, char(i)) + QByteArray(1, '\0');
    QByteArray bmp = bmpHeader(width, height, 8, palette) + QByteArray::fromHex("02ff");
    bmp.replace(30, 4, littleEndian32(1)); // BI_RLE8
    return bmp;
}

// A BMP of width x height pixels at 64 bits a pixel, a depth no BMP reader takes.
inline QByteArray bmpSixtyFourBits()
{
    return bmpHeader(4, 4, 64, QByteArray()) + QByteArray(4 * 4 * 8, '\0');
}

// picture as an uncompressed BMP of 8 (grey levels), 24 or 32 bits a pixel, its rows stored
// bottom first as usual or, with a negative height in its header, top first.
inline QByteArray bmpOf(const QImage &picture, int bits, bool topDown)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    QByteArray palette;
    if (bits == 8)
        for (int i = 0; i < 256; ++i)
            palette += QByteArray(3, char(i)) + QByteArray(1, '\0');
    const qint32 height = rgb.height();
    QByteArray data = bmpHeader(rgb.width(), topDown ? -height : height, bits, palette);
    const int rowBytes = (rgb.width() * bits + 31) / 32 * 4;
    for (int row = 0; row < height; ++row) {
        const auto *line =
            reinterpret_cast<const QRgb *>(rgb.constScanLine(topDown ? row : height - 1 - row));
        QByteArray bytes;
        for (int x = 0; x < rgb.width(); ++x) {
            if (bits == 8) {
                bytes += char(qGray(line[x]));
            } else {
                bytes += char(qBlue(line[x]));
                bytes += char(qGreen(line[x]));
                bytes += char(qRed(line[x]));
                if (bits == 32)
                    bytes += '\0';
            }
        }
        data += bytes + QByteArray(rowBytes - bytes.size(), '\0');
    }
    return data;
}

// An uncompressed BMP of width x height pixels at bits a pixel, every one zero.
inline QByteArray bmpZeros(qint32 width, qint32 height, int bits)
{
    QByteArray palette;
    for (int i = 0; i < (bits <= 8 ? 1 << bits : 0); ++i)
        palette += littleEndian32(quint32(i) * 0x010101u);
    const QByteArray header = bmpHeader(width, height, bits, palette);
    return header + QByteArray(qsizetype((qint64(width) * bits + 31) / 32 * 4 * height), '\0');
}

// A run-length BMP (8-bit) of width x height pixels, every one zero: runs of 255 pixels, an
// end-of-line mark for each row and the end-of-bitmap mark.
inline QByteArray bmpRunLengthZeros(qint32 width, qint32 height)
{
    QByteArray row;
    for (qint32 left = width; left > 0; left -= 255)
        row += QByteArray(1, char(std::min(left, 255))) + QByteArray(1, '\0');
    row += QByteArray(2, '\0');
    QByteArray bmp = bmpRunLengthWithoutEnd(width, height).chopped(2);
    bmp.reserve(bmp.size() + row.size() * height + 2);
    for (qint32 y = 0; y < height; ++y)
        bmp += row;
    return bmp + QByteArray::fromHex("0001");
}

// A GIF of width x height pixels, every one of colour 0, LZW-coded in runs that grow by one
// pixel a code, kept at 9-bit codes by a clear code every 240.
inline QByteArray gifOfZeros(quint16 width, quint16 height)
{
    NineBitCodes codes;
    // After a clear, code 0 stands for one pixel and code 256 + n for n pixels (n >= 2), each
    // run one longer than the one before it.
    qint64 left = qint64(width) * height;
    for (int run = 1; left > 0; ++run) {
        if (run > 240 || run == 1) {
            codes.put(256);
            run = 1;
        }
        const qint64 length = std::min<qint64>(run, left);
        codes.put(length == 1 ? 0 : quint32(256 + length));
        left -= length;
    }
    return gifOfCodes(width, height, codes.ended(), 255);
}

} // namespace ForgedPictures
