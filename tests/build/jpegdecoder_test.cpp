// JPEG pictures through the picture decoder: the same pixels as Qt's own JPEG reader gives
// (so the slide copies stay as they were), pictures that are not read whole named, and
// forged frames read within a memory bound.
#include "build/buildoutcome.h"
#include "build/moviebuild.h"
#include "model/projectsnapshot.h"
#include "picture/picturedecoder.h"
#include "picturefixtures.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace PictureFixtures;

namespace {

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// How a test picture is encoded by libjpeg: colour model, luma sampling and coding.
struct Encoding
{
    J_COLOR_SPACE colours = JCS_YCbCr;
    int hSampling = 2;
    int vSampling = 2;
    bool progressive = false;
    bool arithmetic = false;
    int restartRows = 0;
};

// Encodes picture as Qt's writer cannot: grey, CMYK (Adobe's inverted form, the ink
// taken from the picture's lightness), any sampling, progressive or arithmetic coding.
QByteArray encodeJpeg(const QImage &picture, const Encoding &encoding)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *data = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &data, &size);
    info.image_width = JDIMENSION(picture.width());
    info.image_height = JDIMENSION(picture.height());
    const bool grey = encoding.colours == JCS_GRAYSCALE;
    const bool cmyk = encoding.colours == JCS_CMYK;
    info.input_components = grey ? 1 : (cmyk ? 4 : 3);
    info.in_color_space = grey ? JCS_GRAYSCALE : (cmyk ? JCS_CMYK : JCS_RGB);
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    if (!grey && !cmyk) {
        info.comp_info[0].h_samp_factor = encoding.hSampling;
        info.comp_info[0].v_samp_factor = encoding.vSampling;
    }
    if (encoding.progressive)
        jpeg_simple_progression(&info);
    info.arith_code = encoding.arithmetic ? TRUE : FALSE;
    info.restart_in_rows = encoding.restartRows;
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(size_t(picture.width()) * size_t(info.input_components));
    for (int y = 0; y < picture.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            JSAMPLE *out = &row[size_t(x) * size_t(info.input_components)];
            if (grey) {
                out[0] = JSAMPLE(qGray(in[x]));
            } else if (cmyk) {
                out[0] = JSAMPLE(qRed(in[x]));
                out[1] = JSAMPLE(qGreen(in[x]));
                out[2] = JSAMPLE(qBlue(in[x]));
                out[3] = JSAMPLE(128 + qGray(in[x]) / 2);
            } else {
                out[0] = JSAMPLE(qRed(in[x]));
                out[1] = JSAMPLE(qGreen(in[x]));
                out[2] = JSAMPLE(qBlue(in[x]));
            }
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const QByteArray result(reinterpret_cast<const char *>(data), qsizetype(size));
    std::free(data);
    return result;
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
    {"FrameLargerThanItsScan", [] { return forgedHugeJpeg(false); },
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

// Caps this process's address space at what it holds now and extra bytes more.
void limitAddressSpace(rlim_t extra)
{
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = pages * rlim_t(sysconf(_SC_PAGESIZE)) + extra;
    setrlimit(RLIMIT_AS, &limit);
}

struct ForgedCase
{
    const char *name;
    bool progressive;
    // The build's trace of the picture, as a pattern: its reason as the decoder words it.
    const char *trace;
    // The copy's colour: what little the scan holds fills the frame grey; a picture that
    // cannot be read leaves it black.
    QRgb colour;
};

void PrintTo(const ForgedCase &c, std::ostream *out)
{
    *out << c.name;
}

class ForgedJpeg : public testing::TestWithParam<ForgedCase>
{};

// The build's picture step over a JPEG whose header claims 65500 x 65500 pixels, in a child
// process whose address space may grow by 250 MB at most: the step ends inside it, names
// the picture and writes its copy.
TEST_P(ForgedJpeg, IsNamedAndBuiltWithinTheMemoryBound)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ForgedCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("forged.jpg"));
    ASSERT_TRUE(writeFile(path, forgedHugeJpeg(c.progressive)));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("projects")));
    ProjectSnapshot snapshot;
    snapshot.projectName = QStringLiteral("Demo");
    snapshot.projectsFolder = dir.filePath(QStringLiteral("projects"));
    snapshot.movieWidth = 640;
    snapshot.movieHeight = 480;
    SlideEntry entry;
    entry.slide.image = path;
    entry.imagePath = QStringLiteral("forged.jpg");
    snapshot.slides.append(entry);

    EXPECT_EXIT(
        {
            limitAddressSpace(250u << 20);
            BuildOutcome outcome;
            const QList<SlideCopy> copies = writeConfigXML(snapshot, &outcome);
            const QImage copy(snapshot.projectsFolder + QStringLiteral("/Demo/") +
                              copies.value(0).name);
            const bool named = outcome.undecodedPictures == QStringList{path};
            const bool drawn = !copy.isNull() && near(copy.pixelColor(320, 240), c.colour, 8);
            std::fprintf(stderr, "named %d, drawn %d, failures: %s\n", named, drawn,
                         qPrintable(outcome.failures.join(u'|')));
            std::fflush(stderr);
            // The child ends without destructors; its own folder goes first.
            dir.remove();
            std::_Exit(named && drawn && outcome.failures.isEmpty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), c.trace);
}

INSTANTIATE_TEST_SUITE_P(
    Jpeg, ForgedJpeg,
    testing::Values(
        ForgedCase{"Baseline", false,
                   "cannot read [^ ]*/forged\\.jpg completely: Corrupt JPEG data: premature end "
                   "of data segment",
                   qRgb(128, 128, 128)},
        ForgedCase{"Progressive", true,
                   "cannot read [^ ]*/forged\\.jpg: the picture is too large \\(65500x65500 "
                   "pixels\\)",
                   qRgb(0, 0, 0)}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
