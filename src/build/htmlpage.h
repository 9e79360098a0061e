#pragma once

#include <QString>

struct ProjectSnapshot;

// The web page named after the project: it plays the player movie with data.swf.
namespace HtmlPage {

// A value as one segment of a URL path: UTF-8, percent-encoded except for the unreserved
// characters, "@" and the sub-delimiters other than ";". A plain name stays as it is.
QString urlPathSegment(const QString &value);

// A value as a URL query value: UTF-8, percent-encoded except for the unreserved
// characters, so "&", "=", "+" and "#" can neither split nor end it.
QString urlQueryValue(const QString &value);

// The whole page text, 17 lines without a line feed after the last. Values inside a URL
// are percent-encoded first; every inserted value is then escaped for markup ("&", "<",
// ">" and '"'), so none can end the element or attribute that holds it. The movie
// background colour must be set.
QString text(const ProjectSnapshot &snapshot);

} // namespace HtmlPage
