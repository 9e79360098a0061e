// Benchmark driver for the picture step of the movie build.
//   generate DIR COUNT WIDTH HEIGHT   writes COUNT noisy-gradient JPEG photos into DIR
//   copies DIR PROJECTS W H           the copy step (writeConfigXML) over DIR's photos; its
//                                     wall and CPU time on standard error
//   build DIR WORKDIR W H             a whole build (createVideo) in WORKDIR over DIR's pictures
//   scans DIR                         writes A4 scans at 600 dpi (24-bit BMP, GIF, grey PNG)
//                                     and a 16000x12000 grey PNG into DIR
//   forged DIR                        writes pictures whose headers promise far more than
//                                     their files hold into DIR: JPEGs that claim 65500x65500
//                                     pixels (baseline, progressive), a PNG chunk whose length
//                                     lies, BMP and GIF sizes forged in a few bytes; small files
//                                     that stand for much work, pictures no decoder takes,
//                                     top-down BMPs and their twins, pictures at the bounds; and,
//                                     named jpeg-*, JPEGs of many scans or APP1 segments, frames
//                                     of 65500x65500 pixels, and large progressives with their
//                                     baseline twins
//   preview PICTURE [full]            the chooser preview's decode (150-pixel box) of PICTURE,
//                                     with full against a full decode of it, in ms; what it
//                                     names, on standard output and standard error
//   gifquality PICTURE W H            error of the GIF copy of PICTURE against its smooth
//                                     stretch to W x H, with libimagequant and with giflib
#include "build/buildstatuslistener.h"
#include "build/gifwriter.h"
#include "build/moviebuild.h"
#include "build/slidepicture.h"
#include "forgedjpegs.h"
#include "forgedpictures.h"
#include "model/brmproject.h"
#include "model/projectsnapshot.h"
#include "picture/picturedecoder.h"
#include "picturefixtures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <gif_lib.h>
#include <thread>
#include <vector>

namespace {

using PictureFixtures::giflibQuantized;
using PictureFixtures::rmse;
using PictureFixtures::writeGif;

// One row of a photo-like picture: smooth gradients with a per-photo tint and pixel noise,
// so the JPEG carries realistic detail.
void noisyGradientRow(int width, int height, int y, quint32 seed, QRandomGenerator &random,
                      QRgb *line)
{
    const int tint = int(seed % 97);
    for (int x = 0; x < width; ++x) {
        const int noise = int(random.bounded(48u)) - 24;
        const int r = std::clamp(255 * x / width + noise, 0, 255);
        const int g = std::clamp(255 * y / height + tint - noise, 0, 255);
        const int b = std::clamp(128 + (x ^ y) % 96 - 48 + noise, 0, 255);
        line[x] = qRgb(r, g, b);
    }
}

QImage noisyGradient(int width, int height, quint32 seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < height; ++y)
        noisyGradientRow(width, height, y, seed, random,
                         reinterpret_cast<QRgb *>(image.scanLine(y)));
    return image;
}

// The same photo-like picture encoded by libjpeg row by row, so that pictures of a hundred
// megapixels are made without being held whole.
QByteArray noisyGradientJpeg(int width, int height, quint32 seed,
                             const ForgedJpegs::Encoding &encoding)
{
    QRandomGenerator random(seed);
    std::vector<QRgb> line(static_cast<size_t>(width));
    return ForgedJpegs::encodeRows(width, height, encoding, [&](int y, JSAMPLE *row) {
        noisyGradientRow(width, height, y, seed, random, line.data());
        for (int x = 0; x < width; ++x, row += 3) {
            row[0] = JSAMPLE(qRed(line[size_t(x)]));
            row[1] = JSAMPLE(qGreen(line[size_t(x)]));
            row[2] = JSAMPLE(qBlue(line[size_t(x)]));
        }
    });
}

