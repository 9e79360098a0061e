#include "picture/picturedecoder.h"

#include "picture/areareducer.h"
#include "picture/jpegdecoder.h"
#include "picture/picturecheck.h"
#include "picture/spliceddevice.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <png.h>
#include <vector>

namespace PictureDecoder {

namespace {

// The largest whole decode for fast scaling where the decoder could scale (8 megapixels).
constexpr qint64 fastFullDecodeMegabytes = 32;

// Rows converted to 32-bit at a time when a full-size decode is reduced.
constexpr int bandRows = 64;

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

void readFromDevice(png_structp png, png_bytep data, png_size_t length)
{
    auto *device = static_cast<QIODevice *>(png_get_io_ptr(png));
    if (device->read(reinterpret_cast<char *>(data), qint64(length)) != qint64(length))
        png_error(png, "the file ends early");
}

void ignoreWarning(png_structp, png_const_charp) {}

// libpng jumps back here on any error, so this frame holds no object with a destructor.
bool streamRows(png_structp png, png_infop info, AreaReducer *reducer, std::vector<QRgb> *row,
                bool *alpha)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    *alpha = (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) != 0 ||
             png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE)
        return false;
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (row->size() != width)
        return false;
    // Every colour type becomes 8-bit B, G, R, A bytes: a QRgb on a little-endian machine.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != width * 4)
        return false;
    for (png_uint_32 y = 0; y < height; ++y) {
        png_read_row(png, reinterpret_cast<png_bytep>(row->data()), nullptr);
        for (QRgb &pixel : *row)
            pixel = qPremultiply(pixel);
        reducer->addRow(int(y), row->data());
    }
    return true;
}

// What streamedPng holds while it reads.
qint64 streamingBytes(QSize source, QSize target)
{
    return AreaReducer::bytes(source, target) +
           qint64(source.width()) * (qint64(sizeof(QRgb)) + libpngRowBytesPerPixel) +
           imageBytes(target, 32);
}

// A non-interlaced PNG that Qt would decode whole (grey, palette, 16-bit), reduced to target
// while its rows are read from device, so it never exists at full size. Null when libpng
// cannot read it this way, or its rows alone would exceed budget; Qt's decoder then has its
// turn, and finds device where it was.
QImage streamedPng(QIODevice *device, QSize source, QSize target, qint64 budget)
{
    if (Q_BYTE_ORDER != Q_LITTLE_ENDIAN || source.width() < target.width() ||
        source.height() < target.height() || streamingBytes(source, target) > budget)
        return QImage();
    const qint64 position = device->pos();
    if (!device->seek(0))
        return QImage();
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return QImage();
    }
    png_set_read_fn(png, device, readFromDevice);
    png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
    AreaReducer reducer(source, target);
    std::vector<QRgb> row(size_t(source.width()));
    bool alpha = false;
    const bool read = streamRows(png, info, &reducer, &row, &alpha);
    png_destroy_read_struct(&png, &info, nullptr);
    device->seek(position);
    return read ? reducer.result(alpha) : QImage();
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

// Whether Qt's handler scales this picture while decoding it, without a full-size buffer:
// true-colour PNG row by row. (JPEGs never reach Qt's handler.)
bool decodesScaled(const QImageReader &reader)
{
    const QImage::Format image = reader.imageFormat();
    return reader.format() == "png" &&
           (image == QImage::Format_RGB32 || image == QImage::Format_ARGB32 ||
            image == QImage::Format_ARGB32_Premultiplied);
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

} // namespace

Result decode(const QString &path, const std::function<QSize(QSize)> &targetFor, Scaling scaling)
{
    raiseAllocationLimit();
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
    const auto failure = [&check](const QString &reason) {
        return check.damage.isEmpty() ? reason : check.damage;
    };
    QImageReader reader(device);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (!stored.isValid()) {
        result.problem = readFailure(path, failure(reader.errorString()));
        return result;
    }
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize upright = turned ? stored.transposed() : stored;
    const QSize target = targetFor(upright).expandedTo(QSize(1, 1));

    // A full-size decode in the picture's own format; a GIF's takes its whole screen.
    const QSize whole = stored.expandedTo(check.canvas);
    const int depth = decodeDepth(reader.imageFormat());
    const qint64 decodeBytes = imageBytes(whole, depth);
    const qint64 megabytes = decodeBytes / megabyte + 1;
    // Everything a decode holds at once, from the full-size picture to the scaled one.
    const qint64 limit =
        (check.damage.isEmpty() ? fullDecodeLimitMegabytes : damagedDecodeLimitMegabytes) *
        megabyte;
    const auto named = [&](const QImage &image) {
        result.image = image;
        // Qt's reader takes a file named "…@2x" for one of twice the screen density; every
        // user here draws the picture pixel for pixel.
        result.image.setDevicePixelRatio(1);
        if (!check.damage.isEmpty())
            result.problem =
                QStringLiteral("cannot read %1 completely: %2").arg(path, check.damage);
    };
    QImage picture;
    // Grey, palette and 16-bit PNGs are reduced while libpng reads them, where it can.
    if (reader.format() == "png" && !decodesScaled(reader) &&
        reader.transformation() == QImageIOHandler::TransformationNone &&
        (scaling == Scaling::Smooth || megabytes > fastFullDecodeMegabytes)) {
        picture = streamedPng(device, stored, target, limit);
        if (!picture.isNull()) {
            named(picture);
            return result;
        }
    }

    // Formats Qt decodes only whole are decoded within the bound, then reduced at once.
    const qint64 afterDecode = scaling == Scaling::Smooth
                                   ? reductionBytes(whole, depth, target, limit - decodeBytes)
                                   : imageBytes(target, depth) + imageBytes(target, 32);
    const bool fits = decodeBytes + afterDecode <= limit;
    // Fast scaling picks pixels from a whole decode, but a large picture that the decoder can
    // scale is read scaled: faster, and small in memory when several are decoded at once.
    const bool scaledRead = decodesScaled(reader) &&
                            (scaling == Scaling::Smooth || megabytes > fastFullDecodeMegabytes);
    if (!scaledRead && !fits) {
        result.problem =
            readFailure(path, failure(QStringLiteral("the picture is too large (%1x%2 pixels)")
                                          .arg(whole.width())
                                          .arg(whole.height())));
        return result;
    }
    if (scaledRead) {
        // The handler scales in the stored orientation; the turn comes after.
        reader.setScaledSize(turned ? target.transposed() : target);
        picture = reader.read();
    } else {
        picture = reader.read();
        if (!picture.isNull() && scaling == Scaling::Smooth)
            picture = reduce(picture, target, limit - picture.sizeInBytes());
        else if (!picture.isNull() && picture.size() != target)
            picture = picture.scaled(target, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    if (picture.isNull()) {
        result.problem = readFailure(path, failure(reader.errorString()));
        return result;
    }
    if (picture.size() != target)
        picture = picture.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (picture.format() != QImage::Format_RGB32 &&
        picture.format() != QImage::Format_ARGB32_Premultiplied)
        picture = picture.convertToFormat(
            picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    named(picture);
    return result;
}

Header header(const QString &path)
{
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
    QImageReader reader(readable(&file, check, &spliced));
    header.format = reader.format();
    header.wholeSize = reader.size().expandedTo(check.canvas);
    return header;
}

} // namespace PictureDecoder
