#pragma once

#include <QString>

struct ProjectSnapshot;

// The web page named after the project: it plays the player movie with data.swf.
namespace HtmlPage {

// The whole page text, 17 lines without a line feed after the last. Inserted values are
// escaped for markup ("&", "<", ">" and '"'), so none can end the element or attribute
// that holds it. The movie background colour must be set.
QString text(const ProjectSnapshot &snapshot);

} // namespace HtmlPage
