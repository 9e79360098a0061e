/*
 * Encodes text as UTF-8, in the system's charset, or as Latin-1 with references.
 */
#include "platform/charsets.h"

#include <QList>
#include <QStringEncoder>

namespace Charsets {

QByteArray toUtf8(const QString &text) { return text.toUtf8(); }

QByteArray toSystem(const QString &text)
{
    QStringEncoder encoder(QStringConverter::System);
    return encoder.encode(text);
}

// Works on code points, so a character outside the BMP gives one reference: U+20AC becomes
// &#8364;, while é stays one byte.
QByteArray toLatin1WithReferences(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    const auto codePoints = text.toUcs4();
    for (const uint c : codePoints) {
        if (c < 0x100)
            out += char(c);
        else
            out += "&#" + QByteArray::number(quint32(c)) + ';';
    }
    return out;
}

} // namespace Charsets