int generate(const QString &dir, int count, int width, int height)
{
    QDir().mkpath(dir);
    std::vector<std::thread> workers;
    const int threads = int(std::max(1u, std::thread::hardware_concurrency()));
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([=] {
            for (int i = t; i < count; i += threads) {
                const QString path =
                    dir + QStringLiteral("/photo%1.jpg").arg(i + 1, 3, 10, QLatin1Char('0'));
                noisyGradient(width, height, quint32(i + 1)).save(path, "jpeg", 90);
            }
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    return 0;
}

// A scanned page: a grey ramp, or a 256-colour palette gradient for the GIF.
int scans(const QString &dir)
{
    QDir().mkpath(dir);
    const int width = 4960;
    const int height = 7016;
    noisyGradient(width, height, 7).save(dir + QStringLiteral("/a4.bmp"), "bmp");
    QImage grey(width, height, QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            grey.scanLine(y)[x] = uchar((x * 255 / width + y * 255 / height) / 2 ^ (x & 7));
    grey.save(dir + QStringLiteral("/a4grey.png"));
    QImage indexed = grey.convertToFormat(QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < 256; ++i)
        table.append(qRgb(i, 255 - i, (i * 7) & 255));
    indexed.setColorTable(table);
    writeGif(dir + QStringLiteral("/a4.gif"), indexed);
    grey = QImage();
    indexed = QImage();

    QImage big(16000, 12000, QImage::Format_Grayscale8);
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < big.width(); ++x)
            big.scanLine(y)[x] = uchar((x / 63 + y / 47) ^ (x & 3));
    big.save(dir + QStringLiteral("/big16000x12000.png"));
    return 0;
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

int forged(const QString &dir)
{
    using namespace ForgedPictures;
    QDir().mkpath(dir);
    const std::pair<const char *, QByteArray> pictures[] = {
        {"baseline.jpg", PictureFixtures::forgedHugeJpeg(false)},
        {"progressive.jpg", PictureFixtures::forgedHugeJpeg(true)},
        {"lying-after.png", pngWithLyingChunkAfterThePicture()},
        {"lying-before.png", pngWithLyingChunkBeforeThePicture()},
        {"one-bit.bmp", bmpOneBitSixteenMillionRows()},
        {"eight-bit.bmp", bmpEightBitThirtyMillionRows()},
        {"screen.gif", gifHugeScreen()},
        {"image.gif", gifImageBeyondItsData()},
    };
    for (const auto &[name, data] : pictures) {
        if (!writeFile(dir + u'/' + QLatin1String(name), data))
            return 1;
    }

    // Small files that stand for much work, valid pictures at the bounds and pictures that
    // were refused or misread before: PNG, GIF and BMP.
    const std::pair<const char *, std::function<QByteArray()>> costly[] = {
        {"ztxt-bombs.png", [] { return pngWithTextBombs(300, 7900000); }},
        {"one-bit-60000.png", [] { return zeroPng(60000, 60000, 1, 0); }},
        {"grey-50000.png", [] { return zeroPng(50000, 50000, 8, 0); }},
        {"one-byte-blocks.gif", [] { return gifOfSingleCodes(2970, 2970, 1); }},
        {"empty-idat.png", [] { return pngWithEmptyDataChunks(4000000); }},
        {"interlaced-rgba-16000.png", [] { return zeroPng(16000, 16000, 8, 6, true); }},
        {"rle8-no-end.bmp", [] { return bmpRunLengthWithoutEnd(4000, 4000); }},
        {"zero.png", [] { return zeroPng(0, 0, 8, 0); }},
        {"sixty-four-bit.bmp", bmpSixtyFourBits},
        // Just under the bounds: pixels, a PNG's pixel data, the memory of a whole decode (BMP,
        // GIF) and the pixels Qt's BMP reader takes.
        {"bound-one-bit.png", [] { return zeroPng(17320, 17320, 1, 0); }},
        {"bound-grey.png", [] { return zeroPng(17320, 17320, 8, 0); }},
        {"bound-rgb.png", [] { return zeroPng(14140, 14140, 8, 2); }},
        {"bound-rgba.png", [] { return zeroPng(12280, 12280, 8, 6); }},
        {"bound-grey-alpha.png", [] { return zeroPng(17320, 17320, 8, 4); }},
        {"bound-rgba16.png", [] { return zeroPng(8680, 8680, 16, 6); }},
        {"bound-interlaced-rgba.png", [] { return zeroPng(12280, 12280, 8, 6, true); }},
        {"bound-interlaced-grey.png", [] { return zeroPng(17320, 17320, 8, 0, true); }},
        {"bound-one-bit.bmp", [] { return bmpZeros(16384, 16384, 1); }},
        {"bound-rle8.bmp", [] { return bmpRunLengthZeros(15800, 15800); }},
        {"bound-memory.gif", [] { return gifOfZeros(7900, 7900); }},
    };
    for (const auto &[name, make] : costly) {
        if (!writeFile(dir + u'/' + QLatin1String(name), make()))
            return 1;
    }
    // Top-down BMPs (negative height) and their bottom-up twins.
    const QImage photo = noisyGradient(640, 480, 5);
    for (const int bits : {8, 24, 32}) {
        for (const bool topDown : {true, false}) {
            const QString name =
                QStringLiteral("%1-%2.bmp")
                    .arg(topDown ? QStringLiteral("top-down") : QStringLiteral("bottom-up"),
                         QString::number(bits));
            if (!writeFile(dir + u'/' + name, bmpOf(photo, bits, topDown)))
                return 1;
        }
    }

    // JPEGs: small files that stand for much work, and valid large progressives with their
    // baseline twins (same quality and sampling), named jpeg-*.
    ForgedJpegs::Encoding full;
    full.hSampling = 1;
    full.vSampling = 1;
    ForgedJpegs::Encoding fullProgressive = full;
    fullProgressive.progressive = true;
    ForgedJpegs::Encoding quarter;
    ForgedJpegs::Encoding quarterProgressive = quarter;
    quarterProgressive.progressive = true;
    const std::pair<const char *, std::function<QByteArray()>> jpegs[] = {
        {"jpeg-scans-5000.jpg",
         [] { return ForgedJpegs::progressiveWithRepeatedScans(8000, 8000, 5000); }},
        {"jpeg-scans-100000.jpg",
         [] { return ForgedJpegs::progressiveWithRepeatedScans(8000, 8000, 100000); }},
        // The worst the scan limit allows: a frame at the pixel bound in full colour, whose
        // file justifies its 1.8 GB of coefficients, and a thousand scans over every block.
        {"jpeg-scans-worst.jpg",
         [] { return ForgedJpegs::progressiveWithRepeatedScans(17320, 17320, 1000, 3, true); }},
        {"jpeg-app1-100000.jpg", [] { return ForgedJpegs::jpegWithApp1Segments(100000); }},
        {"jpeg-app1-1000000.jpg", [] { return ForgedJpegs::jpegWithApp1Segments(1000000); }},
        {"jpeg-frame-65500.jpg", [] { return ForgedJpegs::colourClaimingFrame(65500, 65500); }},
        {"jpeg-grey-frame-65500.jpg", [] { return ForgedJpegs::greyClaimingFrame(65500, 65500); }},
        {"jpeg-progressive-444-8000x6000.jpg",
         [&] { return noisyGradientJpeg(8000, 6000, 11, fullProgressive); }},
        {"jpeg-baseline-444-8000x6000.jpg",
         [&] { return noisyGradientJpeg(8000, 6000, 11, full); }},
        {"jpeg-progressive-420-20000x5000.jpg",
         [&] { return noisyGradientJpeg(20000, 5000, 12, quarterProgressive); }},
        {"jpeg-baseline-420-20000x5000.jpg",
         [&] { return noisyGradientJpeg(20000, 5000, 12, quarter); }},
    };
    for (const auto &[name, make] : jpegs) {
        if (!writeFile(dir + u'/' + QLatin1String(name), make()))
            return 1;
    }
    return 0;
}

int gifQuality(const QString &path, int width, int height)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage reference =
        reader.read()
            .convertToFormat(QImage::Format_RGB32)
            .scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage canvas = SlidePicture::scaled(path, width, height);
    const QImage ours = QImage::fromData(GifWriter::encode(canvas), "gif");
    std::printf("%.2f %.2f\n", rmse(ours, reference), rmse(giflibQuantized(canvas), reference));
    return 0;
}

// The chooser preview's decode of path; with full, a full decode of it after, for comparison.
// Prints both times in ms, whether each gave a picture, and what the preview's decode names.
int preview(const QString &path, bool full)
{
    QElapsedTimer timer;
    timer.start();
    const PictureDecoder::Result shown = PictureDecoder::decode(
        path,
        [](QSize s) { return QSize(150, std::max(1, 150 * s.height() / std::max(1, s.width()))); },
        PictureDecoder::Scaling::Fast);
    const qint64 scaled = timer.restart();
    QImage decoded;
    if (full) {
        QImageReader reader(path);
        reader.setAllocationLimit(0);
        decoded = reader.read();
    }
    std::printf("%lld %lld %s %s\n", scaled, qint64(timer.elapsed()),
                shown.image.isNull() ? "none" : "shown",
                !full              ? "skipped"
                : decoded.isNull() ? "none"
                                   : "decoded");
    if (!shown.problem.isEmpty()) {
        std::printf("named: %s\n", qPrintable(shown.problem));
        std::fprintf(stderr, "%s\n", qPrintable(shown.problem));
    }
    return 0;
}

ProjectSnapshot snapshotOf(const QString &dir, const QString &projectsFolder, int w, int h)
{
    ProjectSnapshot snapshot;
    snapshot.projectName = QStringLiteral("Bench");
    snapshot.projectsFolder = projectsFolder;
    snapshot.sizeText = QStringLiteral("640x480");
    snapshot.qualityText = QStringLiteral("High");
    snapshot.movieWidth = w;
    snapshot.movieHeight = h;
    snapshot.skinConfig.setMovieBgColor(Qt::black);
    snapshot.skinConfig.setBgColor(Qt::white);
    snapshot.skinConfig.setFgColor(Qt::black);
    const QStringList photos =
        QDir(dir).entryList({QStringLiteral("*.jpg"), QStringLiteral("*.png"),
                             QStringLiteral("*.gif"), QStringLiteral("*.bmp")},
                            QDir::Files);
    for (const QString &name : photos) {
        SlideEntry entry;
        entry.slide.image = QDir(dir).absoluteFilePath(name);
        entry.slide.transition = QStringLiteral("Fade");
        entry.slide.duration = QStringLiteral("5");
        entry.slide.text = name;
        entry.slide.texttransition = QStringLiteral("None");
        entry.slide.textposition = QStringLiteral("Bottom");
        entry.slide.textfont = QStringLiteral("DejaVu Sans");
        entry.slide.textstyle = QStringLiteral("Plain");
        entry.slide.textcolor = QStringLiteral("0xffffff");
        entry.slide.textsize = QStringLiteral("20");
        entry.slide.transitionspeed = QStringLiteral("Fast");
        entry.slide.textspeed = QStringLiteral("Fast");
        entry.imagePath = name;
        entry.textfontpath = QStringLiteral("truetype/dejavu/DejaVuSans.ttf");
        snapshot.slides.append(entry);
    }
    return snapshot;
}

struct QuietListener : BuildStatusListener
{
    void showMessage(const QString &text) override { last = text; }
    void buildEnded(const BuildOutcome &) override {}
    QString last;
};

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const QStringList args = app.arguments();
    if (args.size() == 6 && args[1] == u"generate")
        return generate(args[2], args[3].toInt(), args[4].toInt(), args[5].toInt());

    if (args.size() == 3 && args[1] == u"scans")
        return scans(args[2]);
    if (args.size() == 3 && args[1] == u"forged")
        return forged(args[2]);
    if ((args.size() == 3 || (args.size() == 4 && args[3] == u"full")) && args[1] == u"preview")
        return preview(args[2], args.size() == 4);
    if (args.size() == 5 && args[1] == u"gifquality")
        return gifQuality(args[2], args[3].toInt(), args[4].toInt());

    if (args.size() == 6 && (args[1] == u"copies" || args[1] == u"build")) {
        const QString dir = QDir(args[2]).absolutePath();
        const QString target = QDir(args[3]).absolutePath();
        QDir().mkpath(target);
        QElapsedTimer timer;
        timer.start();
        // Every thread's CPU time, the step's own without the start of this program.
        const std::clock_t cpu = std::clock();
        if (args[1] == u"copies") {
            const ProjectSnapshot snapshot =
                snapshotOf(dir, target, args[4].toInt(), args[5].toInt());
            writeConfigXML(snapshot);
        } else {
            QDir::setCurrent(target);
            QDir().mkpath(QStringLiteral("projects"));
            const ProjectSnapshot snapshot =
                snapshotOf(dir, QStringLiteral("projects"), args[4].toInt(), args[5].toInt());
            BRMProject project(QStringLiteral("none"), QStringLiteral("none"), QString(),
                               QStringLiteral("none"), QStringLiteral("none"), QString());
            QuietListener listener;
            createVideo(&project, snapshot, listener);
            std::fprintf(stderr, "last status: %s\n", qPrintable(listener.last));
        }
        std::fprintf(stderr, "%s: %lld ms wall, %lld ms CPU\n", argv[1], qint64(timer.elapsed()),
                     qint64((std::clock() - cpu) * 1000 / CLOCKS_PER_SEC));
        return 0;
    }
    std::fputs("usage: frameloom_picture_bench generate DIR COUNT W H | copies DIR PROJECTS W H"
               " | build DIR WORKDIR W H | scans DIR | forged DIR | preview PICTURE [full]"
               " | gifquality PICTURE W H\n",
               stderr);
    return 2;
}
