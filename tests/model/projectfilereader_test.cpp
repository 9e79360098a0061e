/*
 * Tests ProjectFileReader, which reads a file or text into a tree of ProjectElement nodes. Each
 * node has a name, children and a value. A value is the concatenated text of the node and
 * everything below it. The round-trip suite writes a BRMProject with generateProject and reads it
 * back to check that each value survives. Other tests pin the exact text decoding and the refusal
 * of malformed input with its line, column and reason. They also cover the limits on file size,
 * slides, attributes and tree size. The last test runs the reader in a forked child with a capped
 * address space.
 */
#include "model/brmproject.h"
#include "model/projectfilereader.h"
#include "platform/charsets.h"
#include "procstatus.h"
#include "qstringprinter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <concepts>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Writes bytes to project.brp inside dir and returns its path. Every call uses the same name, so
// each call overwrites the file from the previous one. A failed write is recorded as a non-fatal
// failure, and the path is still returned.
QString writeFile(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath(QStringLiteral("project.brp"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write the fixture " << path.toStdString();
    return path;
}

// Collects the names of elements in their order, so whole name lists can be compared at once.
QStringList namesOf(const QList<ProjectElement> &elements)
{
    QStringList names;
    for (const ProjectElement &element : elements)
        names.append(element.name);
    return names;
}

// The child names of the project root in the order generateProject writes them. The tests below
// index into this order, for example 8 for addtositetext and 12 for textadtext.
const QStringList projectElementNames{
    QStringLiteral("name"),           QStringLiteral("projectdir"), QStringLiteral("size"),
    QStringLiteral("mp31"),           QStringLiteral("mp32"),       QStringLiteral("quality"),
    QStringLiteral("movieline"),      QStringLiteral("addtosite"),  QStringLiteral("addtositetext"),
    QStringLiteral("addtositeaffid"), QStringLiteral("textad"),     QStringLiteral("textadembed"),
    QStringLiteral("textadtext"),     QStringLiteral("textadurl"),  QStringLiteral("tellafriend"),
    QStringLiteral("color1"),         QStringLiteral("color2"),     QStringLiteral("color3"),
    QStringLiteral("slides")};

// The twelve child names of each generated slide, in order, matching the twelve fields of the
// Slide built in projectHolding.
const QStringList slideElementNames{
    QStringLiteral("image"),    QStringLiteral("duration"),        QStringLiteral("transition"),
    QStringLiteral("text"),     QStringLiteral("texttransition"),  QStringLiteral("textposition"),
    QStringLiteral("textfont"), QStringLiteral("textstyle"),       QStringLiteral("textcolor"),
    QStringLiteral("textsize"), QStringLiteral("transitionspeed"), QStringLiteral("textspeed")};

// A project in which every one of its values, slide values included, is `value`.
BRMProject projectHolding(const QString &value, int slideCount)
{
    // All six constructor arguments and every setter get the same value, so any element that comes
    // back different points to the value that was changed.
    BRMProject project(value, value, value, value, value, value);
    project.setProjectMovieLine(value);
    project.setProjectAddToSiteEnable(value);
    project.setProjectAddToSite(value);
    project.setProjectAddToSiteAffid(value);
    project.setProjectTextAdEnable(value);
    project.setProjectTextAdEmbed(value);
    project.setProjectTextAdAdText(value);
    project.setProjectTextAdUrl(value);
    project.setProjectTellAFriendEnable(value);
    project.setProjectPlayerColor1(value);
    project.setProjectPlayerColor2(value);
    project.setProjectPlayerColor3(value);
    const Slide slide{value, value, value, value, value, value,
                      value, value, value, value, value, value};
    // Gives each of the slideCount entries the same slide; the two trailing strings are null.
    project.setSlides(QList<SlideEntry>(slideCount, SlideEntry{slide, QString(), QString()}));
    return project;
}

} // namespace

class ProjectFileRoundTrip : public ::testing::TestWithParam<QString>
{};

// Each parameter is a value with characters that markup could mangle, such as CDATA terminators,
// references, carriage returns, emoji and blanks. It is written through generateProject and
// Charsets::toSystem, then read back from a file.
TEST_P(ProjectFileRoundTrip, EveryValueComesBackUnchanged)
{
    const QString value = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path =
        writeFile(dir, Charsets::toSystem(projectHolding(value, 2).generateProject()));

    const ProjectFileResult result = ProjectFileReader::read(path);
    ASSERT_TRUE(result.ok) << result.errorString.toStdString();
    EXPECT_EQ(result.root.name, QStringLiteral("project"));
    ASSERT_EQ(namesOf(result.root.children), projectElementNames);
    for (const ProjectElement &element : result.root.children) {
        // The slides element holds only child elements, so its value is not compared with the
        // parameter.
        if (element.name == u"slides")
            continue;
        EXPECT_EQ(element.value, value) << "element " << element.name.toStdString();
        // For the empty-string case this checks the reader returns an empty value, not a null one.
        EXPECT_FALSE(element.value.isNull());
    }

    const ProjectElement &slides = result.root.children.last();
    ASSERT_EQ(slides.children.size(), 2);
    for (const ProjectElement &slide : slides.children) {
        EXPECT_EQ(slide.name, QStringLiteral("slide"));
        ASSERT_EQ(namesOf(slide.children), slideElementNames);
        for (const ProjectElement &element : slide.children)
            EXPECT_EQ(element.value, value) << "slide element " << element.name.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, ProjectFileRoundTrip,
    ::testing::Values(QStringLiteral("plain"), QStringLiteral("Tom & Jerry &amp; &lt;"),
                      QStringLiteral("<b>bold</b> a<b c>d"),
                      QStringLiteral("\"double\" and 'single' quotes"), QStringLiteral("]]>"),
                      QStringLiteral("]]]]>>"), QStringLiteral("x]]]>y]]>>z]"),
                      QStringLiteral("<![CDATA[inner]]>"), QStringLiteral("line one\nline two\n"),
                      QStringLiteral("dos\r\nline\r\n"), QStringLiteral("lone\rreturn"),
                      QStringLiteral("\ttabbed\t"), QStringLiteral("  leading and trailing  "),
                      QStringLiteral(" "), QStringLiteral("\n"),
                      QStringLiteral("Vid\u00e9os \u00fcber \u00df \u20ac"),
                      QString::fromUcs4(U"emoji \U0001F600 \U0001F3AC"),
                      QStringLiteral("{0} {1} {18}"), QStringLiteral("null"),
                      QStringLiteral("http://shop.example/?a=1&b=2;c=&#60;"), QStringLiteral("")),
    [](const ::testing::TestParamInfo<QString> &info) {
        // Test names use the index, since the values themselves are not valid test names.
        return "Case" + std::to_string(info.index);
    });

TEST(ProjectFileReader, ReadsHandWrittenTextExactly)
{
    // References decoded, CDATA literal and joined with the text around it, nothing trimmed,
    // any root name, declaration and comments skipped, a byte order mark ignored.
    const QByteArray text = "\xef\xbb\xbf<?xml version=\"1.0\"?>\n<!-- saved by hand -->\n"
                            "<anything attr=\"1 &amp; 2\">\n"
                            "<a>&lt;&gt;&amp;&quot;&apos;&#60;&#x3C;&#x1F600;&#233;</a>\n"
                            "<b> x<![CDATA[<y> &amp; ]]]]><![CDATA[>]]>z </b>\n"
                            "<c></c><d/><e>  </e>\n"
                            "<slides><slide><text>one</text></slide>\n"
                            "<slide>\n<text>two</text><image>p</image></slide></slides>\n"
                            "</anything>\n<!-- after -->\n";
    // parse works on bytes in memory and gives the same result type as read, without touching a
    // file.
    const ProjectFileResult result = ProjectFileReader::parse(text);
    ASSERT_TRUE(result.ok) << result.errorString.toStdString();
    EXPECT_TRUE(result.errorString.isEmpty());
    EXPECT_EQ(result.root.name, QStringLiteral("anything"));
    const QList<ProjectElement> &children = result.root.children;
    ASSERT_EQ(namesOf(children),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                           QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("slides")}));
    EXPECT_EQ(children[0].value,
              QStringLiteral("<>&\"'<<") + QString::fromUcs4(U"\U0001F600") + u'\u00e9');
    // The two adjacent CDATA sections are joined with the text around them. The first holds <y>
    // &amp; ]] and the second holds >, so the reader gets ]]> and keeps &amp; undecoded.
    EXPECT_EQ(children[1].value, QStringLiteral(" x<y> &amp; ]]>z "));
    EXPECT_EQ(children[2].value, QStringLiteral(""));
    // An element written with start and end tags but no text gets an empty value, not a null one,
    // and so does the self-closing d below.
    EXPECT_FALSE(children[2].value.isNull());
    EXPECT_FALSE(children[3].value.isNull());
    EXPECT_TRUE(children[3].value.isEmpty());
    EXPECT_EQ(children[4].value, QStringLiteral("  "));

    const ProjectElement &slides = children[5];
    ASSERT_EQ(slides.children.size(), 2);
    EXPECT_EQ(namesOf(slides.children[0].children), QStringList{QStringLiteral("text")});
    EXPECT_EQ(slides.children[0].children[0].value, QStringLiteral("one"));
    EXPECT_EQ(namesOf(slides.children[1].children),
              (QStringList{QStringLiteral("text"), QStringLiteral("image")}));
    EXPECT_EQ(slides.children[1].children[1].value, QStringLiteral("p"));
}

