/*
 * Turns a QImage into GIF bytes in memory. The picture becomes 8-bit RGBX rows; libimagequant
 * picks a palette and writes one palette index per pixel; giflib writes the screen descriptor with
 * that palette, one image descriptor and the index rows into a QByteArray through a write
 * callback. Each library object is held by a unique_ptr with a deleter, so every early return
 * frees what was made, and a failure gives an empty array and sets the reason.
 */
#include "build/gifwriter.h"

#include <gif_lib.h>
#include <libimagequant.h>
#include <memory>
#include <vector>

namespace GifWriter {

namespace {

// Dithering softens gradients (a dark sky has few palette entries) at a small cost in
// pixel error; half strength keeps the error low on photos and leaves flat artwork flat.
constexpr float ditheringLevel = 0.5f;

// The giflib output callback: UserData is the QByteArray given to EGifOpen, and returning length
// tells giflib that every byte was taken.
int appendTo(GifFileType *gif, const GifByteType *data, int length)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(data), length);
    return length;
}

struct AttrDeleter
{
    void operator()(liq_attr *attr) const { liq_attr_destroy(attr); }
};
struct ImageDeleter
{
    void operator()(liq_image *image) const { liq_image_destroy(image); }
};
struct ResultDeleter
{
    void operator()(liq_result *result) const { liq_result_destroy(result); }
};
struct MapDeleter
{
    void operator()(ColorMapObject *map) const { GifFreeMapObject(map); }
};

QByteArray fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return {};
}

QString gifReason(int code)
{
    const char *text = GifErrorString(code);
    return text ? QString::fromLatin1(text) : QStringLiteral("giflib error %1").arg(code);
}

} // namespace

QByteArray encode(const QImage &image, QString *error)
{
    if (image.isNull())
        return fail(error, QStringLiteral("no picture"));
    // Tightly packed RGBA rows, as libimagequant reads them.
    const QImage rgba = image.convertToFormat(QImage::Format_RGBX8888);
    const int width = rgba.width();
    const int height = rgba.height();
    // These are row pointers into rgba, which lives to the end of the function, as the source
    // image reads through them until remapping.
    std::vector<void *> rows(size_t(height), nullptr);
    for (int y = 0; y < height; ++y)
        rows[size_t(y)] = const_cast<uchar *>(rgba.constScanLine(y));

    std::unique_ptr<liq_attr, AttrDeleter> attr(liq_attr_create());
    if (!attr)
        return fail(error, QStringLiteral("out of memory"));
    std::unique_ptr<liq_image, ImageDeleter> source(
        liq_image_create_rgba_rows(attr.get(), rows.data(), width, height, 0));
    liq_result *quantized = nullptr;
    if (!source || liq_image_quantize(source.get(), attr.get(), &quantized) != LIQ_OK)
        return fail(error, QStringLiteral("cannot reduce the colours"));
    std::unique_ptr<liq_result, ResultDeleter> result(quantized);
    // Dithering is set on the result before remapping, since only liq_write_remapped_image uses
    // it.
    liq_set_dithering_level(result.get(), ditheringLevel);
    // One byte per pixel, row after row: a 400×300 picture needs 120000 indices.
    std::vector<unsigned char> indices(size_t(width) * size_t(height));
    if (liq_write_remapped_image(result.get(), source.get(), indices.data(), indices.size()) !=
        LIQ_OK)
        return fail(error, QStringLiteral("cannot reduce the colours"));
    const liq_palette *palette = liq_get_palette(result.get());

    // giflib wants a colour table of a power of two entries.
    const int bits = GifBitSize(int(palette->count));
    // For example, a palette of 200 colours gives bits 8 and a 256-entry table. Entries past the
    // palette count are filled black, and no index refers to them.
    std::unique_ptr<ColorMapObject, MapDeleter> map(GifMakeMapObject(1 << bits, nullptr));
    if (!map)
        return fail(error, QStringLiteral("out of memory"));
    for (int i = 0; i < map->ColorCount; ++i) {
        const bool used = unsigned(i) < palette->count;
        map->Colors[i].Red = used ? palette->entries[i].r : 0;
        map->Colors[i].Green = used ? palette->entries[i].g : 0;
        map->Colors[i].Blue = used ? palette->entries[i].b : 0;
    }

    QByteArray data;
    int code = 0;
    GifFileType *gif = EGifOpen(&data, appendTo, &code);
    if (!gif)
        return fail(error, gifReason(code));
    bool ok = EGifPutScreenDesc(gif, width, height, bits, 0, map.get()) != GIF_ERROR &&
              EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) != GIF_ERROR;
    for (int y = 0; ok && y < height; ++y)
        ok = EGifPutLine(gif, indices.data() + size_t(y) * size_t(width), width) != GIF_ERROR;
    if (!ok)
        code = gif->Error;
    int closeCode = 0;
    // The file is closed even after a failed write. A close error is reported only when all writes
    // succeeded, so the first error is the one given.
    if (EGifCloseFile(gif, &closeCode) == GIF_ERROR && ok) {
        ok = false;
        code = closeCode;
    }
    if (!ok)
        return fail(error, gifReason(code));
    return data;
}

} // namespace GifWriter
