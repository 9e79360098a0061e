/*
 * SwfReader walks m_data with a byte position and a one-byte bit buffer. Byte reads first drop
 * leftover bits through alignBits, while ubits pulls bytes into the buffer and hands out their
 * bits from the top. A read past the end clears m_ok, which nothing sets again, and yields zero or
 * empty.
 */
#include "swfreader.h"

unsigned SwfReader::u8()
{
    alignBits();
    if (m_position >= m_data.size()) {
        m_ok = false;
        return 0;
    }
    return quint8(m_data[m_position++]);
}

unsigned SwfReader::u16()
{
    const unsigned low = u8();
    // low is read in its own statement because two u8() calls in one expression would run in
    // unspecified order; bytes 34 12 give 0x1234.
    return low | (u8() << 8);
}

std::uint32_t SwfReader::u32()
{
    const std::uint32_t low = u16();
    return low | (std::uint32_t(u16()) << 16);
}

QByteArray SwfReader::bytes(qsizetype count)
{
    alignBits();
    // Checking count against the bytes left cannot overflow; on failure the position moves to the
    // end, so atEnd() ends a reading loop.
    if (count < 0 || count > m_data.size() - m_position) {
        m_ok = false;
        m_position = m_data.size();
        return {};
    }
    const QByteArray result = m_data.mid(m_position, count);
    m_position += count;
    return result;
}

QByteArray SwfReader::rest()
{
    return bytes(m_data.size() - m_position);
}

QString SwfReader::string()
{
    alignBits();
    const qsizetype end = m_data.indexOf('\0', m_position);
    if (end < 0) {
        m_ok = false;
        m_position = m_data.size();
        return {};
    }
    const QString text = QString::fromUtf8(m_data.mid(m_position, end - m_position));
    m_position = end + 1;
    return text;
}

std::uint32_t SwfReader::ubits(int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        // Example: byte 0xb0 (10110000) read by ubits(5) gives 10110, which is 22, leaving three
        // bits buffered.
        if (m_bitCount == 0) {
            if (m_position >= m_data.size()) {
                m_ok = false;
                return 0;
            }
            m_bitBuffer = quint8(m_data[m_position++]);
            m_bitCount = 8;
        }
        --m_bitCount;
        value = (value << 1) | ((m_bitBuffer >> m_bitCount) & 1u);
    }
    return value;
}

std::int32_t SwfReader::sbits(int count)
{
    if (count == 0)
        return 0;
    const std::uint32_t value = ubits(count);
    // Sign-extend from the field's top bit.
    if (count < 32 && (value & (1u << (count - 1))))
        return std::int32_t(value | ~((1u << count) - 1));
    return std::int32_t(value);
}

SwfReader::Rect SwfReader::rect()
{
    const int bits = int(ubits(5));
    Rect result;
    result.xMin = sbits(bits);
    result.xMax = sbits(bits);
    result.yMin = sbits(bits);
    result.yMax = sbits(bits);
    alignBits();
    return result;
}

SwfReader::Matrix SwfReader::matrix()
{
    Matrix result;
    result.hasScale = ubits(1) != 0;
    if (result.hasScale) {
        const int bits = int(ubits(5));
        result.scaleX = sbits(bits) / 65536.0;
        result.scaleY = sbits(bits) / 65536.0;
    }
    result.hasRotate = ubits(1) != 0;
    if (result.hasRotate) {
        const int bits = int(ubits(5));
        result.rotate0 = sbits(bits) / 65536.0;
        result.rotate1 = sbits(bits) / 65536.0;
    }
    const int bits = int(ubits(5));
    result.translateX = sbits(bits);
    result.translateY = sbits(bits);
    alignBits();
    return result;
}
