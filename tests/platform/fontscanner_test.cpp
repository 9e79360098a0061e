/*
 * Tests FontScanner::scan on folders built in a temporary directory from the DejaVu fonts under
 * /usr/share/fonts, plus text, empty and broken files. The expected lists come from readdirOrder,
 * filtered by only. So scan must report files in the order the file system lists them, not sorted,
 * and enter subfolders where they stand. fileNames are relative to the scanned folder, and each
 * pairs with the PostScript name at the same index. A missing folder gives empty lists, linked
 * folders are not entered, and only TrueType files count.
 */
#include "folderlisting.h"
#include "platform/fontscanner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
namespace {

// The entries of list that are in keep, in the order of list.
QStringList only(const QStringList &list, const QStringList &keep)
{
    // Each item of list is looked up in keep, so a duplicate in list is kept each time it appears.
    QStringList kept;
    for (const QString &item : list)
        if (keep.contains(item))
            kept.append(item);
    return kept;
}

// Every copy depends on these system fonts; a missing one fails in put, with the source path in
// the message.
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
        // Parent folders are made first, so nested paths such as Alpha/inner/deep.ttf can be
        // written.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
        // A failed ASSERT here only returns from put; the calling test goes on to its own checks.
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
    // A file that is not a font, which the expected list leaves out.
    write(QStringLiteral("notes.txt"), "not a font\n");

    const FontScanner::Result fonts = FontScanner::scan(dir.path());
    const QStringList expected =
        only(readdirOrder(dir.path()),
             {QStringLiteral("DejaVuSans.ttf"), QStringLiteral("DejaVuSans-Bold.ttf")});
    EXPECT_EQ(fonts.fileNames, expected);
    QStringList names;
    for (const QString &file : expected)
        names.append(file.chopped(4)); // each file carries the font it is named after
    EXPECT_EQ(fonts.postscriptNames, names);
}

TEST_F(FontScannerTest, ListIsNotSorted)
{
    // Enough files that the folder's own order cannot pass for a sorted one by chance.
    QStringList created;
    for (int i = 0; i < 12; ++i) {
        // Two-digit names f00 to f11, so name order and index order agree.
        created.append(QStringLiteral("f%1.ttf").arg(i, 2, 10, QLatin1Char('0')));
        // Even indices copy the regular font and odd ones the bold, so each PostScript name shows
        // which file was read.
        put(i % 2 == 0 ? sans : bold, created.constLast());
    }
    const QStringList listed = readdirOrder(dir.path());
    ASSERT_EQ(listed.size(), created.size());
    // If the file system happens to list by name, listing order and sorted order cannot be told
    // apart, so the test stops here.
    ASSERT_NE(listed, created) << "the folder lists its entries in name order";

    const FontScanner::Result fonts = FontScanner::scan(dir.path());
    EXPECT_EQ(fonts.fileNames, listed);
    ASSERT_EQ(fonts.postscriptNames.size(), listed.size());
    for (qsizetype i = 0; i < listed.size(); ++i) {
        // Recovers the index from the name: "f07.ttf".mid(1, 2) is "07", odd, so the bold font is
        // expected.
        const bool even = listed.at(i).mid(1, 2).toInt() % 2 == 0;
        EXPECT_EQ(fonts.postscriptNames.at(i),
                  even ? QStringLiteral("DejaVuSans") : QStringLiteral("DejaVuSans-Bold"));
    }
}

TEST_F(FontScannerTest, SubfoldersAreWalkedDepthFirstWhereTheyStand)
{
    put(sans, QStringLiteral("zeta.ttf"));
    put(sans, QStringLiteral("Alpha/beta.ttf"));
    put(bold, QStringLiteral("Alpha/inner/deep.ttf"));
    // An upper-case extension still counts as TrueType.
    put(bold, QStringLiteral("mid.TTF"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("empty")));
    write(QStringLiteral("broken.ttf"), "true type it is not");
    // broken.ttf, the zero-length zero.ttf and the empty folder all yield no entries.
    write(QStringLiteral("Alpha/zero.ttf"), QByteArray());

    const FontScanner::Result fonts = FontScanner::scan(dir.path());
    const QStringList expected =
        only(readdirOrder(dir.path()),
             {QStringLiteral("Alpha/beta.ttf"), QStringLiteral("Alpha/inner/deep.ttf"),
              QStringLiteral("mid.TTF"), QStringLiteral("zeta.ttf")});
    ASSERT_EQ(expected.size(), 4);
    EXPECT_EQ(fonts.fileNames, expected);
    // The same font twice keeps both entries.
    QStringList names;
    for (const QString &file : expected)
        names.append(file == u"Alpha/beta.ttf" || file == u"zeta.ttf"
                         ? QStringLiteral("DejaVuSans")
                         : QStringLiteral("DejaVuSans-Bold"));
    EXPECT_EQ(fonts.postscriptNames, names);
}

TEST_F(FontScannerTest, LinkedFilesAreReadButLinkedFoldersNotEntered)
{
    put(sans, QStringLiteral("fonts/a.ttf"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("fonts/a.ttf")),
                            dir.filePath(QStringLiteral("fonts/b.ttf"))));
    // loop links to its own parent, so entering it would recurse without end; b.ttf links to a.ttf
    // and is read as a file.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("fonts")),
                            dir.filePath(QStringLiteral("fonts/loop"))));

    const FontScanner::Result fonts = FontScanner::scan(dir.filePath(QStringLiteral("fonts")));
    EXPECT_EQ(fonts.fileNames, only(readdirOrder(dir.filePath(QStringLiteral("fonts"))),
                                    {QStringLiteral("a.ttf"), QStringLiteral("b.ttf")}));
    // Exactly two entries, so nothing was listed through loop.
    EXPECT_EQ(fonts.fileNames.size(), 2);
}

TEST_F(FontScannerTest, OnlyTrueTypeFontsCount)
{
    const QString type1 = QStringLiteral("/usr/share/fonts/type1/urw-base35/NimbusSans-Bold.t1");
    // Fails instead of skipping when the Type 1 font is absent, so the check cannot pass unseen.
    if (!QFile::exists(type1))
        FAIL() << "no Type 1 font: scripts/bootstrap installs fonts-urw-base35";
    put(type1, QStringLiteral("NimbusSans-Bold.t1"));
    put(sans, QStringLiteral("Sans.ttf"));

    const FontScanner::Result fonts = FontScanner::scan(dir.path());
    EXPECT_EQ(fonts.fileNames, QStringList{QStringLiteral("Sans.ttf")});
}

TEST_F(FontScannerTest, MissingFolderGivesNoFonts)
{
    // The folder none is never created.
    const FontScanner::Result fonts = FontScanner::scan(dir.filePath(QStringLiteral("none")));
    EXPECT_TRUE(fonts.postscriptNames.isEmpty());
    EXPECT_TRUE(fonts.fileNames.isEmpty());
}
