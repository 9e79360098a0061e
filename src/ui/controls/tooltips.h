#pragma once

#include <QString>

namespace ToolTips {

// A tool tip that shows text exactly as given. Qt takes a tip that looks like markup for rich
// text ("<b>x</b>" would show a bold x, "&amp;" an ampersand); such a text is converted so
// that it shows literally, and any other text is left as it is.
QString plain(const QString &text);

} // namespace ToolTips
