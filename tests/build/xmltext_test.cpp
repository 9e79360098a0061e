/*
 * These tests pin down XML escaping and Latin-1 encoding. Text escaping touches only `&`, `<` and
 * `>`, while attribute escaping also converts double quotes. Latin-1 encoding writes unencodable
 * characters as decimal references built from the whole code point.
 */
#include "build/xmltext.h"
#include "platform/charsets.h"

#include <gtest/gtest.h>

TEST(XmlText, EscapesOnlyAmpersandAndAngleBracketsInText)
{
    EXPECT_EQ(XmlText::escape(QStringLiteral("a&b <c> \"d\" 'e'\n\u00e9")),
              QStringLiteral("a&amp;b &lt;c&gt; \"d\" 'e'\n\u00e9"));
    // Escaping is not idempotent: an existing entity gets its ampersand escaped a second time.
    EXPECT_EQ(XmlText::escape(QStringLiteral("&amp;")), QStringLiteral("&amp;amp;"));
    EXPECT_EQ(XmlText::escape(QString()), QString());
}

TEST(XmlText, EscapesQuotesInAttributes)
{
    EXPECT_EQ(XmlText::escapeAttribute(QStringLiteral("say \"hi\" & 'bye' <x>")),
              QStringLiteral("say &quot;hi&quot; &amp; 'bye' &lt;x&gt;"));
}

TEST(Charsets, Latin1KeepsWhatItCanHoldAndReferencesTheRest)
{
    // U+00E9 fits, U+20AC (euro) and U+1F600 (outside the BMP) do not.
    const QString text = QStringLiteral("caf\u00e9 \u20ac ") + QString::fromUcs4(U"\U0001F600");
    // U+20AC is 8364. The character outside the BMP becomes a single reference, 128512, not two
    // references for its surrogates.
    EXPECT_EQ(Charsets::toLatin1WithReferences(text), QByteArray("caf\xe9 &#8364; &#128512;"));
}
