/*
 * Checks how ProjectContentReader::read turns a parsed project tree into typed content. Root
 * values are kept in the file's order, and names are matched whatever their case. Unknown names
 * are passed over, and colour and duration texts are converted. Slides come only from the last
 * slides element. The parameterised suite checks what happens when a value cannot be read: read
 * returns no content and sets the problem text, naming the value and, for slides, its number
 * counted from 1.
 */
#include "model/projectcontent.h"
#include "model/projectfilereader.h"
#include "paramname.h"
#include "qstringprinter.h"

#include <gtest/gtest.h>

namespace {

using Root = ProjectContent::Root;
using Slide = ProjectContent::Slide;

// Parses text with ProjectFileReader::parse and returns its root element. A parse failure is
// recorded as a non-fatal test failure, and the root is still returned, so the test goes on.
ProjectElement tree(const QByteArray &text)
{
    const ProjectFileResult parsed = ProjectFileReader::parse(text);
    EXPECT_TRUE(parsed.ok) << parsed.errorString.toStdString();
    return parsed.root;
}

TEST(ProjectContent, KeepsTheFilesOrderAndPassesOverUnknownNames)
{
    // The problem text is set beforehand so the check below can show that a successful read leaves
    // it alone.
    QString problem = QStringLiteral("untouched");
    const std::optional<ProjectContent> content = ProjectContentReader::read(
        tree("<p><size>640x480</size><Name>x</Name><color2>0x00ff00</color2><other/>"
             "<size>bogus</size><name> a &amp; b </name><mp31/></p>"),
        &problem);
    ASSERT_TRUE(content);
    EXPECT_EQ(problem, QStringLiteral("untouched"));
    // The unknown element other is skipped, and the second size element is kept as its own entry
    // rather than replacing the first. Its text bogus is not checked, so a size stays plain text.
    ASSERT_EQ(content->values.size(), 5);
    EXPECT_EQ(content->values[0].element, Root::Size);
    EXPECT_EQ(content->values[0].text, QStringLiteral("640x480"));
    EXPECT_EQ(content->values[1].element, Root::PlayerColor2);
    EXPECT_EQ(content->values[1].colour, QColor(0, 255, 0));
    EXPECT_EQ(content->values[2].element, Root::Size);
    EXPECT_EQ(content->values[2].text, QStringLiteral("bogus"));
    EXPECT_EQ(content->values[3].element, Root::ProjectName);
    // The entity is decoded and the blanks around the value are kept as written.
    EXPECT_EQ(content->values[3].text, QStringLiteral(" a & b "));
    EXPECT_EQ(content->values[4].element, Root::Mp31);
    EXPECT_EQ(content->values[4].text, QString());
    // With no slides element in the file, slides stays empty rather than holding an empty list.
    EXPECT_FALSE(content->slides);
}

TEST(ProjectContent, EveryChildOfTheLastSlidesElementIsASlide)
{
    const std::optional<ProjectContent> content = ProjectContentReader::read(
        tree("<p><slides><slide><duration>9</duration></slide></slides>"
             "<slides><slide><image>/a.png</image><duration>+7</duration>"
             "<textcolor>ff8000</textcolor><textfont>A</textfont><image>/b.png</image>"
             "<textfont>B</textfont><unknown>1</unknown></slide>"
             "<anything><text>hi</text></anything></slides></p>"),
        nullptr);
    ASSERT_TRUE(content);
    ASSERT_TRUE(content->slides);
    // The first slides element is dropped, and both children of the second count as slides, even
    // the one named anything.
    ASSERT_EQ(content->slides->size(), 2);
    const ProjectContent::SlideValues &first = content->slides->at(0);
    // Of the two image elements the later one wins, and the image is kept apart from values, so
    // four of the seven children remain in values.
    EXPECT_EQ(first.image, QStringLiteral("/b.png"));
    ASSERT_EQ(first.values.size(), 4);
    EXPECT_EQ(first.values[0].element, Slide::Duration);
    // The duration text +7 is read as the whole number 7.
    EXPECT_EQ(first.values[0].duration, 7);
    EXPECT_EQ(first.values[1].element, Slide::Textcolor);
    // The colour text ff8000, written without the 0x prefix, still reads as QColor(255, 128, 0).
    EXPECT_EQ(first.values[1].colour, QColor(255, 128, 0));
    EXPECT_EQ(first.values[2].text, QStringLiteral("A"));
    EXPECT_EQ(first.values[3].text, QStringLiteral("B"));
    const ProjectContent::SlideValues &second = content->slides->at(1);
    // A slide without an image element leaves image null, not merely empty.
    EXPECT_TRUE(second.image.isNull());
    ASSERT_EQ(second.values.size(), 1);
    EXPECT_EQ(second.values[0].element, Slide::Text);
    EXPECT_EQ(second.values[0].text, QStringLiteral("hi"));
}

// Holds one refused input: a printable name, the project text and the exact problem text expected.
struct UnreadableCase
{
    const char *name;
    QByteArray text;
    QString problem;
    // Lets googletest print a case by its name instead of its raw bytes.
    friend void PrintTo(const UnreadableCase &c, std::ostream *os) { *os << c.name; }
};

class Unreadable : public ::testing::TestWithParam<UnreadableCase>
{};

TEST_P(Unreadable, NamesTheFirstValueThatCannotBeRead)
{
    const UnreadableCase &c = GetParam();
    QString problem;
    // A failed read gives an empty optional, which converts to false, and fills in problem.
    EXPECT_FALSE(ProjectContentReader::read(tree(c.text), &problem));
    EXPECT_EQ(problem, c.problem);
}

// The cases show the rules for problems. Slides are counted from 1. A colour written with # or
// holding non-hex digits is refused. The first bad value in file order is named, so color3 comes
// before the bad duration. A slides element that a later one replaces is still checked, so its
// empty duration is reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, Unreadable,
    ::testing::Values(
        UnreadableCase{"player colour", "<p><name>a</name><color1>#00ff00</color1></p>",
                       QStringLiteral("the value \"#00ff00\" of color1 is not a colour")},
        UnreadableCase{"text colour on slide 3",
                       "<p><slides><s/><s/><s><textcolor>0xzz0000</textcolor></s></slides></p>",
                       QStringLiteral("slide 3: the value \"0xzz0000\" of textcolor is not a "
                                      "colour")},
        UnreadableCase{"duration", "<p><slides><s><duration>1.5</duration></s></slides></p>",
                       QStringLiteral("slide 1: the value \"1.5\" of duration is not a whole "
                                      "number")},
        UnreadableCase{"the first in the file's order",
                       "<p><color3>x-</color3><slides><s><duration>x</duration></s></slides></p>",
                       QStringLiteral("the value \"x-\" of color3 is not a colour")},
        UnreadableCase{"in a slides element that a later one replaces",
                       "<p><slides><s><duration/></s></slides><slides/></p>",
                       QStringLiteral("slide 1: the value \"\" of duration is not a whole "
                                      "number")}),
    [](const auto &info) { return paramName(info.param.name); });

} // namespace
