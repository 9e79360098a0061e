/*
 * Checks the text BRMProject::generateProject produces: element order, the escaping of &, < and >,
 * the CDATA splitting of the add-to-site text, and the rendering of unset values and slides. The
 * project-wide values come in two ways. Six go through the constructor and render as given. The
 * rest go through setters, and any left unset renders as "null". setSlides supplies the slide
 * list, and the last test checks that it copies and replaces that list.
 */
#include "model/brmproject.h"
#include "qstringprinter.h"

#include <gtest/gtest.h>

namespace {

// The tests read only the slide, so both strings of the entry stay empty.
SlideEntry entry(const Slide &slide)
{
    return SlideEntry{slide, QString(), QString()};
}

// Only the six constructor values are empty; every setter value still renders as "null" until it
// is set.
BRMProject emptyProject()
{
    const QString empty = QStringLiteral("");
    return BRMProject(empty, empty, empty, empty, empty, empty);
}

// A project whose values hold everything the escaping has to deal with.
BRMProject trickyProject()
{
    // Values with &, <, >, quotes, a non-ASCII letter, "]]>", a newline and a tab. The expected
    // text shows that only &, < and > are escaped, while quotes and apostrophes stay as written.
    BRMProject project(QStringLiteral("Demo & <Co>"), QStringLiteral("/home/ann/Vid\u00e9os"),
                       QStringLiteral("425x350"), QStringLiteral("/music/it's \"a\".mp3"),
                       QStringLiteral("none"), QStringLiteral("High"));
    project.setProjectMovieLine(QStringLiteral("none"));
    project.setProjectAddToSiteEnable(QStringLiteral("yes"));
    // Holds "]]>", which would end a CDATA section early, so the rendering has to split it.
    project.setProjectAddToSite(QStringLiteral("Put <b>this</b> & that\nsecond line ]]> end"));
    project.setProjectAddToSiteAffid(QStringLiteral("aff&id"));
    project.setProjectTextAdEnable(QStringLiteral("no"));
    project.setProjectTextAdEmbed(QStringLiteral("false"));
    project.setProjectTextAdAdText(QStringLiteral("Buy \"now\" > later"));
    project.setProjectTextAdUrl(QStringLiteral("http://shop.example/?a=1&b=2"));
    project.setProjectTellAFriendEnable(QStringLiteral("yes"));
    project.setProjectPlayerColor1(QStringLiteral("000000"));
    project.setProjectPlayerColor2(QStringLiteral("ffffff"));
    project.setProjectPlayerColor3(QStringLiteral("0080ff"));

    Slide first;
    first.image = QStringLiteral("/pics/a&b.jpg");
    first.transition = QStringLiteral("Zoom In");
    first.duration = QStringLiteral("5");
    // The newline and tab come out unchanged inside <text>, and "{1}" is copied literally, not
    // treated as a placeholder.
    first.text = QStringLiteral("Line 1\n\tTabbed <x> & 'q' \"dq\" \u00fcber {1}");
    first.texttransition = QStringLiteral("Typewriter");
    first.textposition = QStringLiteral("Top");
    first.textfont = QStringLiteral("DejaVuSans-Bold");
    first.textstyle = QStringLiteral("Bold + Italic");
    first.textcolor = QStringLiteral("0xff0000");
    first.textsize = QStringLiteral("30");
    first.textspeed = QStringLiteral("Slow");
    first.transitionspeed = QStringLiteral("Fast");

    Slide second;
    second.image = QStringLiteral("/pics/b.png");
    second.transition = QStringLiteral("Fade");
    second.duration = QStringLiteral("12");
    second.text = QStringLiteral("");
    second.texttransition = QStringLiteral("None");
    second.textposition = QStringLiteral("Bottom");
    second.textfont = QStringLiteral("Serif");
    second.textstyle = QStringLiteral("Normal");
    second.textcolor = QStringLiteral("0x0a0b0c");
    second.textsize = QStringLiteral("8");
    second.textspeed = QStringLiteral("Very Fast");
    second.transitionspeed = QStringLiteral("Very Slow");

    // Slides render in list order, after every project-wide value.
    project.setSlides({entry(first), entry(second)});
    return project;
}

} // namespace

