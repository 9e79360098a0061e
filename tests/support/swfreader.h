#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// Reads SWF records from a byte array: little-endian integers, bit fields (most significant bit
// first), strings, RECT and MATRIX records. Reading past the end sets ok() to false and yields
// zeros, so a test can read a whole record and check ok() once.
class SwfReader final
{
public:
    explicit SwfReader(QByteArray data) : m_data(std::move(data)) {}

    unsigned u8();
    unsigned u16();
    std::uint32_t u32();
    std::int16_t s16() { return std::int16_t(u16()); }
    QByteArray bytes(qsizetype count);
    // The rest of the data.
    QByteArray rest();
    // A null-terminated UTF-8 string.
    QString string();

    std::uint32_t ubits(int count);
    std::int32_t sbits(int count);
    // Drops the rest of a partly read bit byte.
    void alignBits() { m_bitCount = 0; }

    struct Rect
    {
        std::int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    };
    Rect rect();

    // A MATRIX record; scale and rotation are 16.16 fixed point, translation in twips.
    struct Matrix
    {
        bool hasScale = false;
        double scaleX = 1, scaleY = 1;
        bool hasRotate = false;
        double rotate0 = 0, rotate1 = 0;
        std::int32_t translateX = 0, translateY = 0;
    };
    Matrix matrix();

    qsizetype position() const { return m_position; }
    bool atEnd() const { return m_position >= m_data.size(); }
    bool ok() const { return m_ok; }

private:
    QByteArray m_data;
    qsizetype m_position = 0;
    unsigned m_bitBuffer = 0;
    int m_bitCount = 0;
    bool m_ok = true;
};
