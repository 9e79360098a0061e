/*
 * Table-driven checks of NumberText's three readers: signed decimal, signed hexadecimal and the
 * colour text of project files. Each reader returns an empty optional when the text does not
 * qualify. Rows are plain structs fed to parameterized suites. spelledName turns each row's text
 * into a gtest name by spelling out every character that is not an ASCII letter or digit.
 */
#include "model/numbertext.h"
#include "paramname.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <ostream>
#include <utility>

namespace {

struct NumberCase
{
    const char *text;
    std::optional<qint32> expected; // none: not such a number
    // Shows the text quoted, so that empty and blank rows can be told apart in failure output.
    friend void PrintTo(const NumberCase &c, std::ostream *os) { *os << '"' << c.text << '"'; }
};

// A character of a row's name spelled out: "plus", "minus", "blank", "point" or its code.
QString spelled(QChar c)
{
    switch (c.unicode()) {
    case u'+':
        return QStringLiteral("plus");
    case u'-':
        return QStringLiteral("minus");
    case u' ':
        return QStringLiteral("blank");
    case u'.':
        return QStringLiteral("point");
    default:
        return u'U' + QString::number(c.unicode(), 16).rightJustified(4, u'0').toUpper();
    }
}

// A row named after its text, each character but an ASCII letter or digit spelled out:
// "+7" -> "plus_7", " 5" -> "blank_5", "" -> "empty".
std::string spelledName(const ::testing::TestParamInfo<NumberCase> &info)
{
    // Letters and digits collect into runs, and each spelled character stands as its own part:
    // "2.5" gives "2_point_5", "+-1" gives "plus_minus_1".
    QStringList parts;
    QString run;
    for (const QChar c : QString::fromUtf8(info.param.text)) {
        // The ASCII limit matters because isLetterOrNumber also accepts letters and digits from
        // other scripts, which may not appear in a gtest name.
        if (c.unicode() < 128 && c.isLetterOrNumber()) {
            run += c;
            continue;
        }
        if (!run.isEmpty())
            parts.append(std::exchange(run, QString()));
        parts.append(spelled(c));
    }
    if (!run.isEmpty())
        parts.append(run);
    // Only the empty text has no parts; every row's name must still differ from the others.
    return parts.isEmpty() ? "empty" : parts.join(u'_').toStdString();
}

constexpr qint32 largest = std::numeric_limits<qint32>::max();
constexpr qint32 smallest = std::numeric_limits<qint32>::min();

class WholeNumber : public ::testing::TestWithParam<NumberCase>
{};

TEST_P(WholeNumber, ReadsSignedDecimalDigitsWithin32Bits)
{
    const NumberCase &c = GetParam();
    EXPECT_EQ(NumberText::wholeNumber(QString::fromUtf8(c.text)), c.expected);
}

// Leading zeros are accepted at any length, and one sign is allowed. One past either limit,
// blanks, a point, "0x" or a non-ASCII digit gives no number.
INSTANTIATE_TEST_SUITE_P(
    Cases, WholeNumber,
    ::testing::Values(NumberCase{"5", 5}, NumberCase{"+7", 7}, NumberCase{"-3", -3},
                      NumberCase{"007", 7}, NumberCase{"0000000000000000000042", 42},
                      NumberCase{"2147483647", largest}, NumberCase{"-2147483648", smallest},
                      NumberCase{"2147483648", std::nullopt},
                      NumberCase{"-2147483649", std::nullopt},
                      NumberCase{"99999999999999999999", std::nullopt},
                      NumberCase{"2.5", std::nullopt}, NumberCase{"", std::nullopt},
                      NumberCase{"-", std::nullopt}, NumberCase{"+", std::nullopt},
                      NumberCase{"+-1", std::nullopt}, NumberCase{" 5", std::nullopt},
                      NumberCase{"5 ", std::nullopt}, NumberCase{"0x10", std::nullopt},
                      NumberCase{"\xd9\xa3", std::nullopt}), // an Arabic-Indic three
    spelledName);

class Hexadecimal : public ::testing::TestWithParam<NumberCase>
{};

// A minus is allowed but a plus is not, and digits are read in either case. "80000000" is refused
// while "-80000000" gives the smallest qint32.
TEST_P(Hexadecimal, ReadsAMinusAndHexDigitsWithin32Bits)
{
    const NumberCase &c = GetParam();
    EXPECT_EQ(NumberText::hexadecimal(QString::fromUtf8(c.text)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Hexadecimal,
    ::testing::Values(NumberCase{"ff", 255}, NumberCase{"FF", 255}, NumberCase{"00C0fF", 0xc0ff},
                      NumberCase{"-1", -1}, NumberCase{"7fffffff", largest},
                      NumberCase{"-80000000", smallest}, NumberCase{"80000000", std::nullopt},
                      NumberCase{"123456789abcdef", std::nullopt}, NumberCase{"+ff", std::nullopt},
                      NumberCase{"", std::nullopt}, NumberCase{"-", std::nullopt},
                      NumberCase{"0x10", std::nullopt}, NumberCase{"fg", std::nullopt},
                      NumberCase{" ff", std::nullopt}),
    spelledName);

struct ColourCase
{
    const char *name;
    QString text;
    std::optional<QColor> expected; // none: no colour
    friend void PrintTo(const ColourCase &c, std::ostream *os) { *os << c.name; }
};

class Colour : public ::testing::TestWithParam<ColourCase>
{};

// rgba() compares the colour components, and the spec check requires an RGB colour rather than one
// stored another way.
TEST_P(Colour, ReadsTheColourTextOfProjectFiles)
{
    const ColourCase &c = GetParam();
    const std::optional<QColor> read = NumberText::colour(c.text);
    ASSERT_EQ(read.has_value(), c.expected.has_value());
    if (read) {
        EXPECT_EQ(read->rgba(), c.expected->rgba());
        EXPECT_EQ(read->spec(), QColor::Rgb);
    }
}

// Absent text, "null" in any case, empty text and texts of one character all give black. Reading
// starts after a lower-case x, so "abcx10" gives 0x10, which is blue 16. A minus is allowed, and
// only the low 24 bits count: "-1" is white, "7f00ff00" is green. "#", "0X", a second x, more than
// 32 bits and a plus give no colour.
INSTANTIATE_TEST_SUITE_P(
    Cases, Colour,
    ::testing::Values(ColourCase{"absent", QString(), QColor(0, 0, 0)},
                      ColourCase{"null", QStringLiteral("null"), QColor(0, 0, 0)},
                      ColourCase{"NuLL", QStringLiteral("NuLL"), QColor(0, 0, 0)},
                      ColourCase{"empty", QStringLiteral(""), QColor(0, 0, 0)},
                      ColourCase{"one digit", QStringLiteral("5"), QColor(0, 0, 0)},
                      ColourCase{"x alone", QStringLiteral("x"), QColor(0, 0, 0)},
                      ColourCase{"two digits", QStringLiteral("ff"), QColor(0, 0, 255)},
                      ColourCase{"as written", QStringLiteral("0080ff"), QColor(0, 128, 255)},
                      ColourCase{"with 0x", QStringLiteral("0xff0000"), QColor(255, 0, 0)},
                      ColourCase{"after the first x", QStringLiteral("abcx10"), QColor(0, 0, 16)},
                      ColourCase{"minus one", QStringLiteral("-1"), QColor(255, 255, 255)},
                      ColourCase{"low 24 bits", QStringLiteral("7f00ff00"), QColor(0, 255, 0)},
                      ColourCase{"smallest", QStringLiteral("-80000000"), QColor(0, 0, 0)},
                      ColourCase{"hash", QStringLiteral("#00ff00"), std::nullopt},
                      ColourCase{"upper-case X", QStringLiteral("0X00FF00"), std::nullopt},
                      ColourCase{"0x alone", QStringLiteral("0x"), std::nullopt},
                      ColourCase{"a second x", QStringLiteral("0x0xc0c0c0"), std::nullopt},
                      ColourCase{"beyond 32 bits", QStringLiteral("80000000"), std::nullopt},
                      ColourCase{"plus sign", QStringLiteral("+ff"), std::nullopt}),
    [](const auto &info) { return paramName(info.param.name); });

} // namespace
