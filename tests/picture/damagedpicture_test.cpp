#include "build/slidepicture.h"
#include "forgedpictures.h"
#include "picture/spliceddevice.h"
#include "picturefixtures.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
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

// Reads anywhere among many pieces, in any order, give the bytes the pieces stand for.
TEST(SplicedDevice, ReadsAnyPositionAmongManyPieces)
{
    QByteArray data;
    for (int i = 0; i < 4096; ++i)
        data += char(i * 7);
    QBuffer file(&data);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QList<SplicedDevice::Piece> pieces;
    QByteArray expected;
    for (int i = 0; i < 1000; ++i) {
        const int length = 1 + i % 5;
        if (i % 3 == 0) {
            pieces.append({(i * 13) % 4000, length, {}});
            expected += data.mid((i * 13) % 4000, length);
        } else if (i % 3 == 1) {
            pieces.append({0, 0, QByteArray(length, char('a' + i % 26))});
            expected += QByteArray(length, char('a' + i % 26));
        } else {
            pieces.append({SplicedDevice::zeros, length, {}});
            expected += QByteArray(length, '\0');
        }
    }
    SplicedDevice spliced(&file, pieces);
    ASSERT_EQ(spliced.size(), expected.size());
    EXPECT_EQ(spliced.readAll(), expected);
    for (qint64 at = expected.size() - 7; at > 0; at -= 97) {
        ASSERT_TRUE(spliced.seek(at));
        EXPECT_EQ(spliced.read(11), expected.mid(at, 11)) << at;
    }
}

// The address space the picture step may take in a process of its own: the program and Qt
// need about 130 MB of it; a picture allowed its full bound would not fit beside them.
constexpr rlim_t memoryLimitBytes = rlim_t(512) * 1024 * 1024;

// The CPU time the picture step or the preview may take over all the hostile pictures below
// together: a few seconds, where without bounds on work and linear reading several took tens
// of seconds each.
constexpr rlim_t cpuLimitSeconds = 30;

// What the copy step makes of a picture; the preview shows whatever is not refused.
enum class Outcome
{
    Read,
    ReadInPart,
    Refused,
};

// A hostile picture: its file name (whose suffix picks the copy's encoder), how it is made,
// what comes of it and, for a picture named, what the console says is wrong, in part.
struct HostileCase
{
    const char *name;
    std::function<QByteArray()> make;
    Outcome outcome;
    const char *reason;
};

// A PNG whose picture data is damaged halfway through: zlib refuses it.
QByteArray pngWithBadData(int colourType)
{
    QByteArray data = zlibZeros(pngDataBytes(300, 200, 8, colourType, false));
    data.replace(data.size() / 2, 8, QByteArray(8, char(0xff)));
    return png(300, 200, 8, colourType, data);
}

// Pictures that promise more than their files hold, that stand for much work in few bytes,
// that no decoder takes, real pictures of shapes that would cost much if widened whole, and
// pictures libpng warns of and reads.
const HostileCase hostileCases[] = {
    {"lying-after.png", pngWithLyingChunkAfterThePicture, Outcome::ReadInPart,
     "its tEXt chunk at byte 88 claims 1677721637 bytes, more than the file holds"},
    {"lying-before.png", pngWithLyingChunkBeforeThePicture, Outcome::Refused,
     "its tEXt chunk at byte 33 claims 1677721637 bytes, more than the file holds"},
    {"one-bit.bmp", bmpOneBitSixteenMillionRows, Outcome::Refused,
     "the file holds 16 of the 64000000 bytes of pixels its header promises"},
    {"eight-bit.bmp", bmpEightBitThirtyMillionRows, Outcome::Refused,
     "the file holds 16 of the 240000000 bytes of pixels its header promises"},
    {"screen.gif", gifHugeScreen, Outcome::Refused,
     "the picture is too large (13328x13365 pixels)"},
    {"image.gif", gifImageBeyondItsData, Outcome::Refused,
     "its picture data can make at most 20480 of its 4000x4000 pixels"},
    {"tall.bmp", [] { return bmpTallHalvesOneBit(32, 4000000); }, Outcome::Read, nullptr},
    {"text-bombs.png", [] { return pngWithTextBombs(300, 7900000); }, Outcome::Read, nullptr},
    {"one-bit-60000.png", [] { return zeroPng(60000, 60000, 1, 0); }, Outcome::Refused,
     "the picture is too large (60000x60000 pixels)"},
    {"grey-50000.png", [] { return zeroPng(50000, 50000, 8, 0); }, Outcome::Refused,
     "the picture is too large (50000x50000 pixels)"},
    {"one-byte-blocks.gif", [] { return gifOfSingleCodes(2970, 2970, 1); }, Outcome::Read, nullptr},
    {"empty-chunks.png", [] { return pngWithEmptyDataChunks(4000000); }, Outcome::Read, nullptr},
    {"interlaced-rgba.png", [] { return zeroPng(16000, 16000, 8, 6, true); }, Outcome::Refused,
     "the picture is too large (16000x16000 pixels)"},
    {"interlaced-grey.png", [] { return zeroPng(16000, 17000, 8, 0, true); }, Outcome::Read,
     nullptr},
    {"run-length-cut.bmp", [] { return bmpRunLengthWithoutEnd(4000, 4000); }, Outcome::ReadInPart,
     "the file ends inside its run-length pixel data, before the end-of-bitmap mark"},
    {"run-length.bmp", [] { return bmpRunLengthZeros(4000, 4000); }, Outcome::Read, nullptr},
    {"no-pixels.png", [] { return zeroPng(0, 0, 8, 0); }, Outcome::Refused,
     "its header gives it no pixels (0x0)"},
    {"no-pixels.bmp", [] { return bmpZeros(0, 0, 24); }, Outcome::Refused,
     "its header gives it no pixels (0x0)"},
    {"no-pixels.gif", [] { return gif(0, 0, 0); }, Outcome::Refused,
     "its header gives it no pixels (0x0)"},
    {"million-wide.png", [] { return zeroPng(1000001, 3, 8, 2); }, Outcome::Read, nullptr},
    {"twenty-million-wide.png", [] { return zeroPng(20000000, 1, 8, 2); }, Outcome::Refused,
     "the picture is too large (20000000x1 pixels)"},
    {"sixty-four-bits.bmp", bmpSixtyFourBits, Outcome::Refused,
     "its pixels have 64 bits each, a depth that cannot be read"},
    {"bad-data-grey.png", [] { return pngWithBadData(0); }, Outcome::Refused, "libpng error: "},
    {"bad-data-rgb.png", [] { return pngWithBadData(2); }, Outcome::Refused, "libpng error: "},
    {"broken-profile.png", [] { return pngWithBrokenProfile(64, 48); }, Outcome::Read, nullptr},
    {"large-broken-profile.png", [] { return pngWithBrokenProfile(2000, 1500); }, Outcome::Read,
     nullptr},
};