TEST(ProjectFileReader, AValueHoldsTheTextOfNestedElementsToo)
{
    // The reader builds the value of d from 1, the nested 2 and 3, the CDATA 4 and the decoded &5,
    // in document order, giving 1234&5.
    const ProjectFileResult result = ProjectFileReader::parse(
        "<project><a>a<b>x</b>c</a><d>1<e>2<f>3</f><![CDATA[4]]></e>&amp;5</d></project>");
    ASSERT_TRUE(result.ok) << result.errorString.toStdString();
    ASSERT_EQ(result.root.children.size(), 2);
    EXPECT_EQ(result.root.children[0].value, QStringLiteral("axc"));
    EXPECT_EQ(result.root.children[0].children.constFirst().value, QStringLiteral("x"));
    EXPECT_EQ(result.root.children[1].value, QStringLiteral("1234&5"));
}

TEST(ProjectFileReader, KeepsElementNamesAsWritten)
{
    const ProjectFileResult result =
        ProjectFileReader::parse("<project><Name>a</Name><NAME>b</NAME></project>");
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(namesOf(result.root.children),
              (QStringList{QStringLiteral("Name"), QStringLiteral("NAME")}));
}

// The value is built to just over 5 MiB from a piece that holds an ampersand, markup, a CDATA
// terminator and a non-ASCII letter. The same value is set into two elements so they are both
// checked against it.
TEST(ProjectFileReader, ValueOfSeveralMegabytesComesBackWhole)
{
    QString value;
    const QString piece = QStringLiteral("0123456789 & <x> ]]> \u00e9\n");
    while (value.size() < 5 * 1024 * 1024)
        value += piece;
    BRMProject project = projectHolding(QStringLiteral("v"), 1);
    project.setProjectAddToSite(value);
    project.setProjectTextAdAdText(value);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ProjectFileResult result =
        ProjectFileReader::read(writeFile(dir, Charsets::toSystem(project.generateProject())));
    ASSERT_TRUE(result.ok) << result.errorString.toStdString();
    ASSERT_EQ(result.root.children.size(), projectElementNames.size());
    // EXPECT_TRUE on the comparison keeps a failure from printing two multi-megabyte strings.
    EXPECT_TRUE(result.root.children[8].value == value);  // addtositetext
    EXPECT_TRUE(result.root.children[12].value == value); // textadtext
}

