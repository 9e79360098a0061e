#include "picture/picturecheck.h"

#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace PictureCheck {

namespace {

// The longest run of pixels one LZW code can stand for: a GIF's code table has 4096 entries.
constexpr qint64 longestGifCode = 4096;

const QString cutShort = QStringLiteral("the file is cut short");

// The most pixels Qt's BMP reader takes.
constexpr qint64 largestBmpPixels = qint64(16384) * 16384;

// A file read at any offset through a window of its bytes; a read that would pass its end
// fails. The walks here move forward through the file a few bytes at a time, so they cost
// one read of the device a window rather than a seek and a read a field.
class Bytes
{
public:
    explicit Bytes(QIODevice *file) : file(file), size(file->size()) {}

    bool read(qint64 at, uchar *out, qint64 count)
    {
        if (at < 0 || count < 0 || at + count > size)
            return false;
        if (count > windowBytes)
            return file->seek(at) && file->read(reinterpret_cast<char *>(out), count) == count;
        if (at < start || at + count > start + window.size()) {
            if (!file->seek(at))
                return false;
            window = file->read(std::min(windowBytes, size - at));
            start = at;
            if (at + count > start + window.size())
                return false;
        }
        std::memcpy(out, window.constData() + (at - start), size_t(count));
        return true;
    }

