#include "picture/spliceddevice.h"

#include <algorithm>
#include <cstring>

SplicedDevice::SplicedDevice(QIODevice *file, const QList<Piece> &pieces)
    : file(file), pieces(pieces)
{
    for (Piece &piece : this->pieces) {
        if (!piece.bytes.isEmpty())
            piece.length = piece.bytes.size();
        total += piece.length;
    }
    // Unbuffered, as QBuffer is: readData then always reads at pos().
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 SplicedDevice::readData(char *data, qint64 maxSize)
{
    qint64 done = 0;
    qint64 start = 0; // where the current piece starts in this device
    for (const Piece &piece : pieces) {
        if (done == maxSize)
            break;
        const qint64 at = pos() + done;
        if (at >= start + piece.length) {
            start += piece.length;
            continue;
        }
        const qint64 inside = at - start;
        const qint64 count = std::min(piece.length - inside, maxSize - done);
        if (!piece.bytes.isEmpty()) {
            std::memcpy(data + done, piece.bytes.constData() + inside, size_t(count));
        } else if (piece.offset == zeros) {
            std::memset(data + done, 0, size_t(count));
        } else if (!file->seek(piece.offset + inside) || file->read(data + done, count) != count) {
            return done > 0 ? done : -1;
        }
        done += count;
        start += piece.length;
    }
    return done;
}
