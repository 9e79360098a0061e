#pragma once

#include <QColor>
#include <QString>
#include <QStringView>
#include <optional>

// Reading back the numbers and colours that project files hold as text. Numbers follow the
// rules the files were always read by: ASCII digits only, no blank, signed 32 bits.
namespace NumberText {

// A decimal whole number: an optional "+" or "-", then one or more digits 0-9. None for any
// other text and beyond the signed 32-bit range.
std::optional<qint32> wholeNumber(QStringView text);

// A hexadecimal number: an optional "-", then one or more of the digits 0-9, a-f and A-F.
// None for any other text ("+" included) and beyond the signed 32-bit range.
std::optional<qint32> hexadecimal(QStringView text);

// A colour as project files write it: six hexadecimal digits, red, green, blue, with or
// without "0x". Read as: a null text, "null" in any letter case and a text shorter than 2
// characters are black; otherwise the part after the first lower-case "x" (the whole text
// without one) is a hexadecimal number whose bits 16-23, 8-15 and 0-7 are red, green and
// blue (two's complement for a negative one), fully opaque. None when that part is no such
// number: "#00ff00", "0X00FF00" and "0x" are none.
std::optional<QColor> colour(const QString &text);

} // namespace NumberText
