#include "picture/picturedecoder.h"

#include "picture/areareducer.h"
#include "picture/jpegdecoder.h"
#include "picture/picturecheck.h"
#include "picture/pngdecoder.h"
#include "picture/quietimageio.h"
#include "picture/spliceddevice.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <vector>

namespace PictureDecoder {

namespace {

// The largest whole decode for fast scaling where the decoder could scale (8 megapixels).
constexpr qint64 fastFullDecodeMegabytes = 32;

// Rows converted to 32-bit at a time when a full-size decode is reduced.
constexpr int bandRows = 64;

// The largest whole decode of an interlaced grey, palette or 16-bit PNG by Qt's reader, which
// goes over whole rows in every pass: beyond it, averaging the passes as they come is faster.
constexpr qint64 interlacedWholeMegabytes = 64;

// The widest and tallest PNG Qt's reader takes: libpng's own bound, which it keeps.
constexpr int qtLargestPngSide = 1000000;

// What a decode may hold at once for a file that promises more than it holds: such a picture
// is read as far as it goes only when that is cheap.
constexpr qint64 damagedDecodeLimitMegabytes = 32;

// Row buffers libpng holds while it reads a row, per pixel at the widest (16-bit RGBA): the
// row as stored and the row as transformed.
constexpr qint64 libpngRowBytesPerPixel = 16;

constexpr qint64 megabyte = 1024 * 1024;

// Bytes of an image of this size and depth, its rows aligned to 32 bits as QImage aligns them.
qint64 imageBytes(QSize size, int depth)
{
    return (qint64(size.width()) * depth + 31) / 32 * 4 * qint64(size.height());
}

// Whether reduce() converts the whole picture to 32-bit colour: a picture smaller than the
// target on a side is enlarged that way, where it fits the budget.
bool widensWhole(QSize source, QSize target, qint64 budget)
{
    const bool enlarging = source.width() < target.width() || source.height() < target.height();
    return source == target ||
           (enlarging && imageBytes(source, 32) + imageBytes(target, 32) <= budget);
}

// What reduce() holds besides the picture it is given.
qint64 reductionBytes(QSize source, int depth, QSize target, qint64 budget)
{
    const qint64 result = imageBytes(target, 32);
    if (source == target)
        return result;
    if (widensWhole(source, target, budget))
        return imageBytes(source, 32) + result;
    const QSize reduced = source.boundedTo(target);
    const QSize band(source.width(), std::min(bandRows, source.height()));
    return imageBytes(band, depth) + imageBytes(band, 32) + AreaReducer::bytes(source, reduced) +
           imageBytes(reduced, 32) + (reduced == target ? 0 : result);
}

// A full-size decode (any format) brought to exactly target in 32-bit colour, holding at most
// about budget bytes besides the picture.
QImage reduce(const QImage &picture, QSize target, qint64 budget)
{
    const bool alpha = picture.hasAlphaChannel();
    const QImage::Format wide = alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    if (picture.size() == target)
        return picture.convertToFormat(wide);
    if (widensWhole(picture.size(), target, budget)) {
        // Enlarging: the picture is small, converting it whole costs little.
        return picture.convertToFormat(wide).scaled(target, Qt::IgnoreAspectRatio,
                                                    Qt::SmoothTransformation);
    }
    // Converted band by band, so a large palette or grey picture never exists in 32-bit. A
    // side shorter than the target's is kept through the reduction and enlarged after it.
    const QSize reduced = picture.size().boundedTo(target);
    AreaReducer reducer(picture.size(), reduced);
    for (int top = 0; top < picture.height(); top += bandRows) {
        const int count = std::min(bandRows, picture.height() - top);
        const QImage band = picture.copy(0, top, picture.width(), count)
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (band.isNull())
            return QImage();
        for (int y = 0; y < count; ++y)
            reducer.addRow(top + y, reinterpret_cast<const QRgb *>(band.constScanLine(y)));
    }
    const QImage reducedPicture = reducer.result(alpha);
    if (reduced == target || reducedPicture.isNull())
        return reducedPicture;
    return reducedPicture.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Bits per pixel of a full-size decode in format; 32 where the handler does not tell.
int decodeDepth(QImage::Format format)
{
    return format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
}

// What the decoder reads: the file, or what of it can be read when it is damaged.
QIODevice *readable(QFile *file, const PictureCheck::Result &check, SplicedDevice *spliced)
{
    return check.pieces.isEmpty() ? static_cast<QIODevice *>(file) : spliced;
}

QString readFailure(const QString &path, const QString &reason)
{
    return QStringLiteral("cannot read %1: %2").arg(path, reason);
}

void raiseAllocationLimit()
{
    // Qt's limit is process-wide and counts every picture at 32 bits per pixel, whatever it
    // decodes to; the bound on the real size above is what guards memory.
    static std::once_flag raised;
    std::call_once(raised, [] {
        QImageReader::setAllocationLimit(
            std::max(QImageReader::allocationLimit(), 4 * fullDecodeLimitMegabytes));
    });
}

QString tooLarge(QSize size)
{
    return PictureCheck::tooLarge(size.width(), size.height());
}

// Qt 6.4's BMP reader gives a top-down picture (rows stored from the top, as several tools
// write them) a negative height, and reads it upright.
QSize storedSize(QImageReader &reader)
{
    QSize size = reader.size();
    if (reader.format() == "bmp" && size.height() < 0)
        size.setHeight(-size.height());
    return size;
}

// Why Qt's reader did not read the picture; its "Unknown error" says nothing.
QString qtReason(const QImageReader &reader)
{
    if (reader.error() != QImageReader::UnknownError)
        return reader.errorString();
    if (reader.format().isEmpty())
        return QStringLiteral("it is not a picture in a format that can be read");
    return QStringLiteral("its %1 data cannot be read").arg(QString::fromLatin1(reader.format()));
}

// Whether Qt's reader decodes the picture in 32-bit colour, and so can scale it while it
// reads: true-colour PNGs (8-bit RGB, RGBA, grey with alpha).
bool decodesScaled(const QImageReader &reader)
{
    const QImage::Format image = reader.imageFormat();
    return reader.format() == "png" &&
           (image == QImage::Format_RGB32 || image == QImage::Format_ARGB32 ||
            image == QImage::Format_ARGB32_Premultiplied);
}

// What Qt's reader holds while it shrinks a true-colour PNG of source pixels to target as it
// reads the rows: a few rows of the picture's width, counted generously (a picture a million
// pixels wide takes about 30 MB of them), libpng's own rows, and the result.
qint64 scaledReadBytes(QSize source, QSize target)
{
    return qint64(source.width()) * (4 * (1 + 1 + 8 + 8) + libpngRowBytesPerPixel) +
           imageBytes(target, 32);
}

// What Qt's reader holds while it decodes a true-colour PNG whole and scales it smoothly to
// target: a picture with alpha is scaled from a premultiplied copy.
qint64 wholeReadBytes(QSize source, QSize target, bool alpha)
{
    return imageBytes(source, 32) * (alpha ? 2 : 1) +
           qint64(source.width()) * libpngRowBytesPerPixel + imageBytes(target, 32);
}

// A PNG averaged into target while it is read; a side shorter than the target's is kept
// through the reduction and enlarged after it.
PngDecoder::Read reducedPng(QIODevice *device, QSize stored, QSize target, qint64 limit)
{
    const QSize reduced = stored.boundedTo(target);
    if (PngDecoder::reducingBytes(stored, reduced) + imageBytes(target, 32) > limit)
        return {QImage(), tooLarge(stored)};
    return PngDecoder::reduced(device, reduced);
}

} // namespace

Result decode(const QString &path, const std::function<QSize(QSize)> &targetFor, Scaling scaling)
{
    raiseAllocationLimit();
    // The problem says what is wrong with the picture; Qt's readers say nothing of their own.
    const QuietImageIo quiet;
    Result result;
    // A named pipe would block the decoder until a writer comes; a device would be read
    // without end.
    if (const QFileInfo info(path); info.exists() && !info.isFile()) {
        result.problem = readFailure(path, QStringLiteral("it is not a regular file"));
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.problem = readFailure(path, file.errorString());
        return result;
    }
    if (JpegDecoder::isJpeg(file))
        return JpegDecoder::decode(file, path, targetFor);
    // Checked before any decoder reads it: a damaged file is read only as far as it goes,
    // and named.
    const PictureCheck::Result check = PictureCheck::check(&file);
    SplicedDevice spliced(&file, check.pieces);
    QIODevice *device = readable(&file, check, &spliced);
    // Why a damaged file could not be decoded is its damage, not the decoder's last word.
    const auto fail = [&](const QString &reason) {
        result.problem = readFailure(path, !check.damage.isEmpty()       ? check.damage
                                           : !check.unreadable.isEmpty() ? check.unreadable
                                                                         : reason);
        return result;
    };
    // libpng reads a PNG's header on our terms before Qt's reader sees it, so that its word on
    // a file it refuses is the problem rather than a line of its own on standard error.
    std::optional<PngDecoder::Header> png;
    if (check.format == "png") {
        png = PngDecoder::header(device);
        if (!png->size.isValid())
            return fail(png->error);
    }
    QImageReader reader(device);
    reader.setAutoTransform(true);
    // Qt's reader keeps libpng's own bound of a million pixels a side, and libpng says so on
    // the console: a PNG beyond it is ours alone.
    const bool qtReads =
        !png || std::max(png->size.width(), png->size.height()) <= qtLargestPngSide;
    const QSize stored = qtReads ? storedSize(reader) : png->size;
    if (!stored.isValid())
        return fail(qtReason(reader));
    if (stored.isEmpty())
        return fail(PictureCheck::noPixels(stored.width(), stored.height()));
    const QImageIOHandler::Transformations transformation =
        qtReads ? reader.transformation() : QImageIOHandler::TransformationNone;
    const bool turned = transformation.testFlag(QImageIOHandler::TransformationRotate90);
    const QSize upright = turned ? stored.transposed() : stored;
    const QSize target = targetFor(upright).expandedTo(QSize(1, 1));

    // A full-size decode in the picture's own format; a GIF's takes its whole screen.
    const QSize whole = stored.expandedTo(check.canvas);
    if (qint64(whole.width()) * whole.height() > largestPictureMegapixels * 1000000 ||
        (png && png->dataBytes > largestPngDataMegabytes * megabyte))
        return fail(tooLarge(whole));
    const int depth = qtReads ? decodeDepth(reader.imageFormat()) : 32;
    const qint64 decodeBytes = imageBytes(whole, depth);
    const qint64 megabytes = decodeBytes / megabyte + 1;
    // Everything a decode holds at once, from the full-size picture to the scaled one.
    const qint64 limit =
        (check.damage.isEmpty() ? fullDecodeLimitMegabytes : damagedDecodeLimitMegabytes) *
        megabyte;
    // Formats Qt decodes only whole are decoded within the bound, then reduced at once.
    const qint64 afterDecode = scaling == Scaling::Smooth
                                   ? reductionBytes(whole, depth, target, limit - decodeBytes)
                                   : imageBytes(target, depth) + imageBytes(target, 32);
    const bool fits = qtReads && decodeBytes + afterDecode <= limit;
    // Fast scaling picks pixels from a whole decode, but a large picture is read scaled:
    // faster, and small in memory when several are decoded at once.
    const bool pickPixels = scaling == Scaling::Fast && megabytes <= fastFullDecodeMegabytes;

    // Qt's reader scales a true-colour PNG (8-bit RGB, RGBA, grey with alpha) in its stored
    // orientation: while it reads the rows where it shrinks a picture that is not interlaced,
    // otherwise from a whole decode.
    const QSize storedTarget = turned ? target.transposed() : target;
    const bool qtScales = png && qtReads && decodesScaled(reader) && !pickPixels;
    const bool qtScalesRows = qtScales && !png->interlaced && storedTarget != stored &&
                              storedTarget.width() <= stored.width() &&
                              storedTarget.height() <= stored.height();
    const bool qtScaledReadFits =
        qtScales && (qtScalesRows ? scaledReadBytes(stored, target)
                                  : wholeReadBytes(stored, target, png->alpha)) <= limit;
    // Grey, palette and 16-bit PNGs, and any too large for Qt's reader to decode or scale
    // within the bound, are reduced while libpng reads them.
    const bool shrinking = target.width() <= stored.width() && target.height() <= stored.height();
    const bool reducedWhileRead =
        png && !qtScaledReadFits && transformation == QImageIOHandler::TransformationNone &&
        (qtScales || (!png->interlaced && shrinking && !pickPixels) || !fits ||
         (png->interlaced && megabytes > interlacedWholeMegabytes));

    QImage picture;
    if (reducedWhileRead) {
        const PngDecoder::Read read = reducedPng(device, stored, target, limit);
        if (read.image.isNull())
            return fail(read.error);
        picture = read.image;
    } else {
        if (!qtScaledReadFits && !fits)
            return fail(tooLarge(whole));
        // libpng has its word on any fault before Qt's reader, which would print it.
        if (png) {
            if (const QString fault = PngDecoder::verify(device); !fault.isEmpty())
                return fail(fault);
        }
        if (qtScaledReadFits) {
            reader.setScaledSize(storedTarget);
            picture = reader.read();
        } else {
            picture = reader.read();
            if (!picture.isNull() && scaling == Scaling::Smooth)
                picture = reduce(picture, target, limit - picture.sizeInBytes());
            else if (!picture.isNull() && picture.size() != target)
                picture = picture.scaled(target, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        }
        if (picture.isNull())
            return fail(qtReason(reader));
    }
    if (picture.size() != target)
        picture = picture.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (picture.format() != QImage::Format_RGB32 &&
        picture.format() != QImage::Format_ARGB32_Premultiplied)
        picture = picture.convertToFormat(
            picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    result.image = picture;
    // Qt's reader takes a file named "…@2x" for one of twice the screen density; every user
    // here draws the picture pixel for pixel.
    result.image.setDevicePixelRatio(1);
    if (!check.damage.isEmpty())
        result.problem = QStringLiteral("cannot read %1 completely: %2").arg(path, check.damage);
    return result;
}

Header header(const QString &path)
{
    const QuietImageIo quiet;
    Header header;
    if (!QFileInfo(path).isFile())
        return header;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return header;
    // Not through Qt's JPEG reader, which keeps APP1 segments in time quadratic in their number.
    if (JpegDecoder::isJpeg(file)) {
        const JpegDecoder::Frame frame = JpegDecoder::frame(file);
        header.format = "jpeg";
        header.wholeSize = frame.size;
        header.coefficientBytes = frame.coefficientBytes;
        return header;
    }
    const PictureCheck::Result check = PictureCheck::check(&file);
    SplicedDevice spliced(&file, check.pieces);
    QIODevice *device = readable(&file, check, &spliced);
    // libpng, not Qt's reader, reads a PNG's header: it has its say on a damaged one quietly.
    if (check.format == "png") {
        header.format = "png";
        header.wholeSize = PngDecoder::header(device).size;
        return header;
    }
    QImageReader reader(device);
    header.format = reader.format();
    header.wholeSize = storedSize(reader).expandedTo(check.canvas);
    return header;
}

} // namespace PictureDecoder
