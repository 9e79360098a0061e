#include "picture/jpegcompleteness.h"

#include <cstring>

namespace JpegCompleteness {

namespace {

constexpr unsigned char markerPrefix = 0xff;
constexpr unsigned char startOfImage = 0xd8;
constexpr unsigned char endOfImage = 0xd9;
constexpr unsigned char startOfScan = 0xda;

bool isStandalone(unsigned char marker)
{
    // TEM and the restart markers carry no length.
    return marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7);
}

} // namespace

bool isComplete(QByteArrayView data)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.data());
    const qsizetype size = data.size();
    if (size < 4 || bytes[0] != markerPrefix || bytes[1] != startOfImage)
        return false;
    qsizetype pos = 2;
    while (pos < size) {
        if (bytes[pos] != markerPrefix)
            return false;
        // Any number of fill bytes may stand before a marker.
        while (pos < size && bytes[pos] == markerPrefix)
            ++pos;
        if (pos >= size)
            return false;
        const unsigned char marker = bytes[pos++];
        if (marker == endOfImage)
            return true;
        if (isStandalone(marker))
            continue;
        if (pos + 2 > size)
            return false;
        const qsizetype length = (qsizetype(bytes[pos]) << 8) | bytes[pos + 1];
        if (length < 2 || pos + length > size)
            return false;
        pos += length;
        if (marker != startOfScan)
            continue;
        // Entropy-coded data: a 0xff is either stuffed (followed by 0) or starts a restart
        // marker; anything else is the next marker.
        for (;;) {
            const void *found = std::memchr(bytes + pos, markerPrefix, size_t(size - pos));
            if (!found)
                return false;
            pos = static_cast<const unsigned char *>(found) - bytes;
            if (pos + 1 >= size)
                return false;
            const unsigned char next = bytes[pos + 1];
            if (next == 0 || next == markerPrefix || (next >= 0xd0 && next <= 0xd7)) {
                pos += next == markerPrefix ? 1 : 2;
                continue;
            }
            break;
        }
    }
    return false;
}

} // namespace JpegCompleteness
