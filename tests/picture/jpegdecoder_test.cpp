// JPEG pictures through the picture decoder: the same pixels as Qt's own JPEG reader gives
// (so the slide copies stay as they were), pictures that are not read whole named, files
// that stand for far more work or memory than they hold named within a CPU-time and a memory
// limit, and large progressive photos read as their baseline twins.
#include "build/buildoutcome.h"
#include "build/moviebuild.h"
#include "build/slidepicture.h"
#include "forgedjpegs.h"
#include "model/projectsnapshot.h"
#include "picture/picturedecoder.h"
#include "picturefixtures.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <sys/resource.h>

using namespace PictureFixtures;

namespace {

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

using ForgedJpegs::Encoding;

// Encodes picture as Qt's writer cannot: grey, CMYK (Adobe's inverted form, the ink
// taken from the picture's lightness), any sampling, progressive or arithmetic coding.
QByteArray encodeJpeg(const QImage &picture, const Encoding &encoding)
{
    const bool grey = encoding.colours == JCS_GRAYSCALE;
    const bool cmyk = encoding.colours == JCS_CMYK;
    const int components = grey ? 1 : (cmyk ? 4 : 3);
    return ForgedJpegs::encodeRows(
        picture.width(), picture.height(), encoding, [&](int y, JSAMPLE *row) {
            const auto *in = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
            for (int x = 0; x < picture.width(); ++x, row += components) {
                if (grey) {
                    row[0] = JSAMPLE(qGray(in[x]));
                } else {
                    row[0] = JSAMPLE(qRed(in[x]));
                    row[1] = JSAMPLE(qGreen(in[x]));
                    row[2] = JSAMPLE(qBlue(in[x]));
                    if (cmyk)
                        row[3] = JSAMPLE(128 + qGray(in[x]) / 2);
                }
            }
        });
}

// The picture as Qt's JPEG reader gives it at target: scaled while decoding, then upright.
QImage qtReference(const QString &path, QSize target)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    reader.setScaledSize(turned ? target.transposed() : target);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

QImage photo()
{
    return plasma(1001, 757);
}

struct SameAsQtCase
{
    const char *name;
    QByteArray (*make)();
    QSize target;
};

void PrintTo(const SameAsQtCase &c, std::ostream *out)
{
    *out << c.name;
}

QByteArray sampled(int h, int v)
{
    Encoding encoding;
    encoding.hSampling = h;
    encoding.vSampling = v;
    return encodeJpeg(photo(), encoding);
}

QByteArray coded(J_COLOR_SPACE colours, bool progressive = false, bool arithmetic = false,
                 int restartRows = 0)
{
    Encoding encoding;
    encoding.colours = colours;
    encoding.progressive = progressive;
    encoding.arithmetic = arithmetic;
    encoding.restartRows = restartRows;
    return encodeJpeg(photo(), encoding);
}

QByteArray turned(int orientation)
{
    return withOrientation(encoded(plasma(1200, 900), "jpeg", 85), orientation);
}

// An EXIF segment in little-endian order whose orientation entry is the second of two.
QByteArray littleEndianExif()
{
    const QByteArray jpeg = encoded(plasma(1200, 900), "jpeg", 85);
    const QByteArray exif = QByteArray::fromHex("ffe1002e"
                                                "457869660000"
                                                "49492a0008000000"
                                                "0200"
                                                "0f010200040000004141414100"
                                                "1201030001000000060000"
                                                "00000000");
    return jpeg.left(2) + exif + jpeg.mid(2);
}

// XMP in an APP1 segment ahead of the EXIF one: Qt's reader then finds no orientation.
QByteArray xmpBeforeExif()
{
    const QByteArray xmp = "http://ns.adobe.com/xap/1.0/" + QByteArray(1, '\0') + "<x:xmpmeta/>";
    QByteArray segment = QByteArray::fromHex("ffe1");
    segment.append(char((xmp.size() + 2) >> 8));
    segment.append(char((xmp.size() + 2) & 0xff));
    const QByteArray jpeg = turned(6);
    return jpeg.left(2) + segment + xmp + jpeg.mid(2);
}

// The picture with APP1 segments of these payloads right after its start-of-image marker.
QByteArray withApp1(const QList<QByteArray> &payloads)
{
    const QByteArray jpeg = encoded(plasma(1200, 900), "jpeg", 85);
    QByteArray segments;
    for (const QByteArray &payload : payloads)
        segments += ForgedJpegs::segment(0xe1, payload);
    return jpeg.left(2) + segments + jpeg.mid(2);
}

// EXIF data in big-endian order: the header, then IFDs from offset 8 on, as hexadecimal.
QByteArray exif(const char *ifds)
{
    return QByteArray::fromHex("457869660000"
                               "4d4d002a00000008") +
           QByteArray::fromHex(ifds);
}

// An IFD of one entry (the camera make) that leads to a second IFD holding orientation 8.
const char *const twoIfds = "0001"
                            "010f00020000000441414141"
                            "0000001a"
                            "0001"
                            "011200030000000100080000"
                            "00000000";

const SameAsQtCase sameAsQtCases[] = {
    {"Sampled420", [] { return sampled(2, 2); }, {640, 480}},
    {"Sampled422", [] { return sampled(2, 1); }, {640, 480}},
    {"Sampled440", [] { return sampled(1, 2); }, {425, 350}},
    {"Sampled444", [] { return sampled(1, 1); }, {320, 240}},
    {"Progressive", [] { return coded(JCS_YCbCr, true); }, {640, 480}},
    {"Arithmetic", [] { return coded(JCS_YCbCr, false, true); }, {640, 480}},
    {"RestartMarkers", [] { return coded(JCS_YCbCr, false, false, 2); }, {320, 240}},
    // A grey picture reduced by less than half goes through Qt's painter, by more through
    // its area averaging.
    {"GreyReducedALittle", [] { return coded(JCS_GRAYSCALE); }, {640, 480}},
    {"GreyReducedMuch", [] { return coded(JCS_GRAYSCALE); }, {200, 150}},
    {"Cmyk", [] { return coded(JCS_CMYK); }, {640, 480}},
    {"Enlarged", [] { return encoded(plasma(160, 120), "jpeg", 85); }, {640, 480}},
    {"ExactSize", [] { return encoded(plasma(640, 480), "jpeg", 85); }, {640, 480}},
    {"Panorama", [] { return encoded(plasma(3000, 500), "jpeg", 85); }, {640, 480}},
    {"Orientation1", [] { return turned(1); }, {640, 480}},
    {"Orientation2", [] { return turned(2); }, {640, 480}},
    {"Orientation3", [] { return turned(3); }, {640, 480}},
    {"Orientation4", [] { return turned(4); }, {640, 480}},
    {"Orientation5", [] { return turned(5); }, {640, 480}},
    {"Orientation6", [] { return turned(6); }, {640, 480}},
    {"Orientation7", [] { return turned(7); }, {640, 480}},
    {"Orientation8", [] { return turned(8); }, {425, 350}},
    {"LittleEndianExif", littleEndianExif, {640, 480}},
    {"XmpBeforeExif", xmpBeforeExif, {640, 480}},
    // The segments are joined before the EXIF data is read.
    {"ExifSplitOverThreeSegments",
     [] {
         const QByteArray data = exif(twoIfds);
         return withApp1({data.left(17), data.mid(17, 24), data.mid(41)});
     },
     {640, 480}},
    {"OrientationInTheSecondIfd", [] { return withApp1({exif(twoIfds)}); }, {425, 350}},
    {"IfdLeadingBackwards",
     [] {
         return withApp1({exif("0001"
                               "010f00020000000441414141"
                               "00000008")});
     },
     {640, 480}},
    // The first IFD's entry count is read from the second segment's header.
    {"IfdRunningBeyondTheData",
     [] {
         return withApp1({exif(""), exif("")});
     },
     {640, 480}},
    {"OrientationNotAShort",
     [] {
         return withApp1({exif("0001"
                               "011200040000000100000006"
                               "00000000")});
     },
     {640, 480}},
    {"CutInTheScan", [] { return sampled(2, 2).chopped(20000); }, {640, 480}},
};

class JpegSameAsQt : public testing::TestWithParam<SameAsQtCase>
{};

TEST_P(JpegSameAsQt, DecodesTheSamePixels)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.jpg"));
    ASSERT_TRUE(writeFile(path, GetParam().make()));
    const QSize target = GetParam().target;