TEST(ProjectFileReader, KeepsThreeLevelsBelowTheRootOfDeepNesting)
{
    // With 200000 nested elements, parsing succeeds, but the tree keeps only the root's child,
    // grandchild and great-grandchild. The element at the third level has no children.
    const int depth = 200000;
    const QByteArray text = "<r>" + QByteArray("<a>").repeated(depth) + "x" +
                            QByteArray("</a>").repeated(depth) + "</r>";
    const ProjectFileResult result = ProjectFileReader::parse(text);
    ASSERT_TRUE(result.ok) << result.errorString.toStdString();
    const ProjectElement *element = &result.root;
    for (int level = 0; level < 3; ++level) {
        ASSERT_EQ(element->children.size(), 1);
        element = &element->children[0];
    }
    EXPECT_TRUE(element->children.isEmpty());
}

// The text of a case: given, or built by a function when the case runs. Every test process
// registers every case, and some of these texts are megabytes long. The function returns a
// QByteArray, not a concatenation that still refers to the function's temporaries.
class CaseText
{
public:
    // These constructors are implicit, so a case can be given as a literal, a QByteArray or a
    // function.
    CaseText(const char *text) : given(text) {}
    CaseText(const QByteArray &text) : given(text) {}
    // Accepts anything convertible to a plain function pointer, such as a lambda without captures.
    // The text is then built only when the case runs.
    template<std::convertible_to<QByteArray (*)()> Builder>
    CaseText(Builder builder) : build(builder)
    {}

