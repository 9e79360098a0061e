#include "build/slidepicture.h"
#include "forgedpictures.h"
#include "picture/spliceddevice.h"
#include "picturefixtures.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace ForgedPictures;
using PictureFixtures::near;

namespace {

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

struct DamagedCase
{
    const char *name;
    const char *suffix;
    QByteArray (*make)();
    // Whether what the file holds is drawn; otherwise the canvas stays black.
    bool drawn;
};

void PrintTo(const DamagedCase &c, std::ostream *out)
{
    *out << c.name;
}

// A 64 x 48 white picture cut off after half its pixel rows (the bottom half: rows are
// stored bottom first).
QByteArray cutOffBmp()
{
    QImage white(64, 48, QImage::Format_RGB32);
    white.fill(Qt::white);
    const QByteArray bmp = PictureFixtures::encoded(white, "bmp");
    return bmp.left(bmp.size() - 64 * 3 * 24);
}

const DamagedCase damagedCases[] = {
    {"PngLyingChunkAfterThePicture", "png", pngWithLyingChunkAfterThePicture, true},
    {"PngLyingChunkBeforeThePicture", "png", pngWithLyingChunkBeforeThePicture, false},
    {"PngWithoutItsEndChunk", "png", [] { return greyRampPng().chopped(12); }, true},
    {"BmpOneBitSixteenMillionRows", "bmp", bmpOneBitSixteenMillionRows, false},
    {"BmpEightBitThirtyMillionRows", "bmp", bmpEightBitThirtyMillionRows, false},
    {"BmpCutOff", "bmp", cutOffBmp, true},
    {"GifHugeScreen", "gif", gifHugeScreen, false},
    {"GifImageBeyondItsData", "gif", gifImageBeyondItsData, false},
};

class DamagedPicture : public testing::TestWithParam<DamagedCase>
{};

// Every picture that promises more than its file holds is named; where what it holds can be
// drawn cheaply, it is (the grey ramp: black at the left, white at the right; the cut BMP:
// white at the bottom, black where rows are missing).
TEST_P(DamagedPicture, IsNamedAndDrawnOnlyAsFarAsItGoes)
{
    const DamagedCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("damaged.") + QLatin1String(c.suffix));
    ASSERT_TRUE(writeFile(path, c.make()));

