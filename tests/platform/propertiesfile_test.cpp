#include "paramname.h"
#include "platform/propertiesfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// expected is nullopt when the key must be absent, and name labels the case in output and test
// names.
struct ReadCase
{
    const char *name;
    QByteArray text;
    QString key;
    std::optional<QString> expected;
};

// Shows the case's name for a failing parameter.
void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << c.name;
}

class PropertiesRead : public ::testing::TestWithParam<ReadCase>
{};

// Every text here must parse; the cases differ only in the value looked up.
TEST_P(PropertiesRead, GivesTheValueOfTheKey)
{
    PropertiesFile props;
    ASSERT_TRUE(props.parse(GetParam().text));
    EXPECT_EQ(props.value(GetParam().key), GetParam().expected);
}

// The key most cases look up.
const QString ad1 = QStringLiteral("ad1url");

// Trailing blanks stay in a value ("x "), and only one separator is consumed ("= x"). A backslash
// continues a line only when its line ends in an odd run of them: "a" plus three backslashes gives
// a, then one backslash, then the next line. An unknown escape such as \q drops the backslash.
INSTANTIATE_TEST_SUITE_P(
    Lines, PropertiesRead,
    ::testing::Values(
        ReadCase{"equals", "ad1url=http://example.com/a\n", ad1, u"http://example.com/a"_qs},
        ReadCase{"colon", "ad1url:x\n", ad1, u"x"_qs},
        ReadCase{"blank separator", "ad1url x y\n", ad1, u"x y"_qs},
        ReadCase{"blanks around key and before value", " \t ad1url \t = \t x \n", ad1, u"x "_qs},
        ReadCase{"blanks then colon", "ad1url   :x\n", ad1, u"x"_qs},
        ReadCase{"only one separator eaten", "ad1url = = x\n", ad1, u"= x"_qs},
        ReadCase{"empty value", "ad1url=\n", ad1, u""_qs},
        ReadCase{"key alone", "ad1url\n", ad1, u""_qs},
        ReadCase{"last key wins", "ad1url=a\nad1url=b\n", ad1, u"b"_qs},
        ReadCase{"hash comment", "#ad1url=a\n", ad1, std::nullopt},
        ReadCase{"bang comment after blanks", "   !ad1url=a\n", ad1, std::nullopt},
        ReadCase{"hash inside value", "ad1url=a#b\n", ad1, u"a#b"_qs},
        ReadCase{"comment does not continue", "#c\\\nad1url=a\n", ad1, u"a"_qs},
        ReadCase{"continuation drops leading blanks", "ad1url=ab\\\n    cd\n", ad1, u"abcd"_qs},
        ReadCase{"continuation over CRLF", "ad1url=ab\\\r\n cd\r\n", ad1, u"abcd"_qs},
        ReadCase{"continuation at end of file", "ad1url=ab\\", ad1, u"ab"_qs},
        ReadCase{"escaped backslash does not continue", "ad1url=ab\\\\\ncd=1\n", ad1, u"ab\\"_qs},
        // Only the backslashes of each natural line decide whether it goes on.
        ReadCase{"line of backslashes continues again", "ad1url=a\\\\\\\n\\\\\\\nb\n", ad1,
                 u"a\\\\b"_qs},
        ReadCase{"line of escaped backslashes ends the value", "ad1url=a\\\n\\\\\nb=1\n", ad1,
                 u"a\\"_qs},
        ReadCase{"escapes", "ad1url=a\\tb\\nc\\rd\\fe\\qf\\=g\n", ad1,
                 u"a\tb\nc\rd\fe"
                 "qf=g"_qs},
        ReadCase{"unicode escape", "ad1url=\\u0041\\u00e9\n", ad1, u"A\u00e9"_qs},
        ReadCase{"escaped separator in key", "ad\\=1url=x\n", u"ad=1url"_qs, u"x"_qs},
        ReadCase{"escaped blank in key", "ad\\ 1 x\n", u"ad 1"_qs, u"x"_qs},
        ReadCase{"latin-1 bytes", "ad1url=caf\xe9\n", ad1, u"caf\u00e9"_qs},
        ReadCase{"CR line ends", "a=1\rad1url=2\r", ad1, u"2"_qs},
        ReadCase{"no final line end", "ad1url=z", ad1, u"z"_qs},
        ReadCase{"other keys kept apart", "ad2url=a\nad1url=b\n", u"ad2url"_qs, u"a"_qs},
        ReadCase{"absent key", "ad2url=a\n", ad1, std::nullopt}),
    [](const auto &info) { return paramName(info.param.name); });

TEST(PropertiesFile, MalformedUnicodeEscapeStopsAndKeepsEarlierKeys)
{
    PropertiesFile props;
    EXPECT_FALSE(props.parse("a=1\nb=\\u00zz\nc=3\n"));
    EXPECT_EQ(props.value(u"a"_qs), u"1"_qs);
    EXPECT_EQ(props.value(u"b"_qs), std::nullopt);
    EXPECT_EQ(props.value(u"c"_qs), std::nullopt);
    // The error names the line that failed.
    EXPECT_TRUE(props.errorString().contains(u"line 2"_qs));
}

TEST(PropertiesFile, ShortUnicodeEscapeAtEndIsMalformed)
{
    PropertiesFile props;
    EXPECT_FALSE(props.parse("a=\\u004"));
}

TEST(PropertiesFile, MissingFileReportsThePath)
{
    QTemporaryDir dir;
    PropertiesFile props;
    const QString path = dir.filePath(u"std/adconfig.ini"_qs);
    // The std subfolder was never made, so the file cannot be opened and nothing is kept.
    EXPECT_FALSE(props.load(path));
    EXPECT_TRUE(props.errorString().contains(path));
    EXPECT_EQ(props.size(), 0);
}

TEST(PropertiesFile, LoadsAFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"adconfig.ini"_qs);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The comment line is skipped and blanks around = are dropped, leaving two keys.
    file.write("# links\nmakemoneyurl = http://example.com/money\nad1image=ad1.png\n");
    file.close();
    PropertiesFile props;
    ASSERT_TRUE(props.load(path));
    EXPECT_EQ(props.value(u"makemoneyurl"_qs), u"http://example.com/money"_qs);
    EXPECT_EQ(props.value(u"ad1image"_qs), u"ad1.png"_qs);
    EXPECT_EQ(props.size(), 2);
}

} // namespace