    // Calls the builder if one was given, and otherwise returns the stored text.
    QByteArray operator()() const { return build ? build() : given; }

private:
    QByteArray given;
    QByteArray (*build)() = nullptr;
};

// One malformed input with the position and part of the message expected in the parse error.
struct MalformedCase
{
    friend void PrintTo(const MalformedCase &c, std::ostream *os) { *os << c.name; }

    const char *name;
    CaseText text;
    qint64 line; // 0: left to the parser, only checked to be set
    qint64 column;
    // An empty message is contained in any error string, so those cases only check that parsing
    // fails.
    const char *message; // contained in the error string
};

class ProjectFileMalformed : public ::testing::TestWithParam<MalformedCase>
{};

TEST_P(ProjectFileMalformed, IsRefusedWithThePositionAndTheReason)
{
    const MalformedCase &c = GetParam();
    const ProjectFileResult result = ProjectFileReader::parse(c.text());
    EXPECT_FALSE(result.ok);
    // A refused parse leaves the root unnamed, so no partial tree is handed back.
    EXPECT_TRUE(result.root.name.isEmpty());
    EXPECT_TRUE(result.errorString.contains(QString::fromUtf8(c.message)))
        << result.errorString.toStdString();
    if (c.line > 0) {
        EXPECT_EQ(result.errorLine, c.line) << result.errorString.toStdString();
        EXPECT_EQ(result.errorColumn, c.column) << result.errorString.toStdString();
        // The error string begins with the position in the form line L, column C, and the expected
        // reason follows it.
        EXPECT_TRUE(result.errorString.startsWith(
            QStringLiteral("line %1, column %2: ").arg(c.line).arg(c.column)));
    } else {
        EXPECT_GE(result.errorLine, 1);
        EXPECT_GE(result.errorColumn, 1);
    }
}

// A project whose "slides" element holds count empty slides, one a line from line 3 on.
QByteArray slidesText(qsizetype count)
{
    // Slide n, counted from 1, is on line n + 2. So slide maxSlides + 1, the first beyond the
    // limit, is on line maxSlides + 3, column 1.
    return "<project>\n<slides>\n" + QByteArray("<slide/>\n").repeated(count) +
           "</slides>\n</project>";
}

// A root holding count - 1 empty elements on one line: count elements in all.
QByteArray elementsText(qsizetype count)
{
    return "<p>" + QByteArray("<a/>").repeated(count - 1) + "</p>";
}

