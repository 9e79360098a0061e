/*
 * Escapes tool-tip text that Qt would otherwise render as markup.
 */
#include "ui/controls/tooltips.h"

#include <QTextDocument>

namespace ToolTips {

QString plain(const QString &text)
{
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text) : text;
}

} // namespace ToolTips
