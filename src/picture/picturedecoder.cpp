#include "picture/picturedecoder.h"

#include "picture/areareducer.h"
#include "picture/jpegdecoder.h"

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

// A full-size decode (any format) brought to exactly target in 32-bit colour.
QImage reduce(const QImage &picture, QSize target)
{
    const bool alpha = picture.hasAlphaChannel();
    const QImage::Format wide = alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    if (picture.size() == target)
        return picture.convertToFormat(wide);
    if (picture.width() < target.width() || picture.height() < target.height()) {
        // Enlarging: the picture is small, converting it whole costs little.
        return picture.convertToFormat(wide).scaled(target, Qt::IgnoreAspectRatio,
                                                    Qt::SmoothTransformation);
    }
    // Converted band by band, so a large palette or grey picture never exists in 32-bit.
    AreaReducer reducer(picture.size(), target);
    for (int top = 0; top < picture.height(); top += bandRows) {
        const int count = std::min(bandRows, picture.height() - top);
        const QImage band = picture.copy(0, top, picture.width(), count)
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (band.isNull())
            return QImage();
        for (int y = 0; y < count; ++y)
            reducer.addRow(top + y, reinterpret_cast<const QRgb *>(band.constScanLine(y)));
    }
    return reducer.result(alpha);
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

// A non-interlaced PNG that Qt would decode whole (grey, palette, 16-bit), reduced to target
// while its rows are read, so it never exists at full size. Null when libpng cannot read it
// this way; Qt's decoder then has its turn.
QImage streamedPng(const QString &path, QSize source, QSize target)
{
    if (Q_BYTE_ORDER != Q_LITTLE_ENDIAN || source.width() < target.width() ||
        source.height() < target.height())
        return QImage();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return QImage();
    }
    png_set_read_fn(png, &file, readFromDevice);
    png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
    AreaReducer reducer(source, target);
    std::vector<QRgb> row(size_t(source.width()));
    bool alpha = false;
    const bool read = streamRows(png, info, &reducer, &row, &alpha);
    png_destroy_read_struct(&png, &info, nullptr);
    return read ? reducer.result(alpha) : QImage();
}

// Bytes of a full-size decode of reader's picture, in its own format.
qint64 fullDecodeBytes(const QImageReader &reader)
{
    const QSize size = reader.size();
    const QImage::Format format = reader.imageFormat();
    const int depth =
        format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    const qint64 bytesPerLine = (qint64(size.width()) * depth + 31) / 32 * 4;
    return bytesPerLine * size.height();
}

// Whether Qt's handler scales this picture while decoding it, without a full-size buffer:
// JPEG by DCT scaling, true-colour PNG row by row.
bool decodesScaled(const QImageReader &reader)
{
    const QByteArray format = reader.format();
    if (format == "jpeg")
        return true;
    const QImage::Format image = reader.imageFormat();
    return format == "png" && (image == QImage::Format_RGB32 || image == QImage::Format_ARGB32 ||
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
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (!stored.isValid()) {
        result.problem = readFailure(path, reader.errorString());
        return result;
    }
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize upright = turned ? stored.transposed() : stored;
    const QSize target = targetFor(upright).expandedTo(QSize(1, 1));
    const bool jpeg = reader.format() == "jpeg";

    const qint64 megabytes = fullDecodeBytes(reader) / (1024 * 1024) + 1;
    QImage picture;
    // Grey, palette and 16-bit PNGs are reduced while libpng reads them, where it can.
    if (reader.format() == "png" && !decodesScaled(reader) &&
        reader.transformation() == QImageIOHandler::TransformationNone &&
        (scaling == Scaling::Smooth || megabytes > fastFullDecodeMegabytes)) {
        picture = streamedPng(path, stored, target);
        if (!picture.isNull()) {
            result.image = picture;
            return result;
        }
    }

    // Formats Qt decodes only whole are decoded up to a bound on their own size, then
    // reduced at once.
    const bool fits = megabytes <= fullDecodeLimitMegabytes;
    // Fast scaling picks pixels from a whole decode, but a large picture that the decoder can
    // scale is read scaled: faster, and small in memory when several are decoded at once.
    const bool scaledRead = decodesScaled(reader) && (scaling == Scaling::Smooth || jpeg ||
                                                      megabytes > fastFullDecodeMegabytes);
    if (!scaledRead && !fits) {
        result.problem = readFailure(path, QStringLiteral("the picture is too large (%1x%2 pixels)")
                                               .arg(stored.width())
                                               .arg(stored.height()));
        return result;
    }
    if (scaledRead) {
        // The handler scales in the stored orientation; the turn comes after.
        reader.setScaledSize(turned ? target.transposed() : target);
        picture = reader.read();
    } else {
        picture = reader.read();
        if (!picture.isNull() && scaling == Scaling::Smooth)
            picture = reduce(picture, target);
        else if (!picture.isNull() && picture.size() != target)
            picture = picture.scaled(target, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    if (picture.isNull()) {
        result.problem = readFailure(path, reader.errorString());
        return result;
    }
    if (picture.size() != target)
        picture = picture.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (picture.format() != QImage::Format_RGB32 &&
        picture.format() != QImage::Format_ARGB32_Premultiplied)
        picture = picture.convertToFormat(
            picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    result.image = picture;
    return result;
}

} // namespace PictureDecoder