// An empty root with count attributes, nine characters each: " a0000=''", " a0001=''" ...
QByteArray attributesText(qsizetype count)
{
    // The opening <p takes columns 1 and 2. The attribute with index k has its blank at column 3 +
    // 9k and its name at 4 + 9k, which gives the column expected for index maxAttributes.
    QByteArray text = "<p";
    for (qsizetype i = 0; i < count; ++i)
        text += " a" + QByteArray::number(i).rightJustified(4, '0') + "=''";
    return text + "/>";
}

QByteArray garbage()
{
    // Builds 4096 bytes from a fixed formula, so the same input is produced on every run.
    QByteArray bytes;
    for (int i = 0; i < 4096; ++i)
        bytes.append(char((i * 7919 + 13) % 256));
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ProjectFileMalformed,
    ::testing::Values(
        MalformedCase{"Empty", "", 1, 1, "no root element"},
        MalformedCase{"OnlyBlanks", " \n ", 2, 2, "no root element"},
        MalformedCase{"Truncated", "<project>\n<name>demo</name>\n<slides>\n<slide>\n<ima", 0, 0,
                      ""},
        MalformedCase{"TruncatedAfterAStartTag", "<project>\n<name>demo</name>\n", 0, 0,
                      "Start-end tags mismatch"},
        MalformedCase{"UnclosedCdata",
                      "<project>\n<addtositetext><![CDATA[text</addtositetext>\n</project>", 0, 0,
                      "Error parsing CDATA section"},
        MalformedCase{"UndefinedEntity", "<project>\n<name>a&nbsp;b</name>\n</project>", 2, 8,
                      "undefined entity &nbsp;"},
        MalformedCase{"UndefinedEntityInAttribute", "<project x='&foo;'>\n</project>", 1, 13,
                      "undefined entity &foo;"},
        MalformedCase{"BareAmpersand", "<p><n>Tom & Jerry</n></p>", 1, 11,
                      "'&' starts no entity or character reference"},
        MalformedCase{"AmpersandAtTheEnd", "<p><n>x&</n></p>", 1, 8,
                      "'&' starts no entity or character reference"},
        MalformedCase{"ReferenceToNul", "<p><n>&#0;</n></p>", 1, 7,
                      "invalid character reference &#0;"},
        MalformedCase{"ReferenceToSurrogate", "<p>\u00e9<n>&#xD800;</n></p>", 1, 8,
                      "invalid character reference &#xD800;"},
        MalformedCase{"ReferenceBeyondUnicode", "<p><n>&#1114112;</n></p>", 1, 7,
                      "invalid character reference &#1114112;"},
        MalformedCase{"ReferenceWithoutDigits", "<p><n>&#x;</n></p>", 1, 7,
                      "invalid character reference &#x;"},
        MalformedCase{"ReferenceWithBadDigit", "<p><n>&#12a;</n></p>", 1, 7,
                      "invalid character reference &#12a;"},
        MalformedCase{"EntityDeclaredInDoctype", "<!DOCTYPE p [<!ENTITY e \"x\">]>\n<p>&e;</p>", 2,
                      4, "undefined entity &e;"},
        MalformedCase{"SectionEndOutsideCdata", "<p>\n<n>a]]>b</n></p>", 2, 5,
                      "']]>' outside a CDATA section"},
        MalformedCase{"TwoRootElements", "<p>a</p>\n<q>b</q>", 2, 1, "more than one root element"},
        MalformedCase{"TextBeforeTheRoot", "junk<p>a</p>", 1, 1, "text outside the root element"},
        MalformedCase{"TextAfterTheRoot", "<p>a</p>\njunk", 1, 9, "text outside the root element"},
        MalformedCase{"NulAfterTheRoot", QByteArray("<p>a</p>\0<q>", 12), 1, 9, "NUL character"},
        MalformedCase{"NulInAValue", QByteArray("<p>\n<n>a\0b</n></p>", 18), 2, 5, "NUL character"},
        MalformedCase{"InvalidUtf8InAValue", "<p>\n<n>caf\xe9</n></p>", 2, 7,
                      "not in the platform's character set"},
        MalformedCase{"BinaryGarbage", garbage, 0, 0, ""},
        MalformedCase{"AttributeGivenTwice",
                      "<project>\n<name a=\"1\" a=\"2\">x</name>\n</project>", 0, 0, "redefined"},
        MalformedCase{"DeclarationAfterABlank", " <?xml version=\"1.0\"?>\n<project/>", 0, 0,
                      "XML declaration not at start"},
        MalformedCase{"DeclarationAfterALineBreak", "\n<?xml version=\"1.0\"?><project/>", 0, 0,
                      "XML declaration not at start"},
        MalformedCase{"ControlCharacterInAValue",
                      "<project>\n<name>a\x01"
                      "b</name>\n</project>",
                      2, 8, "character U+0001 is not allowed in XML"},
        MalformedCase{"FormFeedInAValue",
                      "<project>\n<text>a\x0c"
                      "b</text>\n</project>",
                      2, 8, "character U+000C is not allowed in XML"},
        MalformedCase{"ReferenceToAControlCharacter", "<project><name>a&#1;b</name></project>", 1,
                      17, "invalid character reference &#1;"},
        MalformedCase{"NonCharacterInAValue",
                      "<project><name>a\xef\xbf\xbe"
                      "b</name></project>",
                      1, 17, "character U+FFFE is not allowed in XML"},
        MalformedCase{"UnclosedDeepNesting", [] { return QByteArray("<a>").repeated(200000); }, 0,
                      0, ""},
        MalformedCase{"MoreSlidesThanTheLimit",
                      [] { return slidesText(ProjectFileReader::maxSlides + 1); },
                      ProjectFileReader::maxSlides + 3, 1,
                      "more than 2000 slides: a project file holds at most 2000"},
        // Refused as the tree grows beyond its limit, by the number of slides read by then.
        MalformedCase{"FarMoreSlidesThanTheLimit",
                      []() -> QByteArray {
                          // Eight bytes a slide, two million times.
                          return "<project><slides>" + QByteArray("<slide/>").repeated(2000000) +
                                 "</slides></project>";
                      },
                      1, 18 + 8 * ProjectFileReader::maxSlides,
                      "more than 2000 slides: a project file holds at most 2000"},
        MalformedCase{"MoreAttributesThanTheLimit",
                      [] { return attributesText(ProjectFileReader::maxAttributes + 1); }, 1,
                      4 + 9 * ProjectFileReader::maxAttributes,
                      "more than 1000 attributes: a project file holds at most 1000"},
        MalformedCase{"TreeLargerThanTheLimit", [] { return elementsText(1000000); }, 0, 0,
                      "more elements, texts and attributes than a project file holds: their tree "
                      "would take more than 32 MiB"},
        MalformedCase{"TreeOfSectionsLargerThanTheLimit",
                      []() -> QByteArray {
                          // Thirteen bytes a repeat, so about 13 MB in all. Each empty CDATA
                          // section and each x adds to the tree even though the value is just a
                          // row of x.
                          return "<p>" + QByteArray("<![CDATA[]]>x").repeated(1000000) + "</p>";
                      },
                      0, 0, "their tree would take more than 32 MiB"}),
    [](const ::testing::TestParamInfo<MalformedCase> &info) { return info.param.name; });

