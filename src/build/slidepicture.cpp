#include "build/slidepicture.h"

#include "build/gifwriter.h"
#include "build/outputfile.h"
#include "picture/picturedecoder.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageWriter>
#include <QPainter>

namespace SlidePicture {

namespace {

// The Qt writer format for a suffix, or an empty array when GIF or unsupported.
QByteArray qtFormat(const QString &suffix)
{
    const QString lower = suffix.toLower();
    if (lower == u"jpg" || lower == u"jpeg")
        return "jpeg";
    if (lower == u"png")
        return "png";
    if (lower == u"bmp")
        return "bmp";
    return {};
}

bool isGif(const QString &suffix)
{
    return suffix.compare(u"gif", Qt::CaseInsensitive) == 0;
}

bool fail(QString *error, const QString &path, const QString &reason)
{
    if (error)
        *error = QStringLiteral("cannot write %1: %2").arg(path, reason);
    return false;
}

// Whether picture, drawn onto a new black canvas of size, would give back itself: it is
// opaque, of that size and drawn at its own pixel size, and carries none of the metadata
// (text, colour space, resolution, offset) that an encoder would write into the copy.
bool coversCanvas(const QImage &picture, QSize size)
{
    if (picture.format() != QImage::Format_RGB32 || picture.size() != size ||
        picture.devicePixelRatio() != 1 || !picture.textKeys().isEmpty() ||
        picture.colorSpace().isValid())
        return false;
    const QImage blank(1, 1, QImage::Format_RGB32);
    return picture.dotsPerMeterX() == blank.dotsPerMeterX() &&
           picture.dotsPerMeterY() == blank.dotsPerMeterY() && picture.offset() == blank.offset();
}

} // namespace

QImage scaled(const QString &path, int width, int height, QString *warning)
{
    PictureDecoder::Result decoded;
    // No picture (one that was refused before opening): the black canvas, without asking
    // the decoder to open an empty name.
    if (!path.isEmpty())
        decoded =
            PictureDecoder::decode(path, [width, height](QSize) { return QSize(width, height); });
    if (warning)
        *warning = decoded.problem;
    if (coversCanvas(decoded.image, QSize(width, height)))
        return decoded.image;

    QImage canvas(width, height, QImage::Format_RGB32);
    if (canvas.isNull()) {
        if (warning)
            *warning = QStringLiteral("cannot make a %1x%2 canvas").arg(width).arg(height);
        return canvas;
    }
    canvas.fill(Qt::black);
    if (decoded.image.isNull())
        return canvas;
    // Already at the canvas size; drawing composes transparent parts onto the black.
    QPainter painter(&canvas);
    painter.drawImage(0, 0, decoded.image);
    return canvas;
}

bool hasEncoder(const QString &suffix)
{
    return isGif(suffix) || !qtFormat(suffix).isEmpty();
}

bool write(const QImage &image, const QString &suffix, const QString &path, QString *error)
{
    QByteArray data;
    if (isGif(suffix)) {
        QString reason;
        data = GifWriter::encode(image, &reason);
        if (data.isEmpty())
            return fail(error, path, reason);
    } else {
        const QByteArray format = qtFormat(suffix);
        if (format.isEmpty())
            return fail(error, path,
                        QStringLiteral("no encoder for the suffix \"%1\"").arg(suffix));
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format);
        if (!writer.write(image))
            return fail(error, path, writer.errorString());
    }
    return OutputFile::writeTemporary(path, data, error);
}

} // namespace SlidePicture
