/*
 * Checks the TextForms helpers that turn model values into text. populate replaces {n}
 * placeholders with entries of a QVariantList, writes numbers with the default locale's grouping
 * and copies everything else. getColor gives six lower-case hex digits. One speed table serves
 * both transition kinds. getTotalTime adds slide durations and transition times. applySizeChoice
 * maps a size index to a movie size.
 */
#include "model/textforms.h"
#include "paramname.h"
#include "qstringprinter.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <string>

using TextForms::populate;

// One populate row: a test name, the template, its arguments and the exact text expected.
struct PopulateCase
{
    const char *name;
    QString tmpl;
    QVariantList arguments;
    QString expected;
    friend void PrintTo(const PopulateCase &c, std::ostream *os) { *os << c.name; }
};

class Populate : public ::testing::TestWithParam<PopulateCase>
{};

TEST_P(Populate, FillsPlaceholdersAndCopiesTheRest)
{
    const PopulateCase &c = GetParam();
    EXPECT_EQ(populate(c.tmpl, c.arguments), c.expected);
}

// Gives "a0" up to "a<count-1>", so the text a placeholder receives reveals which index it read.
QVariantList numbered(int count)
{
    QVariantList arguments;
    for (int i = 0; i < count; ++i)
        arguments.append(QStringLiteral("a%1").arg(i));
    return arguments;
}

// MultiDigit shows {10} is read as index 10, not {1} followed by "0". {01} reads index 1. A null
// QVariant writes "null", while an empty string writes nothing. Only a brace, digits and a brace
// form a placeholder: blanks, signs or letters leave the text as written. An index with no
// argument, even one too large for an int, is copied unchanged. Argument text is inserted as is,
// never scanned again for placeholders or escaped.
INSTANTIATE_TEST_SUITE_P(
    Cases, Populate,
    ::testing::Values(
        PopulateCase{"Single",
                     QStringLiteral("<name>{0}</name>"),
                     {QStringLiteral("demo")},
                     QStringLiteral("<name>demo</name>")},
        PopulateCase{"OutOfOrderAndRepeated",
                     QStringLiteral("{1}-{0}-{1}"),
                     {QStringLiteral("x"), QStringLiteral("y")},
                     QStringLiteral("y-x-y")},
        PopulateCase{"MultiDigit",
                     QStringLiteral("{10}|{11}|{12}|{13}|{14}|{15}|{16}|{17}|{18}|{1}"),
                     numbered(19), QStringLiteral("a10|a11|a12|a13|a14|a15|a16|a17|a18|a1")},
        PopulateCase{"LeadingZero", QStringLiteral("{01}"), numbered(2), QStringLiteral("a1")},
        PopulateCase{"TextArgumentIsNotInterpreted",
                     QStringLiteral("[{0}]"),
                     {QStringLiteral("{1} '{0}' <b>&amp;</b> \"q\"")},
                     QStringLiteral("[{1} '{0}' <b>&amp;</b> \"q\"]")},
        PopulateCase{"NullArgument",
                     QStringLiteral("<a>{0}</a>{1}"),
                     {QVariant(), QStringLiteral("")},
                     QStringLiteral("<a>null</a>")},
        PopulateCase{"BracesThatAreNotPlaceholders",
                     QStringLiteral("{ {} {a} { 0} {0 } {-1} {0{0}} }{ {"),
                     {QStringLiteral("v")},
                     QStringLiteral("{ {} {a} { 0} {0 } {-1} {0v} }{ {")},
        PopulateCase{"PlaceholderWithoutArgument",
                     QStringLiteral("{0}{1}{99999999999999999999}"),
                     {QStringLiteral("v")},
                     QStringLiteral("v{1}{99999999999999999999}")},
        PopulateCase{"ApostrophesStay",
                     QStringLiteral("it's {0}'s"),
                     {QStringLiteral("Ann")},
                     QStringLiteral("it's Ann's")},
        PopulateCase{"LineBreaksStay",
                     QStringLiteral("<slides>\n{0}</slides>"),
                     {QStringLiteral("")},
                     QStringLiteral("<slides>\n</slides>")},
        PopulateCase{"NoPlaceholder", QStringLiteral("plain"), {}, QStringLiteral("plain")},
        PopulateCase{
            "EmptyTemplate", QStringLiteral(""), {QStringLiteral("v")}, QStringLiteral("")}),
    [](const ::testing::TestParamInfo<PopulateCase> &info) { return info.param.name; });