// Failures to open a file carry no position, so errorLine stays 0.
TEST(ProjectFileReader, MissingFileGivesTheSystemsReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("absent.brp"));
    const ProjectFileResult result = ProjectFileReader::read(path);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorLine, 0);
    // The reason after the path is the system's text for the error.
    EXPECT_EQ(result.errorString,
              QStringLiteral("cannot read %1: No such file or directory").arg(path));
}

TEST(ProjectFileReader, DirectoryCannotBeRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The temporary directory path itself is passed to read, which must refuse it with the same
    // cannot read prefix.
    const ProjectFileResult result = ProjectFileReader::read(dir.path());
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.errorString.startsWith(QStringLiteral("cannot read %1: ").arg(dir.path())))
        << result.errorString.toStdString();
}

TEST(ProjectFileReader, ParseErrorInAFileNamesThePath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = writeFile(dir, "<project>\n<name>a&nbsp;</name>\n</project>");
    const ProjectFileResult result = ProjectFileReader::read(path);
    EXPECT_FALSE(result.ok);
    // For a file, the path comes first and is followed by the same position and reason that parse
    // gives for the text.
    EXPECT_EQ(result.errorString,
              QStringLiteral("%1: line 2, column 8: undefined entity &nbsp;").arg(path));
}

namespace {

// The exact reason given for a file or text above the size limit, checked with full equality
// below.
const QString tooLargeReason =
    QStringLiteral("the file is larger than 16 MiB (16777216 bytes), the most a project file may "
                   "hold");

// A well-formed project of exactly `size` bytes: its name padded with blanks.
QByteArray projectOfSize(qint64 size)
{
    // The start is 16 bytes and the end 17, so the name is padded with size − 33 blanks.
    const QByteArray start = "<project><name>x";
    const QByteArray end = "</name></project>";
    return start + QByteArray(size - start.size() - end.size(), ' ') + end;
}

} // namespace

