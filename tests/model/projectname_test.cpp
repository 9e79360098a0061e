// Which project names can name the project's folder and its files.
#include "model/projectfilereader.h"
#include "model/projectname.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One table row. The name is both the printed value and the test's suffix, and usable is whether
// problem() must return no message.
struct NameCase
{
    const char *name;
    QString projectName;
    bool usable;
    friend void PrintTo(const NameCase &c, std::ostream *os) { *os << c.name; }
};

// Each test gets a fresh temporary folder, which is passed as the projects folder when a name's
// length is judged.
class ProjectNames : public ::testing::TestWithParam<NameCase>
{
protected:
    QTemporaryDir dir;
};

} // namespace

TEST_P(ProjectNames, AreRefusedExactlyWhenTheyAreNoPlainFileName)
{
    const NameCase &c = GetParam();
    ASSERT_TRUE(dir.isValid());
    // problem() returns no value for a usable name and a message otherwise. The message is
    // streamed on failure so a wrong refusal shows its reason.
    const std::optional<QString> problem = ProjectName::problem(c.projectName, dir.path());
    EXPECT_EQ(!problem.has_value(), c.usable) << (problem ? problem->toStdString() : "usable");
    if (problem) {
        // A refusal must say something: an empty message counts as a failure.
        EXPECT_FALSE(problem->isEmpty());
    }
}

// The length limit is counted in encoded bytes, not characters. 237 one-byte characters pass and
// 238 fail, while 118 two-byte characters (236 bytes) pass and 119 (238 bytes) fail. "none",
// blanks, inner dots, punctuation and characters outside the BMP are all usable.
INSTANTIATE_TEST_SUITE_P(
    Table, ProjectNames,
    ::testing::Values(
        NameCase{"Plain", u"demo"_s, true}, NameCase{"Blanks", u"  two  words "_s, true},
        NameCase{"TheUnsetMarker", u"none"_s, true}, NameCase{"DotsInside", u"v1.2..final"_s, true},
        NameCase{"Punctuation", u"Tom & Jerry's #1 <b>"_s, true},
        NameCase{"NonAscii", u"Caf\u00e9 \u03a9 \U0001F600"_s, true},
        NameCase{"Longest", QString(237, u'a'), true},
        NameCase{"LongestInTwoByteCharacters", QString(118, u'\u00e9'), true},
        NameCase{"Empty", QString(), false}, NameCase{"Dot", u"."_s, false},
        NameCase{"DotDot", u".."_s, false}, NameCase{"ParentEscape", u"../escape"_s, false},
        NameCase{"ParentOfSomething", u"../x"_s, false}, NameCase{"Subfolder", u"a/b"_s, false},
        NameCase{"Absolute", u"/tmp/x"_s, false}, NameCase{"Backslash", u"a\\b"_s, false},
        NameCase{"Nul", QString::fromUtf16(u"x\0y", 3), false}, NameCase{"Tab", u"a\tb"_s, false},
        NameCase{"LineFeed", u"a\nb"_s, false}, NameCase{"CarriageReturn", u"a\rb"_s, false},
        NameCase{"Escape", u"a\u001bb"_s, false}, NameCase{"Delete", u"a\u007fb"_s, false},
        NameCase{"C1Control", u"a\u0085b"_s, false}, NameCase{"NonCharacter", u"a\uFFFEb"_s, false},
        NameCase{"LoneSurrogate", u"a"_s + QChar(0xD800) + u"b"_s, false},
        // The compiler writes the player movie through "<name>.swf.kilnar-XXXXXX": 238
        // bytes and those 18 make 256, one more than the file system allows.
        NameCase{"OneByteTooLong", QString(238, u'a'), false},
        NameCase{"TwoByteCharactersTooLong", QString(119, u'\u00e9'), false},
        NameCase{"FarTooLong", QString(4000, u'n'), false}),
    [](const ::testing::TestParamInfo<NameCase> &info) { return std::string(info.param.name); });

// Whether the folder is empty, "none" or missing, the same 237/238 boundary holds as in the table.
TEST(ProjectName, LengthFallsBackTo255BytesWithoutAProjectsFolder)
{
    for (const QString &folder : {QString(), u"none"_s, u"/no/such/folder"_s}) {
        EXPECT_FALSE(ProjectName::problem(QString(237, u'a'), folder));
        EXPECT_TRUE(ProjectName::problem(QString(238, u'a'), folder));
    }
}

TEST(ProjectName, AProjectFileIsJudgedByItsNameInItsProjectsFolder)
{
    // Parses the text and reports a parse error, but still returns the root, so a bad fixture
    // shows up as its own failure.
    const auto root = [](const QByteArray &text) {
        const ProjectFileResult result = ProjectFileReader::parse(text);
        EXPECT_TRUE(result.ok) << result.errorString.toStdString();
        return result.root;
    };
    EXPECT_FALSE(ProjectName::problemInFile(root("<project>\n<name>demo</name>\n</project>")));
    // A project with no name element has nothing to judge and so no problem.
    EXPECT_FALSE(ProjectName::problemInFile(root("<project>\n<size>320x240</size>\n</project>")));
    EXPECT_TRUE(ProjectName::problemInFile(root("<project>\n<name>../escape</name>\n</project>")));
    EXPECT_TRUE(ProjectName::problemInFile(root("<project><name>..</name></project>")));
    // The tab arrives as the character reference &#9;, which the parser decodes, so names are
    // judged after parsing rather than as raw file text.
    EXPECT_TRUE(ProjectName::problemInFile(root("<project><name>a&#9;b</name></project>")));
    // Any of several name elements counts, since each would be applied in turn.
    EXPECT_TRUE(
        ProjectName::problemInFile(root("<project><name>ok</name><name>x/y</name></project>")));
}
