// Writing on a disk that is full or read-only, for real on a small tmpfs: every write and
// the final flush are checked, the older file stays byte for byte as it was, no temporary
// file is left, and the reason is the operating system's.
#include "build/buildoutcome.h"
#include "build/moviebuild.h"
#include "build/outputfile.h"
#include "build/projectsave.h"
#include "model/brmproject.h"
#include "savefixture.h"
#include "tmpfsmount.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

// Readable failure messages for texts.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

bool writeFixture(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.flush();
}

// Fills the file system holding folder until a write fails.
void fillUp(const QString &folder)
{
    QFile filler(folder + QStringLiteral("/filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

class FullDisk : public ::testing::TestWithParam<qsizetype>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        mount = std::make_unique<TmpfsMount>(disk(), QStringLiteral("64k"));
        if (!mount->isMounted())
            GTEST_SKIP() << TmpfsMount::skipMessage().toStdString();
    }
    QString disk() const { return tmp.filePath(QStringLiteral("disk")); }

    QTemporaryDir tmp;
    std::unique_ptr<TmpfsMount> mount;
};

// 1000 bytes stay in the write buffer until the final flush (where Qt's own commit would
// report success and leave an empty file); 300 KB fail in the middle.
TEST_P(FullDisk, WriteKeepsTheOlderFileWhole)
{
    const QString target = disk() + QStringLiteral("/demo.brp");
    ASSERT_TRUE(writeFixture(target, "the older project file"));
    fillUp(disk());
    const QStringList before = entries(disk());

    QString error;
    EXPECT_FALSE(OutputFile::write(target, QByteArray(GetParam(), 'n'), &error));

    EXPECT_EQ(error, QStringLiteral("Cannot write %1: No space left on device").arg(target));
    EXPECT_EQ(readBytes(target), "the older project file");
    EXPECT_EQ(entries(disk()), before);
}

TEST_P(FullDisk, CopyKeepsTheOlderFileWhole)
{
    const QString source = tmp.filePath(QStringLiteral("clip.flv"));
    ASSERT_TRUE(writeFixture(source, QByteArray(GetParam(), 'c')));
    const QString target = disk() + QStringLiteral("/data.flv");
    ASSERT_TRUE(writeFixture(target, "the older movie line"));
    fillUp(disk());
    const QStringList before = entries(disk());

    QString error;
    EXPECT_FALSE(OutputFile::copy(source, target, &error));

    EXPECT_EQ(error, QStringLiteral("Cannot write %1: No space left on device").arg(target));
    EXPECT_EQ(readBytes(target), "the older movie line");
    EXPECT_EQ(entries(disk()), before);
}

// A file the build deletes again is written without a sync, but its failure is checked
// as well: nothing half-written is left under its name.
TEST_P(FullDisk, TemporaryWriteLeavesNothingBehind)
{
    fillUp(disk());
    const QStringList before = entries(disk());
    const QString target = disk() + QStringLiteral("/slide1.jpg");

    QString error;
    EXPECT_FALSE(OutputFile::writeTemporary(target, QByteArray(GetParam(), 'j'), &error));

    EXPECT_EQ(error, QStringLiteral("Cannot write %1: No space left on device").arg(target));
    EXPECT_EQ(entries(disk()), before);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FullDisk, ::testing::Values(1000, 300 * 1024),
                         [](const auto &info) { return std::to_string(info.param); });

// The picture step on a disk with room for the slide configuration but not for the copy:
// the copy's failure ends the step, is told, and leaves no copy that looks complete.
TEST_F(FullDisk, SlideCopyThatDoesNotFitIsToldAndNotLeftHalfWritten)
{
    const QString picture = tmp.filePath(QStringLiteral("noise.png"));
    QImage noise(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb((x * 7919 + y * 104729) % 251, (x * y) % 253, (x ^ y) % 255));
    ASSERT_TRUE(noise.save(picture));
    ProjectSnapshot snapshot = trickySnapshot(disk());
    snapshot.movieWidth = 640;
    snapshot.movieHeight = 480;
    snapshot.slides.resize(1);
    snapshot.slides[0].slide.image = picture;
    snapshot.slides[0].imagePath = QStringLiteral("noise.png");

    BuildOutcome outcome;
    const QList<SlideCopy> copies = writeConfigXML(snapshot, &outcome);

    ASSERT_EQ(copies.size(), 1);
    EXPECT_FALSE(copies[0].written);
    const QString project = disk() + u'/' + snapshot.projectName;
    EXPECT_EQ(outcome.failures,
              QStringList{QStringLiteral("Cannot write %1/%2: No space left on device")
                              .arg(project, copies[0].name)});
    EXPECT_EQ(entries(project), QStringList{QStringLiteral("config.xml")});
}

// A save on a full disk returns false with the reason, and the project file keeps the
// text of the last save that worked.
TEST_F(FullDisk, SaveFailsAndKeepsTheProjectFile)
{
    const ProjectSnapshot first = trickySnapshot(disk());
    BRMProject project(QStringLiteral("none"), QStringLiteral("none"), QString(),
                       QStringLiteral("none"), QStringLiteral("none"), QString());
    RecordingListener listener;
    ASSERT_TRUE(saveThisProject(&project, first, listener));
    const QString projectFile =
        disk() + u'/' + first.projectName + u'/' + first.projectName + QStringLiteral(".brp");
    const QByteArray saved = readBytes(projectFile);
    ASSERT_FALSE(saved.isEmpty());
    fillUp(disk());

    ProjectSnapshot second = first;
    second.qualityText = QStringLiteral("High");
    second.slides.append(second.slides.constFirst());
    QString failure;
    EXPECT_FALSE(saveThisProject(&project, second, listener, nullptr, &failure));

    EXPECT_EQ(failure, QStringLiteral("Cannot write %1: No space left on device").arg(projectFile));
    EXPECT_EQ(readBytes(projectFile), saved);
    EXPECT_EQ(listener.messages.constLast(), QStringLiteral("Saving Project..."));
}

TEST(ReadOnlyDisk, WriteNamesTheReason)
{
    QTemporaryDir tmp;
    const QString disk = tmp.filePath(QStringLiteral("disk"));
    TmpfsMount mount(disk, QStringLiteral("64k"));
    if (!mount.isMounted())
        GTEST_SKIP() << TmpfsMount::skipMessage().toStdString();
    const QString target = disk + QStringLiteral("/playerConfig.xml");
    ASSERT_TRUE(writeFixture(target, "older"));
    ASSERT_TRUE(mount.makeReadOnly());

    QString error;
    EXPECT_FALSE(OutputFile::write(target, "newer", &error));

    EXPECT_EQ(error, QStringLiteral("Cannot write %1: Read-only file system").arg(target));
    EXPECT_EQ(readBytes(target), "older");
}

// A named pipe would block the copy forever and a device would be read without end:
// both are refused before they are opened.
TEST(OutputFileCopy, RefusesWhatIsNotARegularFile)
{
    QTemporaryDir tmp;
    const QString pipe = tmp.filePath(QStringLiteral("pipe.flv"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString target = tmp.filePath(QStringLiteral("data.flv"));
    const struct
    {
        QString source;
        QString reason;
    } cases[] = {
        {pipe, QStringLiteral("it is a named pipe, not a file")},
        {QStringLiteral("/dev/zero"), QStringLiteral("it is a device, not a file")},
        {tmp.path(), QStringLiteral("it is a folder, not a file")},
        {tmp.filePath(QStringLiteral("absent.flv")), QStringLiteral("No such file or directory")},
    };
    for (const auto &refused : cases) {
        QString error;
        EXPECT_FALSE(OutputFile::copy(refused.source, target, &error));
        EXPECT_EQ(error, QStringLiteral("Cannot read %1: %2").arg(refused.source, refused.reason));
        EXPECT_FALSE(QFileInfo::exists(target));
    }
}

// Read and written in pieces, a copy longer than one piece arrives byte for byte.
TEST(OutputFileCopy, CopiesALargeFileWhole)
{
    QTemporaryDir tmp;
    QByteArray data(3 * 1024 * 1024 + 17, Qt::Uninitialized);
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char((i * 7919) >> 3);
    const QString source = tmp.filePath(QStringLiteral("clip.flv"));
    ASSERT_TRUE(writeFixture(source, data));
    const QString target = tmp.filePath(QStringLiteral("data.flv"));
    ASSERT_TRUE(writeFixture(target, "older"));

    QString error;
    EXPECT_TRUE(OutputFile::copy(source, target, &error)) << error.toStdString();
    EXPECT_EQ(readBytes(target), data);
    EXPECT_EQ(entries(tmp.path()),
              QStringList({QStringLiteral("clip.flv"), QStringLiteral("data.flv")}));
}

} // namespace