TEST(ProjectFileReader, ReadsFilesAtTheLimits)
{
    const struct
    {
        const char *what;
        QByteArray text;
        // The expected count of children in the last element named slides, or 0 when there is
        // none.
        qsizetype slides; // in the last slides element
    } files[] = {
        {"as large as the limit", projectOfSize(ProjectFileReader::maxFileBytes), 0},
        {"as many slides as the limit", slidesText(ProjectFileReader::maxSlides),
         ProjectFileReader::maxSlides},
        {"two slides elements, each at the limit",
         "<project><slides>" + QByteArray("<slide/>").repeated(ProjectFileReader::maxSlides) +
             "</slides><slides>" + QByteArray("<slide/>").repeated(ProjectFileReader::maxSlides) +
             "</slides></project>",
         ProjectFileReader::maxSlides},
        {"as many attributes as the limit", attributesText(ProjectFileReader::maxAttributes), 0},
        {"400000 elements, a tree within the limit", elementsText(400000), 0},
        {"more slide-like elements than slides outside the slides element",
         "<project><other>" + QByteArray("<slide/>").repeated(ProjectFileReader::maxSlides + 1) +
             "</other></project>",
         0},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto &file : files) {
        SCOPED_TRACE(file.what);
        const ProjectFileResult result = ProjectFileReader::read(writeFile(dir, file.text));
        ASSERT_TRUE(result.ok) << result.errorString.toStdString();
        qsizetype slides = 0;
        // The last slides element in the root decides the count, matching the later element's rule
        // in ProjectContentReader.
        for (const ProjectElement &element : result.root.children) {
            if (element.name == u"slides")
                slides = element.children.size();
        }
        EXPECT_EQ(slides, file.slides);
    }
}

// A file beyond the size limit is refused by the size it states: a sparse file of 64 GiB
// would take that much memory if it were read.
TEST(ProjectFileReader, FileLargerThanTheLimitIsRefusedUnread)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The file is first written one byte over the limit. It is then grown with QFile::resize,
    // which extends it without writing, up to 64 GiB.
    const QString path = writeFile(dir, projectOfSize(ProjectFileReader::maxFileBytes + 1));
    for (const qint64 size : {ProjectFileReader::maxFileBytes + 1, qint64(64) << 30}) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(QFile::resize(path, size));
        const ProjectFileResult result = ProjectFileReader::read(path);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.errorString, path + QStringLiteral(": ") + tooLargeReason);
        // A refusal by size happens before any parsing, so no position is given.
        EXPECT_EQ(result.errorLine, 0);
    }
    const ProjectFileResult parsed =
        ProjectFileReader::parse(projectOfSize(ProjectFileReader::maxFileBytes + 1));
    EXPECT_FALSE(parsed.ok);
    EXPECT_EQ(parsed.errorString,
              QStringLiteral("the text is larger than 16 MiB (16777216 bytes), the most a project "
                             "file may hold"));
}

