/*
 * Lays the pieces end to end. The constructor fixes each piece's length and start, and readData
 * finds the piece holding pos() by binary search over the starts, then copies across pieces until
 * the request is filled.
 */
#include "picture/spliceddevice.h"

#include <algorithm>
#include <cstring>

SplicedDevice::SplicedDevice(QIODevice *file, const QList<Piece> &pieces)
    : file(file), pieces(pieces)
{
    starts.reserve(size_t(pieces.size()));
    // Pieces of 100 file bytes, 3 own bytes and 50 zeros start at 0, 100 and 103, for a total of
    // 153.
    for (Piece &piece : this->pieces) {
        if (!piece.bytes.isEmpty())
            piece.length = piece.bytes.size();
        starts.push_back(total);
        total += piece.length;
    }
    // Unbuffered, as QBuffer is: readData then always reads at pos().
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 SplicedDevice::readData(char *data, qint64 maxSize)
{
    qint64 done = 0;
    // The piece holding pos(): the last that starts at or before it.
    auto index = size_t(std::upper_bound(starts.begin(), starts.end(), pos()) - starts.begin());
    // Position 101 gives upper_bound index 2, so the read begins in piece 1, 1 byte in; empty
    // pieces share a start and are passed over.
    for (index = index > 0 ? index - 1 : 0; index < starts.size() && done < maxSize; ++index) {
        const Piece &piece = pieces.at(qsizetype(index));
        const qint64 inside = pos() + done - starts[index];
        if (inside >= piece.length)
            continue;
        const qint64 count = std::min(piece.length - inside, maxSize - done);
        const qint64 from = piece.offset + inside;
        if (!piece.bytes.isEmpty()) {
            std::memcpy(data + done, piece.bytes.constData() + inside, size_t(count));
        } else if (piece.offset == zeros) {
            std::memset(data + done, 0, size_t(count));
        } else if ((file->pos() != from && !file->seek(from)) ||
                   file->read(data + done, count) != count) {
            return done > 0 ? done : -1;
        }
        done += count;
    }
    return done;
}
