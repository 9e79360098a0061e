#include "picture/picturecheck.h"

#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <limits>

namespace PictureCheck {

namespace {

// The longest run of pixels one LZW code can stand for: a GIF's code table has 4096 entries.
constexpr qint64 longestGifCode = 4096;

const QString cutShort = QStringLiteral("the file is cut short");

// A file read at any offset; a read that would pass its end fails.
class Bytes
{
public:
    explicit Bytes(QIODevice *file) : file(file), size(file->size()) {}

    bool read(qint64 at, uchar *out, qint64 count) const
    {
        return at >= 0 && at + count <= size && file->seek(at) &&
               file->read(reinterpret_cast<char *>(out), count) == count;
    }

    QIODevice *const file;
    const qint64 size;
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
Result checkPng(const Bytes &bytes)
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
        if ((head[4] & 0x20) != 0 && length > chunkCapBytes)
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

// The pixel array of an uncompressed BMP has a fixed size: rows padded to four bytes.
// Run-length data has none, and is bounded by the decode's size alone.
Result checkBmp(const Bytes &bytes)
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
    if (headerSize == 12 && bytes.read(0, head, 26)) {
        width = qFromLittleEndian<quint16>(head + 18);
        height = qFromLittleEndian<quint16>(head + 20);
        bits = qFromLittleEndian<quint16>(head + 24);
    } else if (headerSize >= 40 && bytes.read(0, head, 34)) {
        width = qFromLittleEndian<qint32>(head + 18);
        height = std::abs(qint64(qFromLittleEndian<qint32>(head + 22)));
        bits = qFromLittleEndian<quint16>(head + 28);
        compression = qFromLittleEndian<quint32>(head + 30);
    } else {
        return result;
    }
    const bool rows = compression == 0 || compression == 3 || compression == 6;
    if (!rows || width <= 0 || height <= 0 || bits <= 0)
        return result;
    const qint64 rowBytes = (width * bits + 31) / 32 * 4;
    // A promise beyond any file saturates rather than overflows.
    constexpr qint64 beyondAnyFile = std::numeric_limits<qint64>::max() / 4;
    const qint64 promised = height > beyondAnyFile / rowBytes ? beyondAnyFile : rowBytes * height;
    const qint64 start = std::max(offset, qint64(14) + headerSize);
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
qint64 skipSubBlocks(const Bytes &bytes, qint64 at, qint64 *total = nullptr)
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
Result checkGif(const Bytes &bytes)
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

Result check(QIODevice *file)
{
    const Bytes bytes(file);
    uchar signature[8] = {};
    Result result;
    if (bytes.read(0, signature, 8)) {
        const QByteArray start(reinterpret_cast<const char *>(signature), 8);
        if (start == QByteArray::fromHex("89504e470d0a1a0a"))
            result = checkPng(bytes);
        else if (start.startsWith("BM"))
            result = checkBmp(bytes);
        else if (start.startsWith("GIF87a") || start.startsWith("GIF89a"))
            result = checkGif(bytes);
    }
    file->seek(0);
    return result;
}

} // namespace PictureCheck
