/*
 * Renders a BRMProject as project-file text by filling positional element templates. Each value is
 * XML-escaped and placed in its one-placeholder template, except the add-to-site text, which goes
 * into a CDATA section. generateProject builds the nineteen root pieces in the order of
 * projectTemplate's placeholders {0} to {18}. The slides piece is built by getSlides, which
 * renders every stored Slide through the slide template and joins the results. setSlides is the
 * only method that changes the slide list, and rendering reads the fields without changing them.
 */
#include "model/brmproject.h"

#include "model/textforms.h"
#include "model/xmltext.h"

#include <QVariant>

namespace {

// The element templates of the project file; "{N}" is filled by TextForms::populate.
const QString projectTemplate = QStringLiteral(
    "<project>\n{0}\n{1}\n{2}\n{3}\n{4}\n{5}\n{6}\n{7}\n{8}\n{9}\n{10}\n{11}\n{12}\n{13}\n{14}\n"
    "{15}\n{16}\n{17}\n{18}\n</project>");
// Each single-value template has one placeholder {0}, which one of the element helpers below
// fills.
const QString projectNameTemplate = QStringLiteral("<name>{0}</name>");
const QString projectDirTemplate = QStringLiteral("<projectdir>{0}</projectdir>");
const QString projectSizeTemplate = QStringLiteral("<size>{0}</size>");
const QString projectMp31Template = QStringLiteral("<mp31>{0}</mp31>");
const QString projectMp32Template = QStringLiteral("<mp32>{0}</mp32>");
const QString projectQualityTemplate = QStringLiteral("<quality>{0}</quality>");
// No newline follows {0}, because each rendered slide already ends in one; with no slides the
// result is "<slides>\n</slides>".
const QString projectSlidesTemplate = QStringLiteral("<slides>\n{0}</slides>");
// Twelve placeholders, one for each slide value, filled in the order getSlides lists them.
const QString projectSlideTemplate = QStringLiteral(
    "<slide>\n{0}\n{1}\n{2}\n{3}\n{4}\n{5}\n{6}\n{7}\n{8}\n{9}\n{10}\n{11}\n</slide>\n");
const QString projectSlideImageTemplate = QStringLiteral("<image>{0}</image>");
const QString projectSlideTransitionTemplate = QStringLiteral("<transition>{0}</transition>");
const QString projectSlideDurationTemplate = QStringLiteral("<duration>{0}</duration>");
const QString projectSlideTextTemplate = QStringLiteral("<text>{0}</text>");
const QString projectSlideTexttransitionTemplate =
    QStringLiteral("<texttransition>{0}</texttransition>");
const QString projectSlideTextpositionTemplate = QStringLiteral("<textposition>{0}</textposition>");
const QString projectSlideTextfontTemplate = QStringLiteral("<textfont>{0}</textfont>");
const QString projectSlideTextstyleTemplate = QStringLiteral("<textstyle>{0}</textstyle>");
const QString projectSlideTextcolorTemplate = QStringLiteral("<textcolor>{0}</textcolor>");
const QString projectSlideTextsizeTemplate = QStringLiteral("<textsize>{0}</textsize>");
const QString projectSlideTransitionspeedTemplate =
    QStringLiteral("<transitionspeed>{0}</transitionspeed>");
const QString projectSlideTextspeedTemplate = QStringLiteral("<textspeed>{0}</textspeed>");
const QString projectMovieLineTemplate = QStringLiteral("<movieline>{0}</movieline>");
const QString projectAddToSiteEnableTemplate = QStringLiteral("<addtosite>{0}</addtosite>");
// The only template whose value is wrapped in CDATA, so it is filled by cdataElement and never by
// element.
const QString projectAddToSiteTemplate =
    QStringLiteral("<addtositetext><![CDATA[{0}]]></addtositetext>");
const QString projectAddToSiteAffidTemplate =
    QStringLiteral("<addtositeaffid>{0}</addtositeaffid>");
const QString projectTextAdEnableTemplate = QStringLiteral("<textad>{0}</textad>");
const QString projectTextAdEmbedTemplate = QStringLiteral("<textadembed>{0}</textadembed>");
const QString projectTextAdAdTextTemplate = QStringLiteral("<textadtext>{0}</textadtext>");
const QString projectTextAdUrlTemplate = QStringLiteral("<textadurl>{0}</textadurl>");
const QString projectTellAFriendEnableTemplate = QStringLiteral("<tellafriend>{0}</tellafriend>");
const QString projectPlayerColor1Template = QStringLiteral("<color1>{0}</color1>");
const QString projectPlayerColor2Template = QStringLiteral("<color2>{0}</color2>");
const QString projectPlayerColor3Template = QStringLiteral("<color3>{0}</color3>");

// An element with its value escaped for XML character data.
QString element(const QString &tmpl, const QString &value)
{
    // Only "&", "<" and ">" are escaped, so quotes and apostrophes reach the file unchanged.
    return TextForms::populate(tmpl, XmlText::escape(value));
}

// An unset value renders as "null".
QString element(const QString &tmpl, const std::optional<QString> &value)
{
    // An unset value is passed on as an empty QVariant rather than an empty string, so an unset
    // value stays distinct from a value set to "".
    return TextForms::populate(tmpl, value ? QVariant(XmlText::escape(*value)) : QVariant());
}

// The value goes into a CDATA section unescaped (only characters XML does not allow are left
// out); a "]]>" inside it would end the section, so it is split over two sections: "]]" ends
// the first, ">" starts the second.
QString cdataElement(const QString &tmpl, const std::optional<QString> &value)
{
    // Unset gives the same "null" rendering as the other optional fields, here inside the CDATA
    // brackets.
    if (!value)
        return TextForms::populate(tmpl, QVariant());
    QString text = XmlText::withoutForbidden(*value);
    // Example: "a]]>b" becomes "a]]]]><![CDATA[>b", which, inside the template's own brackets,
    // reads as the sections "a]]" and ">b" and joins back to the original text.
    text.replace(QStringLiteral("]]>"), QStringLiteral("]]]]><![CDATA[>"));
    // A set but empty value gives an empty section, not "null".
    return TextForms::populate(tmpl, text);
}

} // namespace

