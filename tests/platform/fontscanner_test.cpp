#include "platform/fontscanner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString dejavu = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
const QString sans = dejavu + QStringLiteral("DejaVuSans.ttf");
const QString bold = dejavu + QStringLiteral("DejaVuSans-Bold.ttf");

class FontScannerTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Copies a font (or writes the text) to a path relative to the fixture folder.
    void put(const QString &source, const QString &relative)
    {
        const QString target = dir.filePath(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
        ASSERT_TRUE(QFile::copy(source, target)) << qPrintable(source);
    }
    void write(const QString &relative, const QByteArray &content)
    {
        const QString target = dir.filePath(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(FontScannerTest, FlatFolderGivesEntryNamesInListingOrder)
{
    put(sans, QStringLiteral("DejaVuSans.ttf"));
    put(bold, QStringLiteral("DejaVuSans-Bold.ttf"));
    write(QStringLiteral("notes.txt"), "not a font\n");

    const FontScanner::Result fonts = FontScanner::scan(dir.path());
    EXPECT_EQ(fonts.postscriptNames,
              (QStringList{QStringLiteral("DejaVuSans-Bold"), QStringLiteral("DejaVuSans")}));
    EXPECT_EQ(fonts.fileNames, (QStringList{QStringLiteral("DejaVuSans-Bold.ttf"),
                                            QStringLiteral("DejaVuSans.ttf")}));
}

TEST_F(FontScannerTest, SubfoldersAreWalkedDepthFirstWhereTheyStand)
{
    put(sans, QStringLiteral("zeta.ttf"));
    put(sans, QStringLiteral("Alpha/beta.ttf"));
    put(bold, QStringLiteral("Alpha/inner/deep.ttf"));
    put(bold, QStringLiteral("mid.TTF"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("empty")));
    write(QStringLiteral("broken.ttf"), "true type it is not");
    write(QStringLiteral("Alpha/zero.ttf"), QByteArray());

    const FontScanner::Result fonts = FontScanner::scan(dir.path());
    EXPECT_EQ(fonts.fileNames,
              (QStringList{QStringLiteral("Alpha/beta.ttf"), QStringLiteral("Alpha/inner/deep.ttf"),
                           QStringLiteral("mid.TTF"), QStringLiteral("zeta.ttf")}));
    // The same font twice keeps both entries.
    EXPECT_EQ(fonts.postscriptNames,
              (QStringList{QStringLiteral("DejaVuSans"), QStringLiteral("DejaVuSans-Bold"),
                           QStringLiteral("DejaVuSans-Bold"), QStringLiteral("DejaVuSans")}));
}

TEST_F(FontScannerTest, LinkedFilesAreReadButLinkedFoldersNotEntered)
{
    put(sans, QStringLiteral("fonts/a.ttf"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("fonts/a.ttf")),
                            dir.filePath(QStringLiteral("fonts/b.ttf"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("fonts")),
                            dir.filePath(QStringLiteral("fonts/loop"))));

    const FontScanner::Result fonts = FontScanner::scan(dir.filePath(QStringLiteral("fonts")));
    EXPECT_EQ(fonts.fileNames, (QStringList{QStringLiteral("a.ttf"), QStringLiteral("b.ttf")}));
}

TEST_F(FontScannerTest, OnlyTrueTypeFontsCount)
{
    const QString type1 = QStringLiteral("/usr/share/fonts/type1/urw-base35/NimbusSans-Bold.t1");
    if (!QFile::exists(type1))
        FAIL() << "no Type 1 font: scripts/bootstrap installs fonts-urw-base35";
    put(type1, QStringLiteral("NimbusSans-Bold.t1"));
    put(sans, QStringLiteral("Sans.ttf"));

    const FontScanner::Result fonts = FontScanner::scan(dir.path());
    EXPECT_EQ(fonts.fileNames, QStringList{QStringLiteral("Sans.ttf")});
}

TEST_F(FontScannerTest, MissingFolderGivesNoFonts)
{
    const FontScanner::Result fonts = FontScanner::scan(dir.filePath(QStringLiteral("none")));
    EXPECT_TRUE(fonts.postscriptNames.isEmpty());
    EXPECT_TRUE(fonts.fileNames.isEmpty());
}