    const PictureDecoder::Result result =
        PictureDecoder::decode(path, [&](QSize) { return target; });

    ASSERT_EQ(result.image.size(), target);
    EXPECT_EQ(result.image.format(), QImage::Format_RGB32);
    EXPECT_TRUE(result.image == qtReference(path, target));
}

INSTANTIATE_TEST_SUITE_P(Jpeg, JpegSameAsQt, testing::ValuesIn(sameAsQtCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct WholeCase
{
    const char *name;
    QByteArray (*make)();
    // What the problem says after the picture's path; empty for a picture read whole.
    const char *problem;
};

void PrintTo(const WholeCase &c, std::ostream *out)
{
    *out << c.name;
}

QByteArray baseline()
{
    return encoded(plasma(200, 150), "jpeg", 90);
}

QByteArray progressive()
{
    return progressiveJpeg(plasma(200, 150));
}

// Bytes between the last scan and the end marker that belong to no segment: the decoder
// passes over them, and nothing of the picture is missing.
QByteArray extraneousBytes()
{
    const QByteArray whole = baseline();
    return whole.chopped(2) + QByteArray::fromHex("0102") + whole.right(2);
}

// Sixteen and more 1-bits in a row, which no Huffman table of the file codes for, in the
// middle of the scan.
QByteArray badHuffmanCode()
{
    QByteArray jpeg = baseline();
    const qsizetype middle = (jpeg.indexOf(QByteArray::fromHex("ffda")) + jpeg.size()) / 2;
    jpeg.replace(middle, 8, QByteArray::fromHex("ff00ff00ff00ff00"));
    return jpeg;
}

const char *const cutShort = " completely: the file is cut short";

const WholeCase wholeCases[] = {
    {"Baseline", baseline, ""},
    {"Progressive", progressive, ""},
    {"WithExif", [] { return withOrientation(baseline(), 6); }, ""},
    {"TrailingBytesAfterTheEnd", []() -> QByteArray { return baseline() + QByteArray(100, '\0'); },
     ""},
    {"ExtraneousBytesBeforeTheEnd", extraneousBytes, ""},
    {"CutInTheScan", [] { return baseline().chopped(300); }, cutShort},
    {"CutBeforeTheEndMarker", [] { return baseline().chopped(2); }, cutShort},
    {"ProgressiveCutBetweenScans", [] { return progressive().left(progressive().size() / 2); },
     cutShort},
    {"BadHuffmanCode", badHuffmanCode, " completely: Corrupt JPEG data: bad Huffman code"},
    // The end marker is there, but the scan ends long before the frame is filled.
    {"FrameLargerThanItsScan", [] { return ForgedJpegs::colourClaimingFrame(4000, 3000); },
     " completely: Corrupt JPEG data: premature end of data segment"},
};

class JpegReadWhole : public testing::TestWithParam<WholeCase>
{};

TEST_P(JpegReadWhole, NamesEveryPictureNotReadWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.jpg"));
    ASSERT_TRUE(writeFile(path, GetParam().make()));

    const PictureDecoder::Result result =
        PictureDecoder::decode(path, [](QSize) { return QSize(64, 48); });

    const QString expected = QString::fromLatin1(GetParam().problem);
    EXPECT_EQ(result.problem,
              expected.isEmpty() ? QString() : QStringLiteral("cannot read ") + path + expected);
    // What could be read is there, the rest filled in by the decoder.
    EXPECT_EQ(result.image.size(), QSize(64, 48));
}

INSTANTIATE_TEST_SUITE_P(Jpeg, JpegReadWhole, testing::ValuesIn(wholeCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(JpegReadWhole, FileCutInItsHeaderIsNotAPicture)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.jpg"));
    ASSERT_TRUE(writeFile(path, baseline().left(40)));

    const PictureDecoder::Result result =
        PictureDecoder::decode(path, [](QSize) { return QSize(64, 48); });

    EXPECT_TRUE(result.image.isNull());
    EXPECT_EQ(result.problem, QStringLiteral("cannot read %1: the file is cut short").arg(path));
}

struct HeaderCase
{
    const char *name;
    QByteArray (*make)();
    QSize wholeSize;
    qint64 coefficientBytes;
};

void PrintTo(const HeaderCase &c, std::ostream *out)
{
    *out << c.name;
}

class JpegHeader : public testing::TestWithParam<HeaderCase>
{};

// The header probe of a JPEG gives its frame as the decoder reads it, past any number of APP1
// segments, and what its coefficients take when it is stored in several scans; a header cut
// short gives no size.
TEST_P(JpegHeader, GivesTheFrameAsTheDecoderReadsIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.jpg"));
    ASSERT_TRUE(writeFile(path, GetParam().make()));

    const PictureDecoder::Header header = PictureDecoder::header(path);

    EXPECT_EQ(header.format, "jpeg");
    EXPECT_EQ(header.wholeSize, GetParam().wholeSize);
    EXPECT_EQ(header.coefficientBytes, GetParam().coefficientBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Jpeg, JpegHeader,
    testing::Values(HeaderCase{"Baseline", baseline, {200, 150}, 0},
                    // In 4:2:0, luma in 26x20 blocks (rounded up to whole sampling units), each
                    // chroma component in 13x10: 780 blocks of 128 bytes.
                    HeaderCase{"Progressive", progressive, {200, 150}, 780 * 128},
                    HeaderCase{"ManyApp1Segments",
                               [] { return ForgedJpegs::jpegWithApp1Segments(1000); },
                               {64, 48},
                               0},
                    HeaderCase{"FrameBeyondThePixelBound",
                               [] { return ForgedJpegs::colourClaimingFrame(65500, 65500); },
                               {65500, 65500},
                               0},
                    HeaderCase{"CutInItsHeader", [] { return baseline().left(40); }, {}, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// What the picture step may take in a process of its own: 250 MB of memory at its peak, and
// about 3 s of CPU, limited at twice that for a loaded machine. The address space is limited
// too, so that a step that would reach for gigabytes ends at once; Qt and the program take
// about 130 MB of it besides their memory, and a step that stays within its bound keeps far
// below the limit.
constexpr long stepPeakKilobytes = 250 * 1024;
constexpr rlim_t stepAddressSpace = rlim_t(512) << 20;
constexpr rlim_t stepCpuSeconds = 6;

struct HostileCase
{
    const char *name;
    QByteArray (*make)();
    // What the build's trace says after "cannot read PATH"; empty for a picture read whole.
    const char *reason;
    // The copy's top-left and bottom-right colours: black where nothing could be read, grey
    // where the scan ends early and libjpeg fills the rest.
    QRgb topLeft;
    QRgb bottomRight;
};

void PrintTo(const HostileCase &c, std::ostream *out)
{
    *out << c.name;
}

constexpr QRgb black = qRgb(0, 0, 0);
constexpr QRgb grey = qRgb(128, 128, 128);
const char *const tooLarge65500 = ": the picture is too large (65500x65500 pixels)";

const HostileCase hostileCases[] = {
    // 1 MB of empty scans after a frame that 1 MB can justify: each scan passes over the
    // frame's million blocks. The file is read no further than 30 scans, and drawn from them.
    {"RepeatedScans", [] { return ForgedJpegs::progressiveWithRepeatedScans(8000, 8000, 100000); },
     " completely: the picture has more than 30 scans", grey, grey},
    // 50 KB cannot hold the first scan of a million blocks.
    {"ScansBeyondTheirFile",
     [] { return ForgedJpegs::progressiveWithRepeatedScans(8000, 8000, 5000); },
     ": the file is too small for a picture of 8000x8000 pixels", black, black},
    // The orientation is in the first segment: the picture turns a quarter clockwise, blue
    // (bottom left) coming to the top left and green (top right) to the bottom right.
    {"MillionApp1Segments", [] { return ForgedJpegs::jpegWithApp1Segments(1000000); }, "",
     qRgb(0, 0, 255), qRgb(0, 255, 0)},
    {"BaselineFrame65500", [] { return ForgedJpegs::colourClaimingFrame(65500, 65500); },
     tooLarge65500, black, black},
    {"ProgressiveFrame65500", [] { return ForgedJpegs::colourClaimingFrame(65500, 65500, true); },
     tooLarge65500, black, black},
    {"GreyFrame65500", [] { return ForgedJpegs::greyClaimingFrame(65500, 65500); }, tooLarge65500,
     black, black},
    // Just within the pixel bound, 300 megapixels in a few hundred bytes.
    {"BaselineFrameAtThePixelBound", [] { return ForgedJpegs::colourClaimingFrame(17320, 17320); },
     " completely: Corrupt JPEG data: premature end of data segment", grey, grey},
    {"GreyFrameAtThePixelBound", [] { return ForgedJpegs::greyClaimingFrame(17320, 17320); },
     " completely: Corrupt JPEG data: premature end of data segment", grey, grey},
    {"ProgressiveFrameAtThePixelBound",
     [] { return ForgedJpegs::colourClaimingFrame(17320, 17320, true); },
     ": the file is too small for a picture of 17320x17320 pixels", black, black},
};

class HostileJpeg : public testing::TestWithParam<HostileCase>
{};

// Runs the picture-step child with args in a process of its own under a CPU-time and an
// address-space limit; false when it did not end normally with exit code 0.
bool runLimitedChild(const QStringList &args, QString *output, QString *errors)
{
    QProcess child;
    child.setChildProcessModifier([] {
        const rlimit memory{stepAddressSpace, stepAddressSpace};
        ::setrlimit(RLIMIT_AS, &memory);
        const rlimit cpu{stepCpuSeconds, stepCpuSeconds};
        ::setrlimit(RLIMIT_CPU, &cpu);
    });
    child.start(QStringLiteral(FRAMELOOM_PICTURESTEP_CHILD), args);
    const bool ended = child.waitForFinished(120000);
    *output = QString::fromLocal8Bit(child.readAllStandardOutput());
    *errors = QString::fromLocal8Bit(child.readAllStandardError());
    return ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}

// The build's picture step and the chooser's preview over a JPEG that stands for far more
// work or memory than it holds, each in a process of its own under a CPU-time and an
// address-space limit: both end inside the limits and within the memory bound, the step
// names the picture with the reason and writes its copy, and the preview shows what the
// step can draw.
TEST_P(HostileJpeg, IsNamedCopiedAndPreviewedWithinTimeAndMemory)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's shadow memory does not fit under an address-space limit";
#endif
    const HostileCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hostile.jpg"));
    ASSERT_TRUE(writeFile(path, c.make()));
    const QString projects = dir.filePath(QStringLiteral("projects"));
    ASSERT_TRUE(QDir().mkpath(projects));

    QString output;
    QString errors;
    ASSERT_TRUE(runLimitedChild({QStringLiteral("copies"), projects, path}, &output, &errors))
        << errors.toStdString();
    const QString reason = QString::fromLatin1(c.reason);
    const QStringList lines = output.split(u'\n');
    ASSERT_FALSE(lines.isEmpty());
    ASSERT_TRUE(lines.first().startsWith(QStringLiteral("copy "))) << errors.toStdString();
    EXPECT_EQ(lines.contains(QStringLiteral("named ") + path), !reason.isEmpty());
    if (reason.isEmpty())
        EXPECT_FALSE(errors.contains(QStringLiteral("cannot read"))) << errors.toStdString();
    else
        EXPECT_TRUE(errors.contains(QStringLiteral("cannot read ") + path + reason + u' '))
            << errors.toStdString();
    const QImage copy(projects + QStringLiteral("/Pictures/") + lines.first().mid(5));
    ASSERT_EQ(copy.size(), QSize(640, 480));
    EXPECT_TRUE(near(copy.pixelColor(8, 8), c.topLeft, 8));
    EXPECT_TRUE(near(copy.pixelColor(631, 471), c.bottomRight, 8));

    ASSERT_TRUE(runLimitedChild({QStringLiteral("preview"), path}, &output, &errors))
        << errors.toStdString();
    const bool drawn = reason.isEmpty() || reason.startsWith(QStringLiteral(" completely"));
    EXPECT_EQ(output.trimmed(),
              (drawn ? QStringLiteral("shown ") : QStringLiteral("empty ")) + path);
    EXPECT_EQ(errors.contains(QStringLiteral("cannot read")), false) << errors.toStdString();

    // The largest peak of this process's children: ctest runs every test in a process of its
    // own.
    rusage children{};
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &children), 0);
    EXPECT_LT(children.ru_maxrss, stepPeakKilobytes);
}

INSTANTIATE_TEST_SUITE_P(Jpeg, HostileJpeg, testing::ValuesIn(hostileCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct LargeCase
{
    const char *name;
    int width;
    int height;
    // Luma sampling: 1 for full colour resolution (4:4:4), 2 for half both ways (4:2:0).
    int sampling;
};

void PrintTo(const LargeCase &c, std::ostream *out)
{
    *out << c.name;
}

class LargeProgressiveJpeg : public testing::TestWithParam<LargeCase>
{};

// A large progressive photo needs buffers for all its coefficients (288 MB for 8000x6000 in
// full colour resolution, 300 MB for the 20000x5000 panorama), which its file justifies: it
// is read whole, and its copy is the copy of the same picture stored in one baseline scan.
// Progressive coding only orders the same quantised coefficients otherwise, and libjpeg
// decodes them with the same inverse DCT: the copies are identical, not merely close.
TEST_P(LargeProgressiveJpeg, IsCopiedAsItsBaselineTwin)
{
    const LargeCase &c = GetParam();
    Encoding encoding;
    encoding.hSampling = c.sampling;
    encoding.vSampling = c.sampling;
    QTemporaryDir dir;
    const QString baselinePath = dir.filePath(QStringLiteral("baseline.jpg"));
    ASSERT_TRUE(writeFile(baselinePath, ForgedJpegs::gradientJpeg(c.width, c.height, encoding)));
    encoding.progressive = true;
    const QString progressivePath = dir.filePath(QStringLiteral("progressive.jpg"));
    ASSERT_TRUE(writeFile(progressivePath, ForgedJpegs::gradientJpeg(c.width, c.height, encoding)));

    QString baselineWarning;
    QString progressiveWarning;
    const QImage baseline = SlidePicture::scaled(baselinePath, 640, 480, &baselineWarning);
    const QImage progressive = SlidePicture::scaled(progressivePath, 640, 480, &progressiveWarning);

    EXPECT_EQ(baselineWarning.toStdString(), "");
    EXPECT_EQ(progressiveWarning.toStdString(), "");
    ASSERT_EQ(progressive.size(), QSize(640, 480));
    EXPECT_TRUE(progressive == baseline);
}

INSTANTIATE_TEST_SUITE_P(Jpeg, LargeProgressiveJpeg,
                         testing::Values(LargeCase{"FullColour8000x6000", 8000, 6000, 1},
                                         LargeCase{"Panorama20000x5000", 20000, 5000, 2}),
                         [](const auto &info) { return std::string(info.param.name); });

// A progressive photo of more scans than the decoder reads is drawn from its first 30 and
// named: its lowest frequencies come first, so the copy is the picture with less detail,
// close to the whole picture's copy, not black.
TEST(ProgressiveJpeg, OfMoreScansThanTheLimitIsDrawnFromTheFirstAndNamed)
{
    // A gradient crossed by sharp stripes, which need the high frequencies.
    const auto stripes = [](int y, JSAMPLE *row) {
        for (int x = 0; x < 800; ++x, row += 3) {
            const bool stripe = (x / 3) % 4 == 0;
            row[0] = JSAMPLE(stripe ? 255 : x * 255 / 800);
            row[1] = JSAMPLE(stripe ? 255 : y * 255 / 600);
            row[2] = JSAMPLE(stripe ? 255 : 128);
        }
    };
    Encoding encoding;
    QTemporaryDir dir;
    const QString baselinePath = dir.filePath(QStringLiteral("baseline.jpg"));
    ASSERT_TRUE(writeFile(baselinePath, ForgedJpegs::encodeRows(800, 600, encoding, stripes)));
    encoding.scanPerCoefficient = true;
    const QString manyPath = dir.filePath(QStringLiteral("many-scans.jpg"));
    ASSERT_TRUE(writeFile(manyPath, ForgedJpegs::encodeRows(800, 600, encoding, stripes)));

    QString warning;
    const QImage many = SlidePicture::scaled(manyPath, 640, 480, &warning);
    const QImage baseline = SlidePicture::scaled(baselinePath, 640, 480);
    EXPECT_EQ(warning.toStdString(), QString(u"cannot read " + manyPath +
                                             u" completely: the picture has more than 30 scans")
                                         .toStdString());
    const double difference = PictureFixtures::rmse(many, baseline);
    EXPECT_GT(difference, 0.5) << "the picture was read whole";
    // A black copy would be off by over 30%.
    EXPECT_LT(difference, 10) << "the picture was not drawn from its first scans";
}

} // namespace
