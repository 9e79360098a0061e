/*
 * Escapes text for XML character data and for double-quoted attributes, dropping what XML 1.0
 * forbids. escaped walks the string once: a valid surrogate pair is copied whole, a character that
 * has a reference for its place is replaced, and any other character is kept only if isAllowed
 * accepts it. firstForbidden and withoutForbidden use the same pair rule without escaping, and
 * withoutForbidden returns its input as it is when nothing would be dropped.
 */
#include "model/xmltext.h"

namespace XmlText {

namespace {

// Attribute escapes everything Text does, plus the quote, tab, line feed and carriage return.
enum class Place
{
    Text,
    Attribute
};

// What stands for the character in the place; empty when it stands for itself.
QStringView reference(char16_t c, Place place)
{
    switch (c) {
    case u'&':
        return u"&amp;";
    case u'<':
        return u"&lt;";
    case u'>':
        return u"&gt;";
    default:
        break;
    }
    // In character data the quote and whitespace stay literal.
    if (place == Place::Text)
        return {};
    switch (c) {
    case u'"':
        return u"&quot;";
    case u'\t':
        return u"&#9;";
    case u'\n':
        return u"&#10;";
    case u'\r':
        return u"&#13;";
    default:
        return {};
    }
}

QString escaped(const QString &value, Place place)
{
    QString out;
    // One eighth extra for references: 80 characters reserve 90.
    out.reserve(value.size() + value.size() / 8);
    const qsizetype size = value.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = value.at(i);
        // A lone surrogate fails isAllowed below and is dropped.
        if (c.isHighSurrogate() && i + 1 < size && value.at(i + 1).isLowSurrogate()) {
            out += c;
            out += value.at(++i);
        } else if (const QStringView ref = reference(c.unicode(), place); !ref.isEmpty()) {
            out += ref;
        } else if (isAllowed(c.unicode())) {
            out += c;
        }
    }
    return out;
}

} // namespace

bool isAllowed(char32_t code)
{
    // Below 0x20 only tab (0x9), line feed (0xA) and carriage return (0xD) pass.
    if (code < 0x20)
        return code == 0x9 || code == 0xA || code == 0xD;
    if (code >= 0xD800 && code <= 0xDFFF)
        return false;
    return code != 0xFFFE && code != 0xFFFF && code <= 0x10FFFF;
}

qsizetype firstForbidden(QStringView value)
{
    const qsizetype size = value.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = value.at(i);
        if (c.isHighSurrogate() && i + 1 < size && value.at(i + 1).isLowSurrogate())
            ++i;
        else if (!isAllowed(c.unicode()))
            return i;
    }
    return -1;
}

QString withoutForbidden(const QString &value)
{
    // Most values hold nothing to leave out: give them back without a copy.
    qsizetype i = firstForbidden(value);
    if (i < 0)
        return value;
    const qsizetype size = value.size();
    // Everything before i is already known to be allowed, so it is copied in one piece.
    QString out = value.left(i);
    for (; i < size; ++i) {
        const QChar c = value.at(i);
        if (c.isHighSurrogate() && i + 1 < size && value.at(i + 1).isLowSurrogate()) {
            out += c;
            out += value.at(++i);
        } else if (isAllowed(c.unicode())) {
            out += c;
        }
    }
    return out;
}

QString escape(const QString &value)
{
    return escaped(value, Place::Text);
}

QString escapeAttribute(const QString &value)
{
    return escaped(value, Place::Attribute);
}

} // namespace XmlText