enum class Step
{
    Copies,
    Preview,
};

class HostilePictures : public testing::TestWithParam<Step>
{};

// The copy step of a build, and the chooser's preview, over every hostile picture end inside
// the limits on memory and CPU time: nothing they need is refused for memory, every picture
// that cannot be read whole is named with what is wrong, on the console and never by a
// library's own line, and what can be drawn is. (The preview takes no BMP, as the chooser's.)
TEST_P(HostilePictures, EndInsideLimitsOnMemoryAndTime)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's shadow memory does not fit under an address-space limit";
#endif
    const bool copies = GetParam() == Step::Copies;
    QTemporaryDir dir;
    QStringList paths;
    for (const HostileCase &c : hostileCases) {
        paths.append(dir.filePath(QLatin1String(c.name)));
        ASSERT_TRUE(writeFile(paths.last(), c.make())) << c.name;
    }
    const QString projects = dir.filePath(QStringLiteral("projects"));
    ASSERT_TRUE(QDir().mkpath(projects));

    QProcess child;
    child.setChildProcessModifier([] {
        const rlimit memory{memoryLimitBytes, memoryLimitBytes};
        ::setrlimit(RLIMIT_AS, &memory);
        const rlimit cpu{cpuLimitSeconds, cpuLimitSeconds + 1};
        ::setrlimit(RLIMIT_CPU, &cpu);
    });
    child.start(QStringLiteral(FRAMELOOM_PICTURESTEP_CHILD),
                (copies ? QStringList{QStringLiteral("copies"), projects}
                        : QStringList{QStringLiteral("preview")}) +
                    paths);
    ASSERT_TRUE(child.waitForFinished(300000));
    const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << errors.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << errors.toStdString();
    EXPECT_FALSE(errors.contains(QStringLiteral("out of memory"))) << errors.toStdString();
    // Every line of the console is the program's own.
    for (const QString &line : errors.split(u'\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(line.startsWith(QStringLiteral("Frameloom : ")) ||
                    line.startsWith(QStringLiteral("QStandardPaths: ")))
            << line.toStdString();

    QStringList copyNames;
    QStringList named;
    QStringList shown;
    for (const QString &line : QString::fromLocal8Bit(child.readAllStandardOutput()).split(u'\n')) {
        if (line.startsWith(QStringLiteral("copy ")))
            copyNames.append(QDir(projects).filePath(QStringLiteral("Pictures/") + line.mid(5)));
        else if (line.startsWith(QStringLiteral("named ")))
            named.append(line.mid(6));
        else if (line.startsWith(QStringLiteral("shown ")))
            shown.append(line.mid(6));
    }
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const HostileCase &c = hostileCases[i];
        const QString &path = paths.at(i);
        if (!copies) {
            const bool previewed = !path.endsWith(u".bmp") && c.outcome != Outcome::Refused;
            EXPECT_EQ(shown.contains(path), previewed) << c.name;
            continue;
        }
        EXPECT_EQ(named.contains(path), c.outcome != Outcome::Read) << c.name;
        if (c.reason) {
            const QString trace =
                QStringLiteral("cannot read %1%2: %3")
                    .arg(path,
                         c.outcome == Outcome::ReadInPart ? QStringLiteral(" completely")
                                                          : QString(),
                         QLatin1String(c.reason));
            EXPECT_TRUE(errors.contains(trace)) << c.name << "\n" << errors.toStdString();
        }
    }
    if (!copies)
        return;
    ASSERT_EQ(copyNames.size(), paths.size());
    const QImage ramp(copyNames.at(0));
    EXPECT_TRUE(near(ramp.pixelColor(2, 240), Qt::black));
    EXPECT_TRUE(near(ramp.pixelColor(637, 240), Qt::white));
    const QImage tall(copyNames.at(6));
    EXPECT_TRUE(near(tall.pixelColor(320, 100), Qt::black));
    EXPECT_TRUE(near(tall.pixelColor(320, 380), Qt::white));
}

INSTANTIATE_TEST_SUITE_P(Steps, HostilePictures, testing::Values(Step::Copies, Step::Preview),
                         [](const auto &info) {
                             return info.param == Step::Copies ? "Copies" : "Preview";
                         });

} // namespace
