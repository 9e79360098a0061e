/*
 * Checks the two XML escapers and the Latin-1 encoder. escape, for element text, replaces &, < and
 * >. escapeAttribute also replaces double quotes and writes tab, line feed and carriage return as
 * character references. Both drop the characters XML 1.0 forbids (NUL, other C0 controls, lone
 * surrogates, U+FFFE and U+FFFF) and keep DEL, C1 controls and whole surrogate pairs.
 * withoutForbidden only drops those characters. toLatin1WithReferences writes what Latin-1 cannot
 * hold as decimal references.
 */
#include "model/xmltext.h"
#include "platform/charsets.h"

#include <gtest/gtest.h>

TEST(XmlText, EscapesOnlyAmpersandAndAngleBracketsInText)
{
    EXPECT_EQ(XmlText::escape(QStringLiteral("a&b <c> \"d\" 'e'\n\u00e9")),
              QStringLiteral("a&amp;b &lt;c&gt; \"d\" 'e'\n\u00e9"));
    // Text that is already escaped is escaped again, so a caller must pass raw text and escape it
    // only once.
    EXPECT_EQ(XmlText::escape(QStringLiteral("&amp;")), QStringLiteral("&amp;amp;"));
    // Empty input gives empty output.
    EXPECT_EQ(XmlText::escape(QString()), QString());
}

TEST(XmlText, EscapesQuotesInAttributes)
{
    EXPECT_EQ(XmlText::escapeAttribute(QStringLiteral("say \"hi\" & 'bye' <x>")),
              QStringLiteral("say &quot;hi&quot; &amp; 'bye' &lt;x&gt;"));
}

namespace {

// One character row: the raw value and what each escaper must make of it.
struct CharacterCase
{
    const char *name;
    QString value;
    QString text;      // as escape() writes it
    QString attribute; // as escapeAttribute() writes it
    friend void PrintTo(const CharacterCase &c, std::ostream *os) { *os << c.name; }
};

class XmlCharacters : public ::testing::TestWithParam<CharacterCase>
{};

// Builds a string from raw UTF-16 code units, so NUL, lone surrogates and non-characters can be
// placed exactly where a test needs them.
QString units(std::initializer_list<char16_t> codes)
{
    QString text;
    for (const char16_t code : codes)
        text.append(QChar(code));
    return text;
}

} // namespace

TEST_P(XmlCharacters, AreLeftOutOrReferencedAsXmlRequires)
{
    const CharacterCase &c = GetParam();
    EXPECT_EQ(XmlText::escape(c.value), c.text);
    EXPECT_EQ(XmlText::escapeAttribute(c.value), c.attribute);
}

// In attributes, tab, line feed and carriage return become &#9;, &#10; and &#13;, since XML
// attribute-value normalisation would otherwise turn them into spaces. In element text they stay
// as they are.
INSTANTIATE_TEST_SUITE_P(
    Table, XmlCharacters,
    ::testing::Values(
        CharacterCase{"Nul", units({u'a', 0, u'b'}), QStringLiteral("ab"), QStringLiteral("ab")},
        CharacterCase{"C0Controls", units({1, 8, 0xB, 0xC, 0xE, 0x1F, u'x'}), QStringLiteral("x"),
                      QStringLiteral("x")},
        CharacterCase{"TabLineFeedCarriageReturn", QStringLiteral("a\tb\nc\rd"),
                      QStringLiteral("a\tb\nc\rd"), QStringLiteral("a&#9;b&#10;c&#13;d")},
        CharacterCase{"NonCharacters", units({u'a', 0xFFFE, 0xFFFF, u'b'}), QStringLiteral("ab"),
                      QStringLiteral("ab")},
        CharacterCase{"LoneSurrogates", units({0xD800, u'a', 0xDC00, u'b', 0xD83D}),
                      QStringLiteral("ab"), QStringLiteral("ab")},
        CharacterCase{"SurrogatePairStays", units({u'<', 0xD83D, 0xDE00, u'>'}),
                      units({u'&', u'l', u't', u';', 0xD83D, 0xDE00, u'&', u'g', u't', u';'}),
                      units({u'&', u'l', u't', u';', 0xD83D, 0xDE00, u'&', u'g', u't', u';'})},
        CharacterCase{"DeleteAndC1Stay", units({0x7F, 0x85, 0x9F}), units({0x7F, 0x85, 0x9F}),
                      units({0x7F, 0x85, 0x9F})},
        CharacterCase{"OrdinaryValueUnchanged", QStringLiteral("Caf\u00e9 \"x\" 'y'"),
                      QStringLiteral("Caf\u00e9 \"x\" 'y'"),
                      QStringLiteral("Caf\u00e9 &quot;x&quot; 'y'")}),
    [](const ::testing::TestParamInfo<CharacterCase> &info) {
        return std::string(info.param.name);
    });

TEST(XmlText, WithoutForbiddenKeepsEverythingElse)
{
    const QString ordinary =
        QStringLiteral("line\n\ttab <b>&amp;</b> \u00e9") + QString::fromUcs4(U"\U0001F600");
    // Markup characters and entity-like text pass through untouched: this function removes only
    // forbidden characters and escapes nothing.
    EXPECT_EQ(XmlText::withoutForbidden(ordinary), ordinary);
    EXPECT_EQ(XmlText::withoutForbidden(units({u'a', 0, 1, 0xD800, 0xFFFF, u'b'})),
              QStringLiteral("ab"));
}

TEST(Charsets, Latin1KeepsWhatItCanHoldAndReferencesTheRest)
{
    // U+00E9 fits, U+20AC (euro) and U+1F600 (outside the BMP) do not.
    const QString text = QStringLiteral("caf\u00e9 \u20ac ") + QString::fromUcs4(U"\U0001F600");
    // é is kept as the single byte 0xE9. The others become decimal references to the whole code
    // point, so the emoji is one reference, 128512, not two for its surrogates.
    EXPECT_EQ(Charsets::toLatin1WithReferences(text), QByteArray("caf\xe9 &#8364; &#128512;"));
}
