/*
 * Turns the kept element tree of a project file into ProjectContent. Each root child whose name is
 * in the root table becomes a RootValue, the children of a slides element become SlideValues, and
 * unknown names are skipped. Only durations and colours are converted here; every other value
 * stays text for the window to apply. Reading stops at the first value that fails to convert. The
 * problem text comes from the innermost failure, and the caller adds the slide number in front.
 * Both name tables are built on first use and shared by every later call.
 */
#include "model/projectcontent.h"

#include "model/numbertext.h"
#include "model/projectfilereader.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace ProjectContentReader {

namespace {

const QHash<QString, ProjectContent::Root> &rootElements()
{
    using R = ProjectContent::Root;
    // The function-local static is built on the first call and reused after that.
    static const QHash<QString, R> names = {
        {u"name"_s, R::ProjectName},
        {u"projectdir"_s, R::ProjectsFolder},
        {u"size"_s, R::Size},
        {u"movieline"_s, R::MovieLine},
        {u"addtosite"_s, R::EnableAddToSite},
        {u"addtositetext"_s, R::AddToSiteText},
        {u"addtositeaffid"_s, R::AddToSiteAffid},
        {u"textad"_s, R::EnableTextAd},
        {u"textadembed"_s, R::EnableTextEmbed},
        {u"textadtext"_s, R::TextAdText},
        {u"textadurl"_s, R::TextAdUrl},
        {u"tellafriend"_s, R::EnableTellAFriend},
        {u"color1"_s, R::PlayerColor1},
        {u"color2"_s, R::PlayerColor2},
        {u"color3"_s, R::PlayerColor3},
        {u"mp31"_s, R::Mp31},
        {u"mp32"_s, R::Mp32},
        {u"quality"_s, R::Quality},
    };
    return names;
}

const QHash<QString, ProjectContent::Slide> &slideElements()
{
    using S = ProjectContent::Slide;
    // "image" is not in this table, because readSlide takes it before the lookup.
    static const QHash<QString, S> names = {
        {u"transition"_s, S::Transition},
        {u"duration"_s, S::Duration},
        {u"text"_s, S::Text},
        {u"texttransition"_s, S::TextTransition},
        {u"textposition"_s, S::Textposition},
        {u"textfont"_s, S::Textfont},
        {u"textstyle"_s, S::Textstyle},
        {u"textcolor"_s, S::Textcolor},
        {u"textsize"_s, S::Textsize},
        {u"transitionspeed"_s, S::Transitionspeed},
        {u"textspeed"_s, S::Textspeed},
    };
    return names;
}

QString unreadable(const ProjectElement &element, const QString &what)
{
    // For example: the value "abc" of duration is not a whole number.
    return u"the value \"%1\" of %2 is not %3"_s.arg(element.value, element.name, what);
}

bool isPlayerColour(ProjectContent::Root element)
{
    using R = ProjectContent::Root;
    return element == R::PlayerColor1 || element == R::PlayerColor2 || element == R::PlayerColor3;
}

// The values of one slide element; none, with the problem, at the first that cannot be read.
std::optional<ProjectContent::SlideValues> readSlide(const ProjectElement &slide, QString *problem)
{
    // image starts null, so a slide with no image element keeps it null, and a later image element
    // replaces an earlier one.
    ProjectContent::SlideValues read;
    for (const ProjectElement &element : slide.children) {
        if (element.name == u"image") {
            read.image = element.value;
            continue;
        }
        const auto known = slideElements().constFind(element.name);
        // Unknown slide children are passed over without a problem.
        if (known == slideElements().constEnd())
            continue;
        // duration stays 0 and colour stays invalid unless this element is the one that fills
        // them.
        ProjectContent::SlideValue value{*known, element.value, 0, QColor()};
        if (*known == ProjectContent::Slide::Duration) {
            // "+5" and "-3" are accepted here; " 5" and "5s" stop the reading.
            const std::optional<qint32> seconds = NumberText::wholeNumber(element.value);
            if (!seconds) {
                *problem = unreadable(element, u"a whole number"_s);
                return std::nullopt;
            }
            value.duration = *seconds;
        } else if (*known == ProjectContent::Slide::Textcolor) {
            // An empty text or "null" gives black, so it never stops the reading.
            const std::optional<QColor> colour = NumberText::colour(element.value);
            if (!colour) {
                *problem = unreadable(element, u"a colour"_s);
                return std::nullopt;
            }
            value.colour = *colour;
        }
        // Repeated elements are all kept in file order; applying them one after another lets the
        // last one win.
        read.values.append(value);
    }
    return read;
}

} // namespace

std::optional<ProjectContent> read(const ProjectElement &root, QString *problem)
{
    // A local target lets every later step write the problem without checking for null.
    QString unused;
    if (!problem)
        problem = &unused;
    ProjectContent content;
    for (const ProjectElement &element : root.children) {
        if (element.name == u"slides") {
            // A later slides element replaces an earlier one.
            QList<ProjectContent::SlideValues> slides;
            for (const ProjectElement &slide : element.children) {
                std::optional<ProjectContent::SlideValues> values = readSlide(slide, problem);
                if (!values) {
                    *problem = u"slide %1: "_s.arg(slides.size() + 1) + *problem;
                    return std::nullopt;
                }
                slides.append(std::move(*values));
            }
            // An empty slides element still sets an empty list, which differs from having no
            // slides element.
            content.slides = std::move(slides);
            continue;
        }
        const auto known = rootElements().constFind(element.name);
        if (known == rootElements().constEnd())
            continue;
        ProjectContent::RootValue value{*known, element.value, QColor()};
        // Only the three player colours are converted; all other root values are kept as text.
        if (isPlayerColour(*known)) {
            const std::optional<QColor> colour = NumberText::colour(element.value);
            if (!colour) {
                *problem = unreadable(element, u"a colour"_s);
                return std::nullopt;
            }
            value.colour = *colour;
        }
        // Duplicate root elements are all appended in order, like the slide values.
        content.values.append(value);
    }
    return content;
}

} // namespace ProjectContentReader
