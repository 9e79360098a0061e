#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// Little-endian byte and bit writer for SWF records, and the tag and file framing.
// Bit fields are packed most significant bit first; every byte-sized write first flushes
// a partly filled bit byte, as the SWF record layout requires.
class SwfWriter final
{
public:
    void u8(unsigned value);
    void u16(unsigned value);
    void u32(std::uint32_t value);
    void bytes(const QByteArray &data);
    // A null-terminated UTF-8 string.
    void string(const QString &text);

    void ubits(std::uint32_t value, int count);
    void sbits(std::int32_t value, int count);
    void alignBits();

    // A RECT record, coordinates in twips.
    void rect(std::int32_t xMin, std::int32_t xMax, std::int32_t yMin, std::int32_t yMax);
    // A MATRIX record holding only a translation, in twips.
    void translation(std::int32_t x, std::int32_t y);

    // The bytes written so far, a partly filled bit byte included.
    QByteArray data();

    // The number of bits a signed bit field needs to hold value.
    static int signedBitsFor(std::int32_t value);

    // A complete tag: header (short form below 63 bytes of body, long form otherwise) and body.
    static QByteArray tag(int code, const QByteArray &body);

    // An uncompressed SWF file around the given tags (which should end with the End tag);
    // the header's file length is the length of the whole result.
    static QByteArray file(int version, std::int32_t widthTwips, std::int32_t heightTwips,
                           std::uint16_t frameRate8x8, std::uint16_t frameCount,
                           const QByteArray &tags);

private:
    QByteArray m_data;
    unsigned m_bitBuffer = 0;
    int m_bitCount = 0;
};
