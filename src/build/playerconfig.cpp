/*
 * Builds the text of playerConfig.xml from a project snapshot. The three skin colours go in as "#"
 * plus their colour text, the four player switches as "yes" or "no", and the text ad and affiliate
 * values are XML-escaped. The total time is computed from the snapshot's slides.
 */
#include "build/playerconfig.h"

#include "model/projectsnapshot.h"
#include "model/textforms.h"
#include "model/xmltext.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace PlayerConfig {

namespace {

QString yesNo(bool value)
{
    return value ? u"yes"_s : u"no"_s;
}

} // namespace

QString text(const ProjectSnapshot &snapshot)
{
    // TextForms::getTotalTime takes plain Slide values, so the slide of each SlideEntry is copied
    // out first, in the snapshot's order.
    QList<Slide> slides;
    slides.reserve(snapshot.slides.size());
    for (const SlideEntry &entry : snapshot.slides)
        slides.append(entry.slide);

    const SkinConfig &skin = snapshot.skinConfig;
    const TextAdConfig &textAd = snapshot.textAdConfig;
    const QStringList lines = {
        u"<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>"_s,
        u"<player>"_s,
        u"<color1>#"_s + TextForms::getColor(skin.getMovieBgColor()) + u"</color1>"_s,
        u"<color2>#"_s + TextForms::getColor(skin.getBgColor()) + u"</color2>"_s,
        u"<color3>#"_s + TextForms::getColor(skin.getFgColor()) + u"</color3>"_s,
        u"<readymovieline>"_s + yesNo(snapshot.alreadyHaveMovieLine) + u"</readymovieline>"_s,
        u"<tellafriend>"_s + yesNo(snapshot.playerCanTellAFriend) + u"</tellafriend>"_s,
        u"<addtosite>"_s + yesNo(snapshot.playerCanBeAddedToSite) + u"</addtosite>"_s,
        u"<textad>"_s + yesNo(snapshot.playerCanShowTextAd) + u"</textad>"_s,
        u"<textadtext>"_s + XmlText::escape(textAd.getText()) + u"</textadtext>"_s,
        u"<textadurl>"_s + XmlText::escape(textAd.getUrl()) + u"</textadurl>"_s,
        u"<addtositeaffid>"_s + XmlText::escape(snapshot.addToSiteConfig.getDefaultAffiliateID()) +
            u"</addtositeaffid>"_s,
        u"<totaltime>"_s + QString::number(TextForms::getTotalTime(slides)) + u"</totaltime>"_s,
        u"</player>"_s,
    };
    // join puts a line feed only between the 14 lines, so the text ends at "</player>" with no
    // line feed after it.
    return lines.join(u'\n');
}

} // namespace PlayerConfig