// Sets US English as the default locale for each test and restores the earlier default afterwards,
// so the grouping comma is fixed here and no later test sees the change.
class PopulateInEnglish : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A default-constructed QLocale is the current default, which is what TearDown restores.
        previous = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { QLocale::setDefault(previous); }

private:
    QLocale previous;
};

// An integer argument is grouped in thousands with the sign kept in front (-1234 gives "-1,234"),
// and 0 and 16 are written without separators.
TEST_F(PopulateInEnglish, WritesNumbersWithDigitGrouping)
{
    const QString label = QStringLiteral("Your video will last {0} seconds");
    EXPECT_EQ(populate(label, 0), QStringLiteral("Your video will last 0 seconds"));
    EXPECT_EQ(populate(label, 16), QStringLiteral("Your video will last 16 seconds"));
    EXPECT_EQ(populate(label, 1190), QStringLiteral("Your video will last 1,190 seconds"));
    EXPECT_EQ(populate(label, 1234567), QStringLiteral("Your video will last 1,234,567 seconds"));
    EXPECT_EQ(populate(label, -1234), QStringLiteral("Your video will last -1,234 seconds"));
    // A number held as text is text: no grouping.
    EXPECT_EQ(populate(label, QStringLiteral("1190")),
              QStringLiteral("Your video will last 1190 seconds"));
}

// Each channel is written as two hex digits, zero-padded: (10, 11, 12) gives "0a0b0c". A colour
// made from HSV is written by its RGB value, so pure red gives "ff0000".
TEST(GetColor, SixLowerCaseHexDigits)
{
    EXPECT_EQ(TextForms::getColor(QColor(0, 0, 0)), QStringLiteral("000000"));
    EXPECT_EQ(TextForms::getColor(QColor(255, 255, 255)), QStringLiteral("ffffff"));
    EXPECT_EQ(TextForms::getColor(QColor(0, 128, 255)), QStringLiteral("0080ff"));
    EXPECT_EQ(TextForms::getColor(QColor(10, 11, 12)), QStringLiteral("0a0b0c"));
    EXPECT_EQ(TextForms::getColor(QColor(0, 0, 10)), QStringLiteral("00000a"));
    EXPECT_EQ(TextForms::getColor(QColor(171, 205, 239)), QStringLiteral("abcdef"));
    EXPECT_EQ(TextForms::getColor(QColor::fromHsv(0, 255, 255)), QStringLiteral("ff0000"));
}

// A null name and an empty one are separate cases, so PrintTo tells them apart.
struct SpeedCase
{
    QString name;
    int seconds;
    friend void PrintTo(const SpeedCase &c, std::ostream *os)
    {
        *os << (c.name.isNull() ? "a null text" : '"' + c.name.toStdString() + '"');
    }
};

class Speeds : public ::testing::TestWithParam<SpeedCase>
{};

