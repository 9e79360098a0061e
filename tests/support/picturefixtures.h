#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QString>
#include <cmath>
#include <gif_lib.h>
#include <utility>
#include <vector>

// Pictures made at test time for the decoding and scaling tests.
namespace PictureFixtures {

// Quarters of four colours, so a corner tells how the picture was turned:
// top-left red, top-right green, bottom-left blue, bottom-right white.
inline QImage quarters(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool left = x < width / 2;
            const bool top = y < height / 2;
            image.setPixel(x, y,
                           top ? (left ? qRgb(255, 0, 0) : qRgb(0, 255, 0))
                               : (left ? qRgb(0, 0, 255) : qRgb(255, 255, 255)));
        }
    }
    return image;
}

inline QByteArray encoded(const QImage &image, const char *format, int quality = -1)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return data;
}

// A JPEG in progressive scans, as a web page would carry it.
inline QByteArray progressiveJpeg(const QImage &image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(image);
    return data;
}

// A JPEG with an EXIF segment carrying only the orientation tag (1 to 8), placed right
// after the start-of-image marker as cameras write it.
inline QByteArray withOrientation(const QByteArray &jpeg, int orientation)
{
    QByteArray exif = QByteArray::fromHex("ffe10022"             // APP1, 34 bytes
                                          "457869660000"         // "Exif\0\0"
                                          "4d4d002a00000008"     // big-endian TIFF, IFD at 8
                                          "0001"                 // one entry
                                          "011200030000000100"); // orientation, SHORT, 1
    exif.append(char(orientation));
    exif.append(QByteArray::fromHex("0000"
                                    "00000000")); // padding, no next IFD
    return QByteArray(jpeg.left(2) + exif + jpeg.mid(2));
}

// A photo-like picture: overlapping waves in every channel, with deep blues and smooth
// shading, which a poor palette reduction turns into flat patches.
inline QImage plasma(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const double u = double(x) / width;
            const double v = double(y) / height;
            const double a = std::sin(7.1 * u + 2.0 * std::sin(5.3 * v));
            const double b = std::sin(9.7 * v - 3.1 * u + std::cos(4.1 * u * v));
            const double c = std::sin(13.0 * (u + v) + a);
            const int r = int(127.5 + 90 * a * b + 30 * c);
            const int g = int(100 + 80 * b + 40 * c * a);
            const int bl = int(150 + 100 * std::sin(3.0 * a + 2.0 * b));
            line[x] = qRgb(qBound(0, r, 255), qBound(0, g, 255), qBound(0, bl, 255));
        }
    }
    return image;
}

// Root mean square difference of two pictures of the same size, in percent of full scale.
inline double rmse(const QImage &first, const QImage &second)
{
    const QImage a = first.convertToFormat(QImage::Format_RGB32);
    const QImage b = second.convertToFormat(QImage::Format_RGB32);
    if (a.size() != b.size() || a.isNull())
        return 100.0;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int dr = qRed(p[x]) - qRed(q[x]);
            const int dg = qGreen(p[x]) - qGreen(q[x]);
            const int db = qBlue(p[x]) - qBlue(q[x]);
            sum += dr * dr + dg * dg + db * db;
        }
    }
    return 100.0 * std::sqrt(sum / (3.0 * a.width() * a.height())) / 255.0;
}

// A GIF of an 8-bit palette picture through giflib, row by row, interlaced when asked.
inline bool writeGif(const QString &path, const QImage &indexed, bool interlaced = false)
{
    int error = 0;
    GifFileType *gif = EGifOpenFileName(path.toLocal8Bit().constData(), false, &error);
    if (!gif)
        return false;
    ColorMapObject *map = GifMakeMapObject(256, nullptr);
    for (int i = 0; i < 256; ++i) {
        const QRgb colour = i < indexed.colorCount() ? indexed.color(i) : 0;
        map->Colors[i] = {GifByteType(qRed(colour)), GifByteType(qGreen(colour)),
                          GifByteType(qBlue(colour))};
    }
    const int width = indexed.width();
    const int height = indexed.height();
    bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, map) != GIF_ERROR &&
              EGifPutImageDesc(gif, 0, 0, width, height, interlaced, nullptr) != GIF_ERROR;
    std::vector<int> order;
    if (interlaced) {
        for (const auto &[start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
            for (int y = start; y < height; y += step)
                order.push_back(y);
    } else {
        for (int y = 0; y < height; ++y)
            order.push_back(y);
    }
    for (size_t i = 0; ok && i < order.size(); ++i)
        ok = EGifPutLine(gif, const_cast<GifPixelType *>(indexed.constScanLine(order[i])), width) !=
             GIF_ERROR;
    GifFreeMapObject(map);
    return EGifCloseFile(gif, &error) != GIF_ERROR && ok;
}

// The palette reduction giflib offers, as a yardstick for the GIF copies.
inline QImage giflibQuantized(const QImage &picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const int width = rgb.width();
    const int height = rgb.height();
    const size_t pixels = size_t(width) * size_t(height);
    std::vector<GifByteType> red(pixels), green(pixels), blue(pixels), indices(pixels);
    for (int y = 0; y < height; ++y) {
        const uchar *line = rgb.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            const size_t i = size_t(y) * size_t(width) + size_t(x);
            red[i] = line[3 * x];
            green[i] = line[3 * x + 1];
            blue[i] = line[3 * x + 2];
        }
    }
    int count = 256;
    std::vector<GifColorType> palette(256);
    GifQuantizeBuffer(unsigned(width), unsigned(height), &count, red.data(), green.data(),
                      blue.data(), indices.data(), palette.data());
    QImage result(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const GifColorType &c = palette[indices[size_t(y) * size_t(width) + size_t(x)]];
            result.setPixel(x, y, qRgb(c.Red, c.Green, c.Blue));
        }
    return result;
}

// A JPEG of a few hundred bytes whose frame header claims 65500 x 65500 pixels, with a
// scan of a few bytes and the end marker after it, as a forged file brings it: baseline,
// or progressive (which a decoder can only read by holding every coefficient).
inline QByteArray forgedHugeJpeg(bool progressive)
{
    QByteArray jpeg =
        progressive ? progressiveJpeg(quarters(16, 16)) : encoded(quarters(16, 16), "jpeg");
    const QByteArray frame =
        progressive ? QByteArray::fromHex("ffc2") : QByteArray::fromHex("ffc0");
    const qsizetype sof = jpeg.indexOf(frame);
    const qsizetype sos = jpeg.indexOf(QByteArray::fromHex("ffda"));
    if (sof < 0 || sos < 0)
        return QByteArray();
    // Height and width follow the segment length and the sample precision.
    jpeg.replace(sof + 5, 4, QByteArray::fromHex("ffdcffdc"));
    const int scanHeader = (quint8(jpeg[sos + 2]) << 8) | quint8(jpeg[sos + 3]);
    return jpeg.left(sos + 2 + scanHeader + 20) + QByteArray::fromHex("ffd9");
}

// Whether two colours differ by at most tolerance in every channel.
inline bool near(QColor actual, QColor expected, int tolerance = 24)
{
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

} // namespace PictureFixtures
