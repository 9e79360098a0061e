/*
 * Finds the first value of a snapshot that a project file cannot hold and describes it for the
 * user. problem checks the project name first through ProjectName::problem. It then gathers
 * labelled values in a fixed order: the general ones first, then each slide's twelve values and
 * its font file. It reports the first forbidden character it meets, giving the character's code
 * and an excerpt built by shown.
 */
#include "model/projectvalues.h"

#include "model/projectname.h"
#include "model/projectsnapshot.h"
#include "model/xmltext.h"

#include <QList>
#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace ProjectValues {

namespace {

// Characters shown on either side of the first one that cannot be written: a value may be
// a text of many pages.
constexpr qsizetype shownAround = 60;

QString codeOf(char16_t c)
{
    // Gives at least four upper-case hex digits, so 0x1 gives "U+0001". It takes one UTF-16 unit,
    // so an unpaired surrogate shows as its own code.
    return u"U+"_s + QString::number(uint(c), 16).toUpper().rightJustified(4, u'0');
}

// The value around position at, each character that cannot be written shown as "[U+0001]".
QString shown(const QString &value, qsizetype at)
{
    // The window covers up to 60 characters before at, the character itself and 60 after, clipped
    // to the value. For example, at 100 in a 1000-character value gives 40 to 161, with "..." at
    // both ends.
    const qsizetype from = std::max<qsizetype>(0, at - shownAround);
    const qsizetype to = std::min(value.size(), at + 1 + shownAround);
    QString text = from > 0 ? u"..."_s : QString();
    QStringView rest = QStringView(value).mid(from, to - from);
    // Each pass marks the next forbidden character in what is left of the window, so every
    // forbidden character in the excerpt is shown as a code, not only the first.
    for (qsizetype next = XmlText::firstForbidden(rest); next >= 0;
         next = XmlText::firstForbidden(rest)) {
        text += rest.left(next) + u'[' + codeOf(rest.at(next).unicode()) + u']';
        rest = rest.mid(next + 1);
    }
    text += rest;
    return to < value.size() ? text + u"..."_s : text;
}

// The slide's values as a message names them.
const std::pair<const char16_t *, QString Slide::*> slideFields[] = {
    {u"picture", &Slide::image},
    {u"transition", &Slide::transition},
    {u"duration", &Slide::duration},
    {u"text", &Slide::text},
    {u"text effect", &Slide::texttransition},
    {u"text position", &Slide::textposition},
    {u"font", &Slide::textfont},
    {u"text style", &Slide::textstyle},
    {u"text colour", &Slide::textcolor},
    {u"text size", &Slide::textsize},
    {u"text speed", &Slide::textspeed},
    {u"transition speed", &Slide::transitionspeed},
};

} // namespace

std::optional<QString> problem(const ProjectSnapshot &snapshot)
{
    if (std::optional<QString> nameProblem =
            ProjectName::problem(snapshot.projectName, snapshot.projectsFolder))
        return nameProblem;
    QList<std::pair<QString, QString>> fields = {
        {u"The projects folder"_s, snapshot.projectsFolder},
        {u"The size"_s, snapshot.sizeText},
        {u"The quality"_s, snapshot.qualityText},
        {u"Music line 1"_s, snapshot.mp3Path1},
        {u"Music line 2"_s, snapshot.mp3Path2},
        {u"The movie line"_s, snapshot.movieLine},
        {u"The text of the text ad"_s, snapshot.textAdConfig.getText()},
        {u"The address of the text ad"_s, snapshot.textAdConfig.getUrl()},
        {u"The add-to-site text"_s, snapshot.addToSiteConfig.getText()},
        {u"The affiliate id"_s, snapshot.addToSiteConfig.getDefaultAffiliateID()},
    };
    for (qsizetype i = 0; i < snapshot.slides.size(); ++i) {
        const SlideEntry &entry = snapshot.slides.at(i);
        // Slides are numbered from 1 in the message.
        const QString of = u" of slide "_s + QString::number(i + 1);
        for (const auto &[word, member] : slideFields)
            fields.append({u"The "_s + QString::fromUtf16(word) + of, entry.slide.*member});
        fields.append({u"The font file"_s + of, entry.textfontpath});
    }
    // Fields are checked in the order they were added, so the message names the earliest one. The
    // projects folder is checked here for characters because the name check used it only to ask
    // for the length limit.
    for (const auto &[what, value] : std::as_const(fields)) {
        const qsizetype at = XmlText::firstForbidden(value);
        if (at >= 0)
            return u"%1 holds the character %2, which a project file cannot hold: \"%3\""_s.arg(
                what, codeOf(value.at(at).unicode()), shown(value, at));
    }
    return std::nullopt;
}

} // namespace ProjectValues