BRMProject::BRMProject(const QString &name, const QString &dir, const QString &size,
                       const QString &mp31, const QString &mp32, const QString &quality)
    : projectName(name), projectDir(dir), projectSize(size), projectMp31(mp31), projectMp32(mp32),
      projectQuality(quality)
{}

void BRMProject::setSlides(const QList<SlideEntry> &entries)
{
    // The old slides are dropped even when entries is empty, which leaves the project with no
    // slides.
    slides.clear();
    // Reserving once avoids growing the list step by step; each append copies only the entry's
    // Slide, so other parts of the entry are not kept.
    slides.reserve(entries.size());
    for (const SlideEntry &entry : entries)
        slides.append(entry.slide);
}

QString BRMProject::generateProject() const
{
    // The position in this list is the placeholder number: the project name is {0}, the movie line
    // {6}, and the slides element, always last, is {18}.
    const QVariantList arguments{
        element(projectNameTemplate, projectName),
        element(projectDirTemplate, projectDir),
        element(projectSizeTemplate, projectSize),
        element(projectMp31Template, projectMp31),
        element(projectMp32Template, projectMp32),
        element(projectQualityTemplate, projectQuality),
        element(projectMovieLineTemplate, projectMovieLine),
        element(projectAddToSiteEnableTemplate, projectAddToSiteEnable),
        cdataElement(projectAddToSiteTemplate, projectAddToSite),
        element(projectAddToSiteAffidTemplate, projectAddToSiteAffid),
        element(projectTextAdEnableTemplate, projectTextAdEnable),
        element(projectTextAdEmbedTemplate, projectTextAdEmbed),
        element(projectTextAdAdTextTemplate, projectTextAdAdText),
        element(projectTextAdUrlTemplate, projectTextAdUrl),
        element(projectTellAFriendEnableTemplate, projectTellAFriendEnable),
        element(projectPlayerColor1Template, projectPlayerColor1),
        element(projectPlayerColor2Template, projectPlayerColor2),
        element(projectPlayerColor3Template, projectPlayerColor3),
        TextForms::populate(projectSlidesTemplate, getSlides()),
    };
    // The result depends only on the fields and the stored slides; calling it twice without a
    // setter in between gives the same text.
    return TextForms::populate(projectTemplate, arguments);
}

QString BRMProject::getSlides() const
{
    // An empty slide list gives an empty string, so the slides element holds only its line break.
    QString text;
    for (const Slide &slide : slides) {
        // The file's element order differs from the field order of Slide: duration comes
        // before transition, transitionspeed before textspeed.
        const QVariantList arguments{
            element(projectSlideImageTemplate, slide.image),
            element(projectSlideDurationTemplate, slide.duration),
            element(projectSlideTransitionTemplate, slide.transition),
            element(projectSlideTextTemplate, slide.text),
            element(projectSlideTexttransitionTemplate, slide.texttransition),
            element(projectSlideTextpositionTemplate, slide.textposition),
            element(projectSlideTextfontTemplate, slide.textfont),
            element(projectSlideTextstyleTemplate, slide.textstyle),
            element(projectSlideTextcolorTemplate, slide.textcolor),
            element(projectSlideTextsizeTemplate, slide.textsize),
            element(projectSlideTransitionspeedTemplate, slide.transitionspeed),
            element(projectSlideTextspeedTemplate, slide.textspeed),
        };
        // Each rendered slide ends in a newline, so plain appending puts the slides one after
        // another in list order.
        text += TextForms::populate(projectSlideTemplate, arguments);
    }
    return text;
}