namespace {

// Reads the file in a child process whose address space may grow by at most `bound` bytes.
// The child's exit status: 0 read, 1 refused; anything else (a failed allocation, a signal)
// is returned as -1.
int readWithin(const QString &path, qint64 bound)
{
    // Forking gives a child whose memory limit cannot affect the test runner.
    const pid_t child = ::fork();
    if (child == 0) {
        // The limit is set relative to the child's present VmSize, so the runner's own mappings do
        // not count against bound.
        const qint64 start = procStatusKilobytes("VmSize") * 1024;
        const rlimit limit{rlim_t(start + bound), rlim_t(start + bound)};
        // A child that cannot measure its size or set the limit exits with 3, which the parent
        // reports as -1.
        if (start < 0 || ::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(3);
        // Nothing may leave the child but its exit status: it is a copy of the test runner.
        try {
            ::_exit(ProjectFileReader::read(path).ok ? 0 : 1);
        } catch (...) {
            ::_exit(2);
        }
    }
    int status = 0;
    // A failed fork, a failed wait or a child ended by a signal all give -1.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    // Only 0 and 1 are passed through, so 2 and 3 also become -1.
    return WEXITSTATUS(status) <= 1 ? WEXITSTATUS(status) : -1;
}

} // namespace

// Files just under the limits, and the worst files the tree limit refuses, are read within
// 250 MB: one value as large as the file, 2000 slides with long texts, a tree just within
// the limit, and files packed with empty elements or CDATA sections.
TEST(ProjectFileReader, FilesUpToTheLimitsAreReadWithinTheMemoryBound)
{
#if defined(__SANITIZE_ADDRESS__)
    // Skipped under AddressSanitizer, because its own reserved address space would break the
    // bound.
    GTEST_SKIP() << "AddressSanitizer's shadow memory and quarantine take address space of "
                    "their own";
#endif
    // The cases are kept 1024 bytes under the size limit, so a refusal can only come from the tree
    // limit.
    const qint64 size = ProjectFileReader::maxFileBytes - 1024;
    QByteArray slides = "<project>\n<slides>\n";
    // Each slide's text is the per-slide share of size less 200 bytes. That leaves room for the
    // tags, image path, duration and colour, so all 2000 slides fit within size.
    const QByteArray text(size / ProjectFileReader::maxSlides - 200, 'x');
    for (qsizetype i = 0; i < ProjectFileReader::maxSlides; ++i)
        slides += "<slide>\n<image>/home/user/IMG_" + QByteArray::number(i) +
                  ".jpg</image>\n<duration>5</duration>\n<text>" + text +
                  "</text>\n<textcolor>0xffffff</textcolor>\n</slide>\n";
    slides += "</slides>\n</project>";
    const struct
    {
        const char *what;
        QByteArray text;
        int status;
    } files[] = {
        {"one value",
         "<project><addtositetext><![CDATA[" + QByteArray(size, 'x') +
             "]]></addtositetext></project>",
         0},
        {"slides with long texts", slides, 0},
        {"a tree within the limit", elementsText(400000), 0},
        {"empty elements up to the size limit", elementsText(size / 4), 1},
        {"CDATA sections up to the size limit",
         "<p>" + QByteArray("<![CDATA[]]>x").repeated(size / 13) + "</p>", 1},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto &file : files) {
        SCOPED_TRACE(file.what);
        // Fails at once if a case grew past the size limit, since a refusal by size would hide how
        // much memory the reader uses.
        ASSERT_LE(file.text.size(), ProjectFileReader::maxFileBytes);
        // Each case is read in a child whose address space may grow by at most 250 MB.
        EXPECT_EQ(readWithin(writeFile(dir, file.text), 250'000'000), file.status);
    }
}
