#include "build/slidepicture.h"

#include "build/gifwriter.h"

#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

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

} // namespace

QImage scaled(const QString &path, int width, int height, QString *warning)
{
    QImage canvas(width, height, QImage::Format_RGB32);
    if (canvas.isNull()) {
        if (warning)
            *warning = QStringLiteral("cannot make a %1x%2 canvas").arg(width).arg(height);
        return canvas;
    }
    canvas.fill(Qt::black);

    // The decoder scales while decoding (JPEG by DCT scaling), which also keeps a large
    // photo inside QImageReader's allocation limit. EXIF orientation is not applied:
    // the copy shows the stored pixels, stretched.
    QImageReader reader(path);
    reader.setScaledSize(QSize(width, height));
    const QImage picture = reader.read();
    if (picture.isNull()) {
        if (warning)
            *warning = QStringLiteral("cannot read %1: %2").arg(path, reader.errorString());
        return canvas;
    }
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, width, height), picture);
    return canvas;
}

bool hasEncoder(const QString &suffix)
{
    return isGif(suffix) || !qtFormat(suffix).isEmpty();
}

bool write(const QImage &image, const QString &suffix, const QString &path, QString *error)
{
    if (isGif(suffix))
        return GifWriter::write(image, path, error);
    const QByteArray format = qtFormat(suffix);
    if (format.isEmpty()) {
        if (error)
            *error = QStringLiteral("cannot write %1: no encoder for the suffix \"%2\"")
                         .arg(path, suffix);
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    QImageWriter writer(&file, format);
    if (!writer.write(image)) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(path, writer.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace SlidePicture