    QString warning;
    const QImage canvas = SlidePicture::scaled(path, 64, 48, &warning);
    EXPECT_TRUE(warning.contains(path)) << warning.toStdString();
    ASSERT_EQ(canvas.size(), QSize(64, 48));
    if (c.drawn) {
        EXPECT_TRUE(warning.contains(QStringLiteral("completely"))) << warning.toStdString();
        EXPECT_TRUE(near(canvas.pixelColor(2, 2), Qt::black));
        EXPECT_TRUE(near(canvas.pixelColor(61, 44), Qt::white));
    } else {
        EXPECT_EQ(canvas.pixel(2, 2), qRgb(0, 0, 0));
        EXPECT_EQ(canvas.pixel(61, 44), qRgb(0, 0, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(Forged, DamagedPicture, testing::ValuesIn(damagedCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A text chunk larger than a decoder should hold, but whole in the file, is passed over
// without a word: the picture is read as if the chunk were not there.
TEST(DamagedPicture, LargeTextChunkInsideTheFileIsPassedOver)
{
    const QByteArray ramp = greyRampPng();
    const QByteArray text = "Comment" + QByteArray(1, '\0') + QByteArray(9 * 1024 * 1024, 'x');
    QByteArray chunk(4, '\0');
    qToBigEndian(quint32(text.size()), chunk.data());
    chunk += "tEXt" + text + QByteArray(4, '\0');
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.png"));
    const QString large = dir.filePath(QStringLiteral("large.png"));
    ASSERT_TRUE(writeFile(plain, ramp));
    ASSERT_TRUE(writeFile(large, ramp.left(33) + chunk + ramp.mid(33)));

    QString warning;
    const QImage canvas = SlidePicture::scaled(large, 64, 48, &warning);
    EXPECT_EQ(warning.toStdString(), "");
    EXPECT_EQ(canvas, SlidePicture::scaled(plain, 64, 48));
}

TEST(SplicedDevice, ReadsRangesItsOwnBytesAndZerosAsOneFile)
{
    QByteArray data("0123456789");
    QBuffer file(&data);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    SplicedDevice spliced(&file,
                          {{2, 3, {}}, {0, 0, "ab"}, {8, 2, {}}, {SplicedDevice::zeros, 2, {}}});
    EXPECT_EQ(spliced.size(), 9);
    EXPECT_EQ(spliced.readAll(), QByteArray("234ab89\0\0", 9));
    ASSERT_TRUE(spliced.seek(2));
    EXPECT_EQ(spliced.read(4), "4ab8");
    EXPECT_EQ(spliced.read(4), QByteArray("9\0\0", 3));
    EXPECT_TRUE(spliced.atEnd());
}

// The address space the picture step may take in a process of its own: the program and Qt
// need about 130 MB of it; a picture allowed its full bound would not fit beside them.
constexpr rlim_t memoryLimitBytes = rlim_t(512) * 1024 * 1024;

// The picture step of a build over every forged picture, and over a real picture of a shape
// that would be widened to 512 MB in 32-bit colour, ends inside the limit: nothing it needs
// is refused for memory, every forged picture is named, and what can be drawn is.
TEST(DamagedPicture, BuildOverForgedPicturesEndsInsideAMemoryLimit)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's shadow memory does not fit under an address-space limit";
#endif
    QTemporaryDir dir;
    const QList<std::pair<QString, QByteArray>> pictures = {
        {QStringLiteral("lying-after.png"), pngWithLyingChunkAfterThePicture()},
        {QStringLiteral("lying-before.png"), pngWithLyingChunkBeforeThePicture()},
        {QStringLiteral("one-bit.bmp"), bmpOneBitSixteenMillionRows()},
        {QStringLiteral("eight-bit.bmp"), bmpEightBitThirtyMillionRows()},
        {QStringLiteral("screen.gif"), gifHugeScreen()},
        {QStringLiteral("image.gif"), gifImageBeyondItsData()},
        {QStringLiteral("tall.bmp"), bmpTallHalvesOneBit(32, 4000000)},
    };
    QStringList paths;
    for (const auto &[name, data] : pictures) {
        paths.append(dir.filePath(name));
        ASSERT_TRUE(writeFile(paths.last(), data));
    }
    const QString projects = dir.filePath(QStringLiteral("projects"));
    ASSERT_TRUE(QDir().mkpath(projects));

    QProcess child;
    child.setChildProcessModifier([] {
        const rlimit limit{memoryLimitBytes, memoryLimitBytes};
        ::setrlimit(RLIMIT_AS, &limit);
    });
    child.start(QStringLiteral(FRAMELOOM_PICTURESTEP_CHILD), QStringList{projects} + paths);
    ASSERT_TRUE(child.waitForFinished(300000));
    const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << errors.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << errors.toStdString();
    EXPECT_FALSE(errors.contains(QStringLiteral("out of memory"))) << errors.toStdString();

    QStringList copies;
    QStringList named;
    for (const QString &line : QString::fromLocal8Bit(child.readAllStandardOutput()).split(u'\n')) {
        if (line.startsWith(QStringLiteral("copy ")))
            copies.append(QDir(projects).filePath(QStringLiteral("Pictures/") + line.mid(5)));
        else if (line.startsWith(QStringLiteral("named ")))
            named.append(line.mid(6));
    }
    ASSERT_EQ(copies.size(), paths.size());
    // Every picture but the real one, in slide order.
    EXPECT_EQ(named.join(u'\n').toStdString(),
              paths.mid(0, paths.size() - 1).join(u'\n').toStdString());

    const QImage ramp(copies.constFirst());
    EXPECT_TRUE(near(ramp.pixelColor(2, 240), Qt::black));
    EXPECT_TRUE(near(ramp.pixelColor(637, 240), Qt::white));
    const QImage tall(copies.constLast());
    EXPECT_TRUE(near(tall.pixelColor(320, 100), Qt::black));
    EXPECT_TRUE(near(tall.pixelColor(320, 380), Qt::white));
}

} // namespace
