/*
 * Builds SWF byte streams. Byte writes go little-endian into m_data, while bit fields collect in
 * m_bitBuffer until eight bits make a byte. Every byte write first pads any partial bit byte with
 * zeros. rect and translation combine bit fields into records, and the static tag and file wrap
 * bytes in headers, each using a fresh writer.
 */
#include "swfwriter.h"

#include <algorithm>

void SwfWriter::u8(unsigned value)
{
    alignBits();
    m_data.append(char(value & 0xff));
}

void SwfWriter::u16(unsigned value)
{
    u8(value);
    u8(value >> 8);
}

void SwfWriter::u32(std::uint32_t value)
{
    u16(value & 0xffff);
    u16(value >> 16);
}

void SwfWriter::bytes(const QByteArray &data)
{
    alignBits();
    m_data.append(data);
}

void SwfWriter::string(const QString &text)
{
    bytes(text.toUtf8());
    u8(0);
}

void SwfWriter::ubits(std::uint32_t value, int count)
{
    for (int bit = count - 1; bit >= 0; --bit) {
        // Takes the low count bits of value, highest first; bits of value above count are dropped.
        m_bitBuffer = (m_bitBuffer << 1) | ((value >> bit) & 1u);
        if (++m_bitCount == 8) {
            m_data.append(char(m_bitBuffer & 0xff));
            m_bitBuffer = 0;
            m_bitCount = 0;
        }
    }
}

void SwfWriter::sbits(std::int32_t value, int count)
{
    // Writes the two's-complement pattern cut to count bits, so count must be at least
    // signedBitsFor(value) to keep the sign.
    ubits(std::uint32_t(value), count);
}

void SwfWriter::alignBits()
{
    // Pads with zero bits up to the byte boundary, which flushes the byte through ubits.
    if (m_bitCount > 0)
        ubits(0, 8 - m_bitCount);
}

void SwfWriter::rect(std::int32_t xMin, std::int32_t xMax, std::int32_t yMin, std::int32_t yMax)
{
    const int bits = std::max(
        {signedBitsFor(xMin), signedBitsFor(xMax), signedBitsFor(yMin), signedBitsFor(yMax)});
    // All four fields share the widest width; a width of 11000 twips needs 14 magnitude bits plus
    // a sign, 15 in all.
    ubits(bits, 5);
    sbits(xMin, bits);
    sbits(xMax, bits);
    sbits(yMin, bits);
    sbits(yMax, bits);
    alignBits();
}

void SwfWriter::translation(std::int32_t x, std::int32_t y)
{
    ubits(0, 1); // no scale
    ubits(0, 1); // no rotation
    const int bits = std::max(signedBitsFor(x), signedBitsFor(y));
    ubits(bits, 5);
    sbits(x, bits);
    sbits(y, bits);
    alignBits();
}

QByteArray SwfWriter::data()
{
    alignBits();
    return m_data;
}

int SwfWriter::signedBitsFor(std::int32_t value)
{
    // Zero needs no bits: translation(0, 0) writes a width of 0 and no coordinate bits.
    if (value == 0)
        return 0;
    // Magnitude bits plus the sign bit; a negative value -2^(n-1) needs only n bits.
    std::uint32_t magnitude = value < 0 ? std::uint32_t(~value) : std::uint32_t(value);
    // For -4, ~value is 3, so two magnitude bits plus the sign give 3 bits.
    int bits = 1;
    while (magnitude != 0) {
        ++bits;
        magnitude >>= 1;
    }
    return bits;
}

QByteArray SwfWriter::tag(int code, const QByteArray &body)
{
    SwfWriter out;
    // 0x3f in the low six bits marks the long form, so a body of exactly 63 bytes takes a 32-bit
    // length.
    if (body.size() < 0x3f) {
        out.u16((code << 6) | body.size());
    } else {
        out.u16((code << 6) | 0x3f);
        out.u32(std::uint32_t(body.size()));
    }
    out.bytes(body);
    return out.data();
}

QByteArray SwfWriter::file(int version, std::int32_t widthTwips, std::int32_t heightTwips,
                           std::uint16_t frameRate8x8, std::uint16_t frameCount,
                           const QByteArray &tags)
{
    SwfWriter out;
    out.bytes("FWS");
    out.u8(version);
    out.u32(0); // file length, filled in below
    out.rect(0, widthTwips, 0, heightTwips);
    out.u16(frameRate8x8);
    out.u16(frameCount);
    out.bytes(tags);
    QByteArray result = out.data();
    // Counts the header too, and is patched little-endian into bytes 4 to 7.
    const auto length = std::uint32_t(result.size());
    for (int i = 0; i < 4; ++i)
        result[4 + i] = char((length >> (8 * i)) & 0xff);
    return result;
}