    QIODevice *const file;
    const qint64 size;

private:
    static constexpr qint64 windowBytes = 64 * 1024;
    QByteArray window;
    qint64 start = 0;
};

// A chunk's type as its letters, or in hexadecimal where it holds other bytes.
QString chunkName(const QByteArray &type)
{
    const bool letters = std::all_of(type.begin(), type.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
    return QString::fromLatin1(letters ? type : "0x" + type.toHex());
}

// Chunks: length, type, data, CRC. Ancillary chunks have a lower-case first letter.
Result checkPng(Bytes &bytes)
{
    static const QByteArray end = QByteArray::fromHex("0000000049454e44ae426082");
    QList<SplicedDevice::Piece> kept{{0, 8, {}}};
    const auto keep = [&kept](qint64 offset, qint64 length) {
        SplicedDevice::Piece &last = kept.last();
        if (last.offset + last.length == offset)
            last.length += length;
        else
            kept.append({offset, length, {}});
    };
    Result result;
    uchar header[16];
    if (bytes.read(8, header, 16) && std::memcmp(header + 4, "IHDR", 4) == 0) {
        const quint32 width = qFromBigEndian<quint32>(header + 8);
        const quint32 height = qFromBigEndian<quint32>(header + 12);
        if (width == 0 || height == 0)
            result.unreadable = noPixels(width, height);
    }
    bool skipped = false;
    bool ended = false;
    for (qint64 at = 8; !ended;) {
        uchar head[8];
        if (!bytes.read(at, head, 8)) {
            result.damage = cutShort;
            break;
        }
        const quint32 length = qFromBigEndian<quint32>(head);
        const QByteArray type(reinterpret_cast<const char *>(head + 4), 4);
        const qint64 chunk = 12 + qint64(length);
        if (length > 0x7fffffffu || at + chunk > bytes.size) {
            result.damage = QStringLiteral("its %1 chunk at byte %2 claims %3 bytes, more than "
                                           "the file holds")
                                .arg(chunkName(type))
                                .arg(at)
                                .arg(length);
            break;
        }
        ended = type == "IEND";
        // Text is never shown, and a decoder would inflate every compressed text chunk.
        const bool text = type == "tEXt" || type == "zTXt" || type == "iTXt";
        if (text || ((head[4] & 0x20) != 0 && length > chunkCapBytes))
            skipped = true;
        else
            keep(at, chunk);
        at += chunk;
    }
    if (result.damage.isEmpty() && !skipped)
        return result;
    if (!ended)
        kept.append({0, 0, end});
    result.pieces = kept;
    return result;
}

// Run-length pixel data from at: pairs of bytes, each a run or an escape, up to the
// end-of-bitmap escape. Whether that escape comes before the file ends.
bool runLengthEnds(Bytes &bytes, qint64 at, bool fourBit)
{
    for (;;) {
        uchar pair[2];
        if (!bytes.read(at, pair, 2))
            return false;
        at += 2;
        if (pair[0] != 0)
            continue; // a run: a count and its colour
        if (pair[1] == 1)
            return true; // end of bitmap
        if (pair[1] == 2) {
            at += 2; // a move to the right and down
        } else if (pair[1] > 2) {
            // Pixels as they are, padded to a whole number of 16-bit words.
            const qint64 stored = fourBit ? (pair[1] + 1) / 2 : pair[1];
            at += (stored + 1) / 2 * 2;
        }
    }
}

// The pixel array of an uncompressed BMP has a fixed size: rows padded to four bytes.
// Run-length data has none, but ends with a mark of its own.
Result checkBmp(Bytes &bytes)
{
    Result result;
    uchar head[34] = {};
    if (!bytes.read(0, head, 18))
        return result;
    const qint64 offset = qFromLittleEndian<quint32>(head + 10);
    const quint32 headerSize = qFromLittleEndian<quint32>(head + 14);
    qint64 width = 0;
    qint64 height = 0;
    int bits = 0;
    quint32 compression = 0;
    QList<int> depths{1, 4, 8, 24};
    if (headerSize == 12 && bytes.read(0, head, 26)) {
        width = qFromLittleEndian<quint16>(head + 18);
        height = qFromLittleEndian<quint16>(head + 20);
        bits = qFromLittleEndian<quint16>(head + 24);
    } else if (headerSize >= 40 && bytes.read(0, head, 34)) {
        width = qFromLittleEndian<qint32>(head + 18);
        height = qFromLittleEndian<qint32>(head + 22);
        bits = qFromLittleEndian<quint16>(head + 28);
        compression = qFromLittleEndian<quint32>(head + 30);
        depths += {16, 32};
    } else {
        return result;
    }
    const bool rows = compression == 0 || compression == 3 || compression == 6;
    const bool runs = (compression == 1 && bits == 8) || (compression == 2 && bits == 4);
    if (width <= 0 || height == 0)
        result.unreadable = noPixels(width, height);
    else if (!depths.contains(bits))
        result.unreadable =
            QStringLiteral("its pixels have %1 bits each, a depth that cannot be read").arg(bits);
    else if (!rows && !runs)
        result.unreadable =
            QStringLiteral("its pixels are stored in a way that cannot be read (compression %1)")
                .arg(compression);
    if (!result.unreadable.isEmpty())
        return result;
    // A top-down picture gives its height as a negative number.
    height = std::abs(height);
    if (width * height > largestBmpPixels)
        result.unreadable = tooLarge(width, height);
    const qint64 start = std::max(offset, qint64(14) + headerSize);
    if (runs) {
        if (!runLengthEnds(bytes, start, bits == 4))
            result.damage = QStringLiteral("the file ends inside its run-length pixel data, "
                                           "before the end-of-bitmap mark");
        return result;
    }
    const qint64 rowBytes = (width * bits + 31) / 32 * 4;
    // A promise beyond any file saturates rather than overflows.
    constexpr qint64 beyondAnyFile = std::numeric_limits<qint64>::max() / 4;
    const qint64 promised = height > beyondAnyFile / rowBytes ? beyondAnyFile : rowBytes * height;
    const qint64 holds = std::max(qint64(0), bytes.size - start);
    if (holds < promised) {
        result.damage =
            QStringLiteral("the file holds %1 of the %2 bytes of pixels its header promises")
                .arg(holds)
                .arg(promised);
        // What is missing reads as zeros (black), not as whatever the decoder's memory held.
        result.pieces = {{0, bytes.size, {}},
                         {SplicedDevice::zeros, start + promised - bytes.size, {}}};
    }
    return result;
}

// Data sub-blocks from at: a length byte, that many bytes, up to a length of zero. Adds the
// data bytes to total and returns where the blocks end, or -1 where the file ends first.
qint64 skipSubBlocks(Bytes &bytes, qint64 at, qint64 *total = nullptr)
{
    for (uchar length = 1; length != 0; at += length) {
        if (!bytes.read(at++, &length, 1))
            return -1;
        if (total)
            *total += length;
    }
    return at;
}

// Qt decodes a GIF's first image onto its logical screen (its own size where the screen says
// none). An image's data can stand for at most longestGifCode pixels per code.
Result checkGif(Bytes &bytes)
{
    Result result;
    uchar head[13];
    if (!bytes.read(0, head, 13))
        return result;
    const QSize screen(qFromLittleEndian<quint16>(head + 6), qFromLittleEndian<quint16>(head + 8));
    result.canvas = screen;
    const auto colourTable = [](uchar flags) {
        return (flags & 0x80) ? 3 << ((flags & 7) + 1) : 0;
    };
    qint64 at = 13 + colourTable(head[10]);
    for (;;) {
        uchar block = 0;
        if (!bytes.read(at, &block, 1))
            break;
        if (block == 0x21) {
            at = skipSubBlocks(bytes, at + 2);
            if (at < 0)
                break;
            continue;
        }
        uchar image[10];
        if (block != 0x2c)
            return result;
        if (!bytes.read(at, image, 10))
            break;
        const int left = qFromLittleEndian<quint16>(image + 1);
        const int top = qFromLittleEndian<quint16>(image + 3);
        const qint64 width = qFromLittleEndian<quint16>(image + 5);
        const qint64 height = qFromLittleEndian<quint16>(image + 7);
        result.canvas = screen.expandedTo(QSize(left + int(width), top + int(height)));
        at += 10 + colourTable(image[9]);
        uchar codeSize = 0;
        qint64 data = 0;
        if (!bytes.read(at, &codeSize, 1) || skipSubBlocks(bytes, at + 1, &data) < 0)
            break;
        const int codeBits = std::clamp(codeSize + 1, 1, 12);
        const qint64 most = data * 8 / codeBits * longestGifCode;
        if (most < width * height)
            result.damage = QStringLiteral("its picture data can make at most %1 of its %2x%3 "
                                           "pixels")
                                .arg(most)
                                .arg(width)
                                .arg(height);
        return result;
    }
    result.damage = cutShort;
    return result;
}

} // namespace

QString noPixels(qint64 width, qint64 height)
{
    return QStringLiteral("its header gives it no pixels (%1x%2)").arg(width).arg(height);
}

QString tooLarge(qint64 width, qint64 height)
{
    return QStringLiteral("the picture is too large (%1x%2 pixels)").arg(width).arg(height);
}

Result check(QIODevice *file)
{
    Bytes bytes(file);
    uchar signature[8] = {};
    Result result;
    if (bytes.read(0, signature, 8)) {
        const QByteArray start(reinterpret_cast<const char *>(signature), 8);
        if (start == QByteArray::fromHex("89504e470d0a1a0a")) {
            result = checkPng(bytes);
            result.format = "png";
        } else if (start.startsWith("BM")) {
            result = checkBmp(bytes);
            result.format = "bmp";
        } else if (start.startsWith("GIF87a") || start.startsWith("GIF89a")) {
            result = checkGif(bytes);
            result.format = "gif";
        }
    }
    file->seek(0);
    return result;
}

} // namespace PictureCheck