// The slide element order is fixed by the renderer, not by the setting order: duration comes
// before transition, and transitionspeed before textspeed.
TEST(BRMProject, RendersTheProjectFileWithEscapedValuesAndSlides)
{
    // Written by hand from the line table: one element per line, slides last, the
    // add-to-site text split where it holds "]]>", no line break at the end.
    const QString expected = QString::fromUtf8(R"(<project>
<name>Demo &amp; &lt;Co&gt;</name>
<projectdir>/home/ann/Vidéos</projectdir>
<size>425x350</size>
<mp31>/music/it's "a".mp3</mp31>
<mp32>none</mp32>
<quality>High</quality>
<movieline>none</movieline>
<addtosite>yes</addtosite>
<addtositetext><![CDATA[Put <b>this</b> & that
second line ]]]]><![CDATA[> end]]></addtositetext>
<addtositeaffid>aff&amp;id</addtositeaffid>
<textad>no</textad>
<textadembed>false</textadembed>
<textadtext>Buy "now" &gt; later</textadtext>
<textadurl>http://shop.example/?a=1&amp;b=2</textadurl>
<tellafriend>yes</tellafriend>
<color1>000000</color1>
<color2>ffffff</color2>
<color3>0080ff</color3>
<slides>
<slide>
<image>/pics/a&amp;b.jpg</image>
<duration>5</duration>
<transition>Zoom In</transition>
<text>Line 1
)"
                                               "\t"
                                               R"(Tabbed &lt;x&gt; &amp; 'q' "dq" über {1}</text>
<texttransition>Typewriter</texttransition>
<textposition>Top</textposition>
<textfont>DejaVuSans-Bold</textfont>
<textstyle>Bold + Italic</textstyle>
<textcolor>0xff0000</textcolor>
<textsize>30</textsize>
<transitionspeed>Fast</transitionspeed>
<textspeed>Slow</textspeed>
</slide>
<slide>
<image>/pics/b.png</image>
<duration>12</duration>
<transition>Fade</transition>
<text></text>
<texttransition>None</texttransition>
<textposition>Bottom</textposition>
<textfont>Serif</textfont>
<textstyle>Normal</textstyle>
<textcolor>0x0a0b0c</textcolor>
<textsize>8</textsize>
<transitionspeed>Very Slow</transitionspeed>
<textspeed>Very Fast</textspeed>
</slide>
</slides>
</project>)");

    const BRMProject project = trickyProject();
    // The comparison is exact, so a trailing newline or a reordered element fails it.
    EXPECT_EQ(project.generateProject(), expected);
    // Rendering changes nothing: a second call gives the same text.
    EXPECT_EQ(project.generateProject(), expected);
}

// An empty add-to-site text still gets a CDATA section, <![CDATA[]]>, and an empty slide list
// leaves <slides> and </slides> on consecutive lines.
TEST(BRMProject, ProjectWithoutSlidesHasSlidesTagsOnConsecutiveLines)
{
    BRMProject project(QStringLiteral("p"), QStringLiteral("d"), QStringLiteral("320x240"),
                       QStringLiteral("none"), QStringLiteral("none"), QStringLiteral("Low"));
    project.setProjectMovieLine(QStringLiteral("/v/clip.flv"));
    project.setProjectAddToSiteEnable(QStringLiteral("no"));
    project.setProjectAddToSite(QStringLiteral(""));
    project.setProjectAddToSiteAffid(QStringLiteral("none"));
    project.setProjectTextAdEnable(QStringLiteral("no"));
    project.setProjectTextAdEmbed(QStringLiteral("true"));
    project.setProjectTextAdAdText(QStringLiteral("[Enter text here]"));
    project.setProjectTextAdUrl(QStringLiteral("[Enter url here]"));
    project.setProjectTellAFriendEnable(QStringLiteral("no"));
    project.setProjectPlayerColor1(QStringLiteral("000000"));
    project.setProjectPlayerColor2(QStringLiteral("ffffff"));
    project.setProjectPlayerColor3(QStringLiteral("000000"));

    const QString expected = QStringLiteral(R"(<project>
<name>p</name>
<projectdir>d</projectdir>
<size>320x240</size>
<mp31>none</mp31>
<mp32>none</mp32>
<quality>Low</quality>
<movieline>/v/clip.flv</movieline>
<addtosite>no</addtosite>
<addtositetext><![CDATA[]]></addtositetext>
<addtositeaffid>none</addtositeaffid>
<textad>no</textad>
<textadembed>true</textadembed>
<textadtext>[Enter text here]</textadtext>
<textadurl>[Enter url here]</textadurl>
<tellafriend>no</tellafriend>
<color1>000000</color1>
<color2>ffffff</color2>
<color3>000000</color3>
<slides>
</slides>
</project>)");
    EXPECT_EQ(project.generateProject(), expected);
}

