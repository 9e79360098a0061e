#pragma once

#include <QString>

namespace XmlText {

// Escapes "&", "<" and ">" for XML character data; nothing else changes.
QString escape(const QString &value);

// Escapes for a double-quoted attribute value: "&", "<", ">" and '"'.
QString escapeAttribute(const QString &value);

} // namespace XmlText
