#include "build/gifwriter.h"

#include <QSaveFile>
#include <gif_lib.h>
#include <memory>
#include <vector>

namespace GifWriter {

namespace {

int writeToDevice(GifFileType *gif, const GifByteType *data, int length)
{
    auto *file = static_cast<QSaveFile *>(gif->UserData);
    return int(file->write(reinterpret_cast<const char *>(data), length));
}

struct MapDeleter
{
    void operator()(ColorMapObject *map) const { GifFreeMapObject(map); }
};

bool fail(QString *error, const QString &path, const QString &reason)
{
    if (error)
        *error = QStringLiteral("cannot write %1: %2").arg(path, reason);
    return false;
}

QString gifReason(int code)
{
    const char *text = GifErrorString(code);
    return text ? QString::fromLatin1(text) : QStringLiteral("giflib error %1").arg(code);
}

} // namespace

bool write(const QImage &image, const QString &path, QString *error)
{
    if (image.isNull())
        return fail(error, path, QStringLiteral("no picture"));
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const int width = rgb.width();
    const int height = rgb.height();
    const size_t pixels = size_t(width) * size_t(height);

    std::vector<GifByteType> red(pixels), green(pixels), blue(pixels), indices(pixels);
    for (int y = 0; y < height; ++y) {
        const uchar *line = rgb.constScanLine(y);
        const size_t row = size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x) {
            red[row + x] = line[3 * x];
            green[row + x] = line[3 * x + 1];
            blue[row + x] = line[3 * x + 2];
        }
    }

    int colourCount = 256;
    std::unique_ptr<ColorMapObject, MapDeleter> palette(GifMakeMapObject(256, nullptr));
    if (!palette)
        return fail(error, path, QStringLiteral("out of memory"));
    if (GifQuantizeBuffer(unsigned(width), unsigned(height), &colourCount, red.data(), green.data(),
                          blue.data(), indices.data(), palette->Colors) == GIF_ERROR)
        return fail(error, path, QStringLiteral("cannot reduce the colours"));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, path, file.errorString());
    int code = 0;
    GifFileType *gif = EGifOpen(&file, writeToDevice, &code);
    if (!gif)
        return fail(error, path, gifReason(code));

    // Qt pads scan lines, giflib wants exact rows: the index buffer is tightly packed,
    // so every row is handed over on its own.
    bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, palette.get()) != GIF_ERROR &&
              EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) != GIF_ERROR;
    for (int y = 0; ok && y < height; ++y)
        ok = EGifPutLine(gif, indices.data() + size_t(y) * size_t(width), width) != GIF_ERROR;
    if (!ok)
        code = gif->Error;
    int closeCode = 0;
    if (EGifCloseFile(gif, &closeCode) == GIF_ERROR && ok) {
        ok = false;
        code = closeCode;
    }
    if (!ok) {
        file.cancelWriting();
        return fail(error, path,
                    file.error() != QFileDevice::NoError ? file.errorString() : gifReason(code));
    }
    if (!file.commit())
        return fail(error, path, file.errorString());
    return true;
}

} // namespace GifWriter