// Empty constructor values render as empty elements, while unset setter values render as "null".
// The add-to-site "null" is wrapped in CDATA like any other text.
TEST(BRMProject, FreshProjectRendersUnsetValuesAsNull)
{
    const BRMProject project(QStringLiteral(""), QStringLiteral(""), QStringLiteral(""),
                             QStringLiteral(""), QStringLiteral(""), QStringLiteral(""));
    const QString expected = QStringLiteral(R"(<project>
<name></name>
<projectdir></projectdir>
<size></size>
<mp31></mp31>
<mp32></mp32>
<quality></quality>
<movieline>null</movieline>
<addtosite>null</addtosite>
<addtositetext><![CDATA[null]]></addtositetext>
<addtositeaffid>null</addtositeaffid>
<textad>null</textad>
<textadembed>null</textadembed>
<textadtext>null</textadtext>
<textadurl>null</textadurl>
<tellafriend>null</tellafriend>
<color1>null</color1>
<color2>null</color2>
<color3>null</color3>
<slides>
</slides>
</project>)");
    EXPECT_EQ(project.generateProject(), expected);
}

// Each "]]>" becomes "]]]]><![CDATA[>". For "]]>a]]]]>>]]" that happens twice, once at the start
// and once inside "]]]]>>". The trailing "]]" stays and is followed by the section's closing
// "]]>".
TEST(BRMProject, AddToSiteTextSplitsEverySectionEnd)
{
    BRMProject project = emptyProject();
    project.setProjectAddToSite(QStringLiteral("]]>a]]]]>>]]"));
    const QString text = project.generateProject();
    EXPECT_TRUE(text.contains(QStringLiteral(
        "<addtositetext><![CDATA[]]]]><![CDATA[>a]]]]]]><![CDATA[>>]]]]></addtositetext>\n")))
        << text.toStdString();
}

// setSlides stores copies and replaces rather than appends. A later change to the caller's list
// does not reach the project, and an empty list empties it.
TEST(BRMProject, SetSlidesReplacesTheListWithCopies)
{
    BRMProject project = emptyProject();
    EXPECT_TRUE(project.slideList().isEmpty());

    Slide a;
    a.text = QStringLiteral("a");
    Slide b;
    b.text = QStringLiteral("b");
    QList<SlideEntry> entries{entry(a), entry(b)};
    project.setSlides(entries);
    entries[0].slide.text = QStringLiteral("changed later");
    ASSERT_EQ(project.slideList().size(), 2);
    EXPECT_EQ(project.slideList()[0].text, QStringLiteral("a"));
    EXPECT_EQ(project.slideList()[1].text, QStringLiteral("b"));

    project.setSlides({entry(b)});
    ASSERT_EQ(project.slideList().size(), 1);
    EXPECT_EQ(project.slideList()[0].text, QStringLiteral("b"));

    project.setSlides({});
    EXPECT_TRUE(project.slideList().isEmpty());
    // After the list is emptied, the rendering shows the empty slides block again.
    EXPECT_TRUE(project.generateProject().contains(QStringLiteral("\n<slides>\n</slides>\n")));
}
