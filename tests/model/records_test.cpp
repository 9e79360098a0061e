/*
 * Checks the start values and setters of three plain config records. AddToSiteConfig and
 * TextAdConfig drop only the exact text "none" in their text setters; any other spelling, trailing
 * blank or empty text is stored. The affiliate ID, flags, colours and sizes are stored as given.
 * SkinConfig starts with invalid colours and zero sizes.
 */
#include "model/addtositeconfig.h"
#include "model/skinconfig.h"
#include "model/textadconfig.h"
#include "qstringprinter.h"

#include <gtest/gtest.h>

TEST(AddToSiteConfig, StartsWithTheInstructionText)
{
    const QString expected = QString::fromUtf8(
        R"(You can configure the Video Codes below even further by embedding your affiliate ID. If you already have an affiliate ID, then replace the "Paste your affiliate ID here" inside the code with it. If you don't have your affiliate ID yet and are interested in making money by promoting our site, then follow this link : [here user will put the link to his affilite program])");
    // Pins the literal's length so an accidental edit to the long text fails here, before the
    // comparison.
    ASSERT_EQ(expected.size(), 370);

    const AddToSiteConfig config;
    EXPECT_EQ(config.getText(), expected);
    EXPECT_EQ(config.getDefaultAffiliateID(), QStringLiteral("put_your_affid_here"));
    EXPECT_FALSE(config.isEnabled());
}

// setText keeps the previous value only for exactly "none". "None", "none " and "" are stored, so
// the match is case- and blank-sensitive and empty text does not count as unset.
TEST(AddToSiteConfig, TextIgnoresNoneButTheAffiliateIdStoresIt)
{
    AddToSiteConfig config;
    config.setText(QStringLiteral("Paste the code"));
    config.setText(QStringLiteral("none"));
    EXPECT_EQ(config.getText(), QStringLiteral("Paste the code"));
    config.setText(QStringLiteral("None"));
    EXPECT_EQ(config.getText(), QStringLiteral("None"));
    config.setText(QStringLiteral("none "));
    EXPECT_EQ(config.getText(), QStringLiteral("none "));
    config.setText(QStringLiteral(""));
    EXPECT_EQ(config.getText(), QStringLiteral(""));

    // Unlike setText, the affiliate ID setter has no "none" rule and stores it literally.
    config.setDefaultAffiliateID(QStringLiteral("none"));
    EXPECT_EQ(config.getDefaultAffiliateID(), QStringLiteral("none"));
    config.setEnabled(true);
    EXPECT_TRUE(config.isEnabled());
}

TEST(TextAdConfig, StartValues)
{
    const TextAdConfig config;
    EXPECT_EQ(config.getText(), QStringLiteral("[Enter text here]"));
    EXPECT_EQ(config.getUrl(), QStringLiteral("[Enter url here]"));
    EXPECT_FALSE(config.getEmbed());
    EXPECT_FALSE(config.isEnabled());
}

// Both setters follow the same rule as AddToSiteConfig::setText: only lower-case "none" is
// ignored, whether the field still holds its start value or a value set earlier.
TEST(TextAdConfig, TextAndUrlIgnoreExactlyNone)
{
    TextAdConfig config;
    config.setText(QStringLiteral("none"));
    config.setUrl(QStringLiteral("none"));
    EXPECT_EQ(config.getText(), QStringLiteral("[Enter text here]"));
    EXPECT_EQ(config.getUrl(), QStringLiteral("[Enter url here]"));

    config.setText(QStringLiteral("None"));
    config.setUrl(QStringLiteral("NONE"));
    EXPECT_EQ(config.getText(), QStringLiteral("None"));
    EXPECT_EQ(config.getUrl(), QStringLiteral("NONE"));

    // Real values first, so the later "none" calls show the stored value survives rather than
    // falling back to the start text.
    config.setText(QStringLiteral("Visit us"));
    config.setUrl(QStringLiteral("http://x.example/?a=1&b=2"));
    config.setText(QStringLiteral("none"));
    config.setUrl(QStringLiteral("none"));
    EXPECT_EQ(config.getText(), QStringLiteral("Visit us"));
    EXPECT_EQ(config.getUrl(), QStringLiteral("http://x.example/?a=1&b=2"));

    config.setEmbed(true);
    config.setEnabled(true);
    EXPECT_TRUE(config.getEmbed());
    EXPECT_TRUE(config.isEnabled());
}

// A default QColor is invalid, so "unset" here means not valid, not black.
TEST(SkinConfig, StartsUnsetWithSizesZero)
{
    const SkinConfig config;
    EXPECT_FALSE(config.getFgColor().isValid());
    EXPECT_FALSE(config.getMovieBgColor().isValid());
    EXPECT_FALSE(config.getBgColor().isValid());
    EXPECT_EQ(config.getPlayerWidth(), 0);
    EXPECT_EQ(config.getPlayerHeight(), 0);
}

// Each field gets a distinct colour or size, so a setter wired to the wrong field fails.
TEST(SkinConfig, KeepsEachValueApart)
{
    SkinConfig config;
    config.setFgColor(QColor(1, 2, 3));
    config.setMovieBgColor(QColor(4, 5, 6));
    config.setBgColor(QColor(7, 8, 9));
    config.setPlayerWidth(400);
    config.setPlayerHeight(350);
    EXPECT_EQ(config.getFgColor(), QColor(1, 2, 3));
    EXPECT_EQ(config.getMovieBgColor(), QColor(4, 5, 6));
    EXPECT_EQ(config.getBgColor(), QColor(7, 8, 9));
    EXPECT_EQ(config.getPlayerWidth(), 400);
    EXPECT_EQ(config.getPlayerHeight(), 350);
}