// Five exact names map to 2, 4, 6, 8 and 10 seconds. Any other text, including "fast", "Fast ",
// "VERY FAST", empty or null, gives 10, the same as "Very Slow".
TEST_P(Speeds, ImageAndTextSpeedsShareTheTable)
{
    EXPECT_EQ(TextForms::getSpeedForImageTransition(GetParam().name), GetParam().seconds);
    EXPECT_EQ(TextForms::getSpeedForTextTransition(GetParam().name), GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Speeds,
    ::testing::Values(SpeedCase{QStringLiteral("Very Fast"), 2},
                      SpeedCase{QStringLiteral("Fast"), 4}, SpeedCase{QStringLiteral("Medium"), 6},
                      SpeedCase{QStringLiteral("Slow"), 8},
                      SpeedCase{QStringLiteral("Very Slow"), 10},
                      SpeedCase{QStringLiteral("fast"), 10}, SpeedCase{QStringLiteral("Fast "), 10},
                      SpeedCase{QStringLiteral("VERY FAST"), 10}, SpeedCase{QStringLiteral(""), 10},
                      SpeedCase{QString(), 10}),
    [](const auto &info) {
        // A null name gets the fixed test name "null", so it is not confused with the empty text's
        // case.
        return info.param.name.isNull() ? "null" : paramName(info.param.name.toStdString());
    });

// Only duration and transition speed vary between cases.
Slide slide(const QString &duration, const QString &transitionspeed)
{
    Slide s;
    s.duration = duration;
    s.transitionspeed = transitionspeed;
    s.textspeed = QStringLiteral("Very Fast"); // never counts
    return s;
}

struct TotalTimeCase
{
    const char *name;
    QList<Slide> slides;
    int seconds;
    friend void PrintTo(const TotalTimeCase &c, std::ostream *os) { *os << c.name; }
};

class TotalTime : public ::testing::TestWithParam<TotalTimeCase>
{};

// The total adds every slide's duration and the transition time of every slide except the last.
// For TwoSlides that is 5 + Fast 4 + 7 = 16, and the last slide's Slow is not added.
TEST_P(TotalTime, SumsDurationsAndTransitionsButTheLast)
{
    EXPECT_EQ(TextForms::getTotalTime(GetParam().slides), GetParam().seconds);
}

const QString fast = QStringLiteral("Fast");
const QString slow = QStringLiteral("Slow");

// LowerCaseSpeedCountsTen gives 5 + 10 + 7 = 22, because an unknown speed counts 10. A duration
// that is not a plain integer (letters, empty, a leading blank, a fraction, or too large for an
// int) makes the whole total 0. So does a missing transition speed on any slide, even the last,
// whose speed is otherwise never added.
INSTANTIATE_TEST_SUITE_P(
    Cases, TotalTime,
    ::testing::Values(
        TotalTimeCase{"NoSlides", {}, 0},
        TotalTimeCase{"OneSlide", {slide(QStringLiteral("5"), slow)}, 5},
        TotalTimeCase{
            "TwoSlides", {slide(QStringLiteral("5"), fast), slide(QStringLiteral("7"), slow)}, 16},
        TotalTimeCase{"ThreeSlides",
                      {slide(QStringLiteral("1"), QStringLiteral("Very Fast")),
                       slide(QStringLiteral("90"), QStringLiteral("Medium")),
                       slide(QStringLiteral("3"), QStringLiteral("Very Slow"))},
                      1 + 2 + 90 + 6 + 3},
        TotalTimeCase{
            "LowerCaseSpeedCountsTen",
            {slide(QStringLiteral("5"), QStringLiteral("fast")), slide(QStringLiteral("7"), slow)},
            22},
        TotalTimeCase{"DurationNotANumber",
                      {slide(QStringLiteral("5"), fast), slide(QStringLiteral("abc"), slow)},
                      0},
        TotalTimeCase{"DurationEmpty", {slide(QStringLiteral(""), fast)}, 0},
        TotalTimeCase{"DurationWithBlank", {slide(QStringLiteral(" 5"), fast)}, 0},
        TotalTimeCase{"DurationWithFraction", {slide(QStringLiteral("5.5"), fast)}, 0},
        TotalTimeCase{"DurationTooLarge", {slide(QStringLiteral("99999999999"), fast)}, 0},
        TotalTimeCase{"NoTransitionSpeed",
                      {slide(QStringLiteral("5"), QString()), slide(QStringLiteral("7"), slow)},
                      0},
        TotalTimeCase{"NoTransitionSpeedOnTheLastSlide",
                      {slide(QStringLiteral("5"), fast), slide(QStringLiteral("7"), QString())},
                      0}),
    [](const ::testing::TestParamInfo<TotalTimeCase> &info) { return info.param.name; });

struct SizeCase
{
    int index;
    int width;
    int height;
    friend void PrintTo(const SizeCase &c, std::ostream *os) { *os << "index " << c.index; }
};

class SizeChoice : public ::testing::TestWithParam<SizeCase>
{};

// The size starts at 400 x 300, a pair no index produces, so a choice that leaves the size alone
// is visible.
TEST_P(SizeChoice, GivesTheMovieSize)
{
    int width = 400;
    int height = 300;
    TextForms::applySizeChoice(GetParam().index, width, height);
    EXPECT_EQ(width, GetParam().width);
    EXPECT_EQ(height, GetParam().height);
}

// 0 gives 320 x 240, 1 gives 425 x 350, 2 and every larger index give 640 x 480, and -1 leaves the
// size untouched.
INSTANTIATE_TEST_SUITE_P(Table, SizeChoice,
                         ::testing::Values(SizeCase{0, 320, 240}, SizeCase{1, 425, 350},
                                           SizeCase{2, 640, 480}, SizeCase{3, 640, 480},
                                           SizeCase{99, 640, 480}, SizeCase{-1, 400, 300}),
                         [](const auto &info) {
                             // A negative index is named "NoChoice" because a minus sign may not
                             // appear in a gtest name.
                             return info.param.index < 0
                                        ? "NoChoice"
                                        : "Index" + std::to_string(info.param.index);
                         });
