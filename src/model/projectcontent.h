#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

struct ProjectElement;

// The values of a project file, read from its element tree and checked, for the window to
// apply through its setters. They keep the file's order, because the window applies them one
// after the other: a later element of a name overrides an earlier one, and a choice that
// names no item keeps the one chosen before.
struct ProjectContent
{
    // The elements of the root that carry a value, each named after the setter it goes to.
    enum class Root
    {
        ProjectName,       // name
        ProjectsFolder,    // projectdir
        Size,              // size
        MovieLine,         // movieline
        EnableAddToSite,   // addtosite
        AddToSiteText,     // addtositetext
        AddToSiteAffid,    // addtositeaffid
        EnableTextAd,      // textad
        EnableTextEmbed,   // textadembed
        TextAdText,        // textadtext
        TextAdUrl,         // textadurl
        EnableTellAFriend, // tellafriend
        PlayerColor1,      // color1
        PlayerColor2,      // color2
        PlayerColor3,      // color3
        Mp31,              // mp31
        Mp32,              // mp32
        Quality,           // quality
    };
    struct RootValue
    {
        Root element;
        QString text;  // the element's text as the reader gives it
        QColor colour; // the player colours' value
    };

    // The elements of a slide that go to the card's setters; the picture stands apart.
    enum class Slide
    {
        Transition,      // transition
        Duration,        // duration
        Text,            // text
        TextTransition,  // texttransition
        Textposition,    // textposition
        Textfont,        // textfont
        Textstyle,       // textstyle
        Textcolor,       // textcolor
        Textsize,        // textsize
        Transitionspeed, // transitionspeed
        Textspeed,       // textspeed
    };
    struct SlideValue
    {
        Slide element;
        QString text;
        qint32 duration = 0; // the duration's value
        QColor colour;       // the text colour's value
    };
    struct SlideValues
    {
        QString image; // the last image element's text; null when the slide names no picture
        QList<SlideValue> values;
    };

    QList<RootValue> values;
    // Every child of the last slides element is a slide, whatever its name; none when the
    // file has no slides element.
    std::optional<QList<SlideValues>> slides;
};

namespace ProjectContentReader {

// Reads every value of the root's children; names it does not know are passed over. The
// first value that cannot be read, in the file's order, stops it: none then, and problem
// names that value ("slide 3: the value \"#00ff00\" of textcolor is not a colour"), when
// given.
std::optional<ProjectContent> read(const ProjectElement &root, QString *problem);

} // namespace ProjectContentReader
