/*
 * Tests the build's file-writing helpers. OutputFile::write replaces a file's whole content and
 * names the path when it fails. OutputFile::writeTemporary writes a new file whole and refuses to
 * overwrite an existing one. ProjectFolder::ensure creates a single project folder only inside an
 * existing parent, and ProjectFolder::path joins names without making them absolute. ProjectFolder
 * and InputFile both refuse names the file system cannot store, with a fixed reason.
 */
#include "build/inputfile.h"
#include "build/outputfile.h"
#include "build/projectfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(OutputFile, ReplacesTheWholeFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    ASSERT_TRUE(OutputFile::write(path, "a much longer first text"));
    // The second text is shorter than the first, so any leftover bytes from the first write would
    // show up after "short".
    ASSERT_TRUE(OutputFile::write(path, "short"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("short"));
}

TEST(OutputFile, ReportsTheFailingPath)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing/out.txt"));
    QString error;
    // The parent folder does not exist, so the write must fail, and the error text must contain
    // the full path.
    EXPECT_FALSE(OutputFile::write(path, "x", &error));
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
}

TEST(OutputFile, TemporaryFileIsWrittenWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("slide1.jpg"));
    // A 300 KiB payload, compared byte for byte, so a partial write would show as a shorter or
    // different file.
    const QByteArray data(300 * 1024, 'j');
    QString error;
    ASSERT_TRUE(OutputFile::writeTemporary(path, data, &error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), data);
}

// A temporary file never replaces one that is there, should its name have been taken after
// it was chosen.
TEST(OutputFile, TemporaryFileKeepsAFileThatIsThere)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("slide1.jpg"));
    ASSERT_TRUE(OutputFile::write(path, "the user's own"));
    QString error;
    EXPECT_FALSE(OutputFile::writeTemporary(path, "a copy", &error));
    // The exact message text is part of the contract: "Cannot write <path>: File exists".
    EXPECT_EQ(error, QStringLiteral("Cannot write %1: File exists").arg(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The existing content is left exactly as it was.
    EXPECT_EQ(file.readAll(), QByteArray("the user's own"));
}

TEST(ProjectFolder, CreatesOneLevelOnlyInsideAnExistingFolder)
{
    QTemporaryDir dir;
    EXPECT_TRUE(ProjectFolder::ensure(dir.path(), QStringLiteral("demo")));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("demo"))).isDir());
    // An existing project's folder is fine as it is.
    EXPECT_TRUE(ProjectFolder::ensure(dir.path(), QStringLiteral("demo")));

    const QString missing = dir.filePath(QStringLiteral("absent"));
    // ensure does not create missing parents. A missing parent makes it fail and leaves nothing
    // behind.
    EXPECT_FALSE(ProjectFolder::ensure(missing, QStringLiteral("demo")));
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST(ProjectFolder, JoinsWithThePlatformSeparatorWithoutMakingAbsolute)
{
    // The relative folder stays relative. The two parts are joined with QDir::separator().
    EXPECT_EQ(ProjectFolder::path(QStringLiteral("videos"), QStringLiteral("demo")),
              QStringLiteral("videos") + QDir::separator() + QStringLiteral("demo"));
}

// A name holding an unpaired surrogate cannot be stored by the file system: it is refused
// with a reason, never thrown for, and never taken for the name Qt would look up in its
// place (here made to exist).
TEST(ProjectFolder, NameTheFileSystemCannotStoreIsRefusedWithAReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // U+D800 is an unpaired high surrogate in the middle of the folder name.
    const QString folder = dir.filePath(QStringLiteral("a")) + QChar(0xD800) + u'b';
    // Encoding to the local 8-bit form and decoding back cannot keep the lone surrogate, so this
    // gives a different name. That different name is what a lossy lookup would use.
    const QString lookedUpInstead = QFile::decodeName(QFile::encodeName(folder));
    ASSERT_NE(lookedUpInstead, folder);
    ASSERT_TRUE(QDir().mkpath(lookedUpInstead + QStringLiteral("/demo")));
    ASSERT_TRUE(
        QFile(lookedUpInstead + QStringLiteral("/demo/photo.jpg")).open(QIODevice::WriteOnly));
    const QString reason =
        QStringLiteral("the name holds characters that the file system cannot store");

    QString why;
    EXPECT_FALSE(ProjectFolder::ensure(folder, QStringLiteral("demo"), &why));
    EXPECT_EQ(why, reason);
    why.clear();
    // An unpaired low surrogate in the project name is refused the same way, even though its
    // parent exists.
    EXPECT_FALSE(ProjectFolder::ensure(dir.path(), QStringLiteral("demo") + QChar(0xDC00), &why));
    EXPECT_EQ(why, reason);
    why.clear();
    EXPECT_FALSE(
        InputFile::isReadableRegularFile(folder + QStringLiteral("/demo/photo.jpg"), &why));
    EXPECT_EQ(why, reason);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QFileInfo(lookedUpInstead).fileName()});
}
