/*
 * Both escapes share one pass over the text that swaps markup characters for entity references;
 * the only difference is whether a double quote is swapped too.
 */
#include "build/xmltext.h"

namespace XmlText {

namespace {
QString replaceAll(const QString &value, bool attribute)
{
    QString out;
    // Reserves a little room for growth: a 16-character value reserves 18, because each replaced
    // character adds at least three characters.
    out.reserve(value.size() + value.size() / 8);
    for (QChar c : value) {
        switch (c.unicode()) {
        case u'&': out += u"&amp;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        // Outside attribute mode the quote falls through to the default case and is copied as it
        // stands.
        case u'"':
            if (attribute) {
                out += u"&quot;";
                break;
            }
            [[fallthrough]];
        default: out += c;
        }
    }
    return out;
}
} // namespace

QString escape(const QString &value) { return replaceAll(value, false); }

QString escapeAttribute(const QString &value) { return replaceAll(value, true); }

} // namespace XmlText
