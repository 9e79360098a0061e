/*
 * Parses signed numbers from text digit by digit, so the accepted form is exactly the documented
 * one, independent of locale or library leniency. Both number forms share one parser, which
 * differs only in base and in whether "+" is allowed. colour is built on the hexadecimal form.
 */
#include "model/numbertext.h"

#include <limits>

namespace NumberText {

namespace {

// Digits in the given base after an optional sign, within the signed 32-bit range.
std::optional<qint32> signedNumber(QStringView text, int base, bool plusAllowed)
{
    const bool negative = text.startsWith(u'-');
    // "-" is always read as a sign, "+" only when allowed; for hexadecimal, "+1" then fails at "+"
    // as a non-digit.
    const qsizetype first = negative || (plusAllowed && text.startsWith(u'+')) ? 1 : 0;
    // Empty text or a lone sign has no digits and is refused.
    if (first >= text.size())
        return std::nullopt;
    // One past the largest magnitude: the negative range reaches it.
    constexpr qint64 limit = qint64(std::numeric_limits<qint32>::max()) + 1;
    qint64 magnitude = 0;
    for (qsizetype i = first; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // Starting at base marks any other character as invalid; in base 10, "a" to "f" get 10 to
        // 15 and are refused by the same test.
        int digit = base;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        if (digit >= base)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        // Stopping once the magnitude passes 2147483648 keeps the 64-bit accumulator from
        // overflowing on a long run of digits.
        if (magnitude > limit)
            return std::nullopt;
    }
    const qint64 value = negative ? -magnitude : magnitude;
    // Only the positive side can still be out of range: "2147483648" is refused, "-2147483648" is
    // accepted.
    if (value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(value);
}

} // namespace

std::optional<qint32> wholeNumber(QStringView text)
{
    return signedNumber(text, 10, true);
}

std::optional<qint32> hexadecimal(QStringView text)
{
    return signedNumber(text, 16, false);
}

std::optional<QColor> colour(const QString &text)
{
    // With fewer than two characters, "" and "f" both give black, not none.
    if (text.isNull() || text.compare(u"null", Qt::CaseInsensitive) == 0 || text.size() < 2)
        return QColor(Qt::black);
    const qsizetype x = text.indexOf(u'x');
    const std::optional<qint32> number =
        hexadecimal(x < 0 ? QStringView(text) : QStringView(text).mid(x + 1));
    if (!number)
        return std::nullopt;
    // Bits above 23 are dropped: "0x1000000" gives black, and "-1" becomes 0xffffffff, which gives
    // white.
    const quint32 bits = quint32(*number);
    return QColor::fromRgb(int((bits >> 16) & 0xffu), int((bits >> 8) & 0xffu), int(bits & 0xffu));
}

} // namespace NumberText
