/*
 * Builds the three XML texts of a build as single strings: config.xml with the slides' settings,
 * export.xml for the slide movie and player.xml for the player movie. Each one appends fixed
 * markup and filled templates. Every snapshot value is escaped before TextForms::populate puts it
 * into a template: element text through line, attribute values through XmlText::escapeAttribute.
 * The functions share only the constant templates below, and they may be called in any order.
 */
#include "build/moviedescriptions.h"

#include "model/projectsnapshot.h"
#include "model/textforms.h"
#include "model/xmltext.h"
#include "platform/fontsfolder.h"

namespace MovieDescriptions {

namespace {

// The {n} placeholders are filled from the QVariantList handed to TextForms::populate, in list
// order, so {0} is the id and {1} the imported path.
const QString mp3Template = QStringLiteral("<sound id=\"{0}\" import=\"{1}\"/>\n");
const QString clipTemplate = QStringLiteral("<clip id=\"{0}\" import=\"{1}\"/>\n");
// The fonts folder is the platform's; it stands where the import names the folder.
const QString fontTemplate =
    QStringLiteral("<font id=\"{0}\" import=\"{1}/{2}\" glyphs=\"{3}\"/>\n");
const QString transitionTemplate = QStringLiteral("<transition>{0}</transition>");
const QString durationTemplate = QStringLiteral("<duration>{0}</duration>");
const QString textTemplate = QStringLiteral("<text>{0}</text>");
const QString texttransitionTemplate = QStringLiteral("<texttransition>{0}</texttransition>");
const QString textpositionTemplate = QStringLiteral("<textposition>{0}</textposition>");
const QString textfontTemplate = QStringLiteral("<textfont>{0}</textfont>");
const QString textstyleTemplate = QStringLiteral("<textstyle>{0}</textstyle>");
const QString textcolorTemplate = QStringLiteral("<textcolor>{0}</textcolor>");
const QString textsizeTemplate = QStringLiteral("<textsize>{0}</textsize>");
const QString transitionspeedTemplate = QStringLiteral("<transitionspeed>{0}</transitionspeed>");
const QString textspeedTemplate = QStringLiteral("<textspeed>{0}</textspeed>");

// Only plain spaces go, so "Times New Roman" becomes "TimesNewRoman". configXml and exportXml both
// use this, so the font a slide names in config.xml matches the font id declared in export.xml.
QString withoutSpaces(QString name)
{
    return name.remove(u' ');
}

// Gives one element per line. The value is escaped as element text, not as an attribute, because
// these templates put it between tags.
QString line(const QString &tmpl, const QString &value)
{
    return TextForms::populate(tmpl, XmlText::escape(value)) + u'\n';
}

} // namespace

// The declaration says utf-8, which matches the Charsets::toUtf8 encoding that writeConfiguration
// applies. Slides appear in snapshot order, one slide element each, and the picture is left out.
QString configXml(const ProjectSnapshot &snapshot)
{
    QString text =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n<slides>\n");
    for (const SlideEntry &entry : snapshot.slides) {
        const Slide &slide = entry.slide;
        text += u"<slide>\n";
        text += line(transitionTemplate, slide.transition);
        text += line(durationTemplate, slide.duration);
        text += line(textTemplate, slide.text);
        text += line(texttransitionTemplate, slide.texttransition);
        text += line(textpositionTemplate, slide.textposition);
        text += line(textfontTemplate, withoutSpaces(slide.textfont));
        text += line(textstyleTemplate, slide.textstyle);
        text += line(textcolorTemplate, slide.textcolor);
        text += line(textsizeTemplate, slide.textsize);
        text += line(transitionspeedTemplate, slide.transitionspeed);
        text += line(textspeedTemplate, slide.textspeed);
        text += u"</slide>\n";
    }
    text += u"</slides>\n";
    return text;
}

// The declaration says iso-8859-1, which matches the Latin-1 text that writeDescription writes.
// The movie takes the project's own frame rate.
QString exportXml(const ProjectSnapshot &snapshot, const QStringList &copyPaths)
{
    QString text =
        u"<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>\n<movie width=\"" +
        QString::number(snapshot.movieWidth) + u"\" height=\"" +
        QString::number(snapshot.movieHeight) + u"\" framerate=\"" +
        QString::number(snapshot.frameRate) + u"\">\n" + u"<clip import=\"classes.swf\" />" +
        u"<background color=\"" +
        XmlText::escapeAttribute(TextForms::getColor(snapshot.skinConfig.getMovieBgColor())) +
        u"\"/>\n" + u"<!-- first frame -->\n" + u"<frame>\n" +
        u"<!-- add some assets to the library -->\n" + u"<library>";
    // Ids count from 1: copyPaths[0] becomes "picture1" and copyPaths[2] becomes "picture3". Every
    // path gets a clip, whether or not its copy was written.
    for (qsizetype i = 0; i < copyPaths.size(); ++i) {
        text += TextForms::populate(clipTemplate,
                                    QVariantList{QString(u"picture" + QString::number(i + 1)),
                                                 XmlText::escapeAttribute(copyPaths.at(i))});
    }
    text += u"<clip id=\"Application\" class=\"Application\" /></library>\n";
    const QString fontsFolder = XmlText::escapeAttribute(FontsFolder::importPath());
    // Each slide adds one font element, even when two slides share a font. The import joins the
    // escaped fonts folder and the slide's textfontpath with "/". The glyphs attribute carries the
    // slide's own text.
    for (const SlideEntry &entry : snapshot.slides) {
        text += TextForms::populate(
            fontTemplate,
            QVariantList{XmlText::escapeAttribute(withoutSpaces(entry.slide.textfont)), fontsFolder,
                         XmlText::escapeAttribute(entry.textfontpath),
                         XmlText::escapeAttribute(entry.slide.text)});
    }
    text += u"<place id=\"Application\" name=\"app\" x=\"0\" y=\"0\" depth=\"1000\" /></frame>\n"
            u"</movie>";
    return text;
}

// Unlike export.xml, the frame rate is fixed at 30. The height adds 50 to the movie's, so a 640 x
// 480 movie gives a 640 x 530 player.
QString playerXml(const ProjectSnapshot &snapshot)
{
    const QString none = QStringLiteral("none");
    QString text =
        u"<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?><movie width=\"" +
        QString::number(snapshot.movieWidth) + u"\" height=\"" +
        QString::number(snapshot.movieHeight + 50) + u"\" framerate=\"30\">" +
        u"<clip import=\"player.swf\" /><background color=\"" +
        XmlText::escapeAttribute(TextForms::getColor(snapshot.skinConfig.getMovieBgColor())) +
        u"\"/>" + u"<!-- first frame -->" + u"<frame>" +
        u"<!-- add some assets to the library -->" + u"<library>";
    // A music path equal to the literal "none" means no track, so it writes no sound element; any
    // other value, even an empty one, is imported.
    if (snapshot.mp3Path1 != none) {
        text += TextForms::populate(
            mp3Template,
            QVariantList{QStringLiteral("bgsound"), XmlText::escapeAttribute(snapshot.mp3Path1)});
    }
    if (snapshot.mp3Path2 != none) {
        text += TextForms::populate(
            mp3Template,
            QVariantList{QStringLiteral("voiceover"), XmlText::escapeAttribute(snapshot.mp3Path2)});
    }
    text += u"<clip id=\"Player\" class=\"Player\" />";
    // Only in movie mode. The video display keeps the movie's own W x H, without the extra 50.
    if (snapshot.alreadyHaveMovieLine) {
        text += u"<clip id=\"VideoDisplay\"><frame><video id=\"vid\" width=\"" +
                QString::number(snapshot.movieWidth) + u"\" height=\"" +
                QString::number(snapshot.movieHeight) +
                u"\" smoothing=\"3\" /><place id=\"vid\" name=\"vid\" /></frame></clip>";
    }
    text += u"</library><place id=\"Player\" name=\"app\" x=\"0\" y=\"0\" depth=\"10000\" />"
            u"</frame></movie>";
    return text;
}

} // namespace MovieDescriptions
