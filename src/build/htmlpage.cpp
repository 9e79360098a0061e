/*
 * Builds the project's web page as a list of lines joined by line feeds. The project name,
 * affiliate id, quality, plugin addresses, background colour and movie size are taken from the
 * snapshot and encoded or escaped. They are then spliced into an OBJECT element and an EMBED
 * element that both load the movie.
 */
#include "build/htmlpage.h"

#include "model/projectsnapshot.h"
#include "model/textforms.h"
#include "model/xmltext.h"

#include <QStringList>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace HtmlPage {

QString urlPathSegment(const QString &value)
{
    // The sub-delimiters and "@" may stand in a path segment as they are; ":" may not lead a
    // relative address and ";" starts path parameters on some servers.
    return QString::fromLatin1(QUrl::toPercentEncoding(value, QByteArrayLiteral("!$&'()*+,=@")));
}

QString urlQueryValue(const QString &value)
{
    // With no exclusions, only the unreserved characters stay as they are, so an id "a&b=c"
    // becomes "a%26b%3Dc".
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString text(const ProjectSnapshot &snapshot)
{
    const QString name = XmlText::escapeAttribute(snapshot.projectName);
    // Percent-encoding comes before markup escaping: an "&" kept by urlPathSegment becomes "&amp;"
    // in the attribute, and the browser reads it back as "&" in the address.
    const QString nameInUrl = XmlText::escapeAttribute(urlPathSegment(snapshot.projectName));
    // This value needs no markup escaping afterwards: after percent-encoding it holds only
    // letters, digits, "-._~" and "%".
    const QString affid = urlQueryValue(snapshot.addToSiteConfig.getDefaultAffiliateID());
    const QString quality = XmlText::escapeAttribute(snapshot.qualityText);
    const QString installer = XmlText::escapeAttribute(snapshot.pluginInstallerUrl);
    const QString downloadPage = XmlText::escapeAttribute(snapshot.pluginDownloadPageUrl);
    const QString background = TextForms::getColor(snapshot.skinConfig.getMovieBgColor());
    const QString width = QString::number(snapshot.movieWidth);
    // The page height is the movie height plus 50, so a 400×300 movie gives WIDTH 400 and HEIGHT
    // 350.
    const QString height = QString::number(snapshot.movieHeight + 50);
    // The same movie address serves the OBJECT parameter and the EMBED source; uploadurl is left
    // empty.
    const QString movie = nameInUrl + u".swf?video=data.swf&acode="_s + affid + u"&uploadurl="_s;

    const QStringList lines = {
        u"<HTML>"_s,
        u"<HEAD>"_s,
        u"<meta http-equiv=Content-Type content=\"text/html; charset=ISO-8859-1\">"_s,
        u"<TITLE>"_s + name + u"</TITLE>"_s,
        u"</HEAD>"_s,
        u"<BODY bgcolor=\"white\"><CENTER>"_s,
        u"<!-- URL's used in the movie-->"_s,
        u"<!-- text used in the movie-->"_s,
        u"<OBJECT classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" codebase=\""_s +
            installer + u"#version=8,0,0,0\" WIDTH=\""_s + width + u"\" HEIGHT=\""_s + height +
            u"\" id=\""_s + name + u"\">"_s,
        u"<PARAM NAME=\"movie\" VALUE=\""_s + movie + u"\">"_s,
        u"<PARAM NAME=\"quality\" VALUE=\""_s + quality + u"\">"_s,
        u"<PARAM NAME=\"bgcolor\" VALUE=\""_s + background + u"\">"_s,
        // Two blanks before WIDTH, as the page has always had them.
        u"<EMBED src=\""_s + movie + u"\" quality=\""_s + quality + u"\" bgcolor=\""_s +
            background + u"\"  WIDTH=\""_s + width + u"\" HEIGHT=\""_s + height + u"\" NAME=\""_s +
            name + u"\" TYPE=\"application/x-shockwave-flash\" PLUGINSPAGE=\""_s + downloadPage +
            u"\">"_s,
        u"</EMBED>"_s,
        u"</OBJECT>"_s,
        u"</CENTER></BODY>"_s,
        u"</HTML>"_s,
    };
    return lines.join(u'\n');
}

} // namespace HtmlPage
