#pragma once

#include <QString>

// Text for the XML files the system writes. The escaping functions leave out the characters
// that XML 1.0 does not allow anywhere in a document (control characters other than tab,
// line feed and carriage return, unpaired surrogates, U+FFFE and U+FFFF), so the files stay
// well-formed whatever a value holds; the save and the build refuse such values before.
namespace XmlText {

// Whether XML 1.0 allows the code point in a document.
bool isAllowed(char32_t code);

// The index of the first character of the value that XML 1.0 does not allow; -1 when it
// holds none.
qsizetype firstForbidden(QStringView value);

// The value without the characters XML 1.0 does not allow; everything else unchanged.
QString withoutForbidden(const QString &value);

// Escapes "&", "<" and ">" for XML character data; the rest stays as it is, but for the
// characters left out (above).
QString escape(const QString &value);

// Escapes for a double-quoted attribute value: "&", "<", ">" and '"'; tab, line feed and
// carriage return become character references, which a reader gives back as they were
// (it would turn them into blanks when written as they are).
QString escapeAttribute(const QString &value);

} // namespace XmlText
