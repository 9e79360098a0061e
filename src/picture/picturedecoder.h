#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>

// Decodes a picture file upright (its EXIF orientation applied) straight at the size its
// user shows it, scaled from 32-bit colour whatever the file's own format (palette, grey,
// 1-bit), so no caller ever holds more than one full-size decode of a large picture.
// Reentrant: pictures may be decoded on several threads at once.
namespace PictureDecoder {

struct Result
{
    // Null when the file could not be read as a picture.
    QImage image;
    // Why the picture is missing or only partly decoded; empty for a complete picture.
    QString problem;
};

enum class Scaling
{
    // Every output pixel the mean of the area it covers, from 32-bit colour.
    Smooth,
    // Speed before smoothness: pixels are picked where the decoder does not scale itself.
    Fast,
};

// targetFor receives the picture's upright size and returns the size to decode it at; a side
// below one pixel is taken as one. The image comes back at exactly that size, in
// Format_RGB32 or, for a picture with transparency, Format_ARGB32_Premultiplied.
Result decode(const QString &path, const std::function<QSize(QSize)> &targetFor,
              Scaling scaling = Scaling::Smooth);

// The most that decoding a picture which cannot be decoded scaled may hold at once: its
// full-size decode in its own format and every buffer on the way to the scaled picture.
// Above it the picture is refused, so a forged header cannot exhaust memory. A file that
// promises more than it holds (a forged or cut-off header) is read as far as it goes only
// within a far smaller bound, and named in the problem. The first decode raises Qt's
// process-wide allocation limit (which counts 32 bits per pixel) to four times this bound,
// so pictures below it are not refused by Qt.
constexpr int fullDecodeLimitMegabytes = 256;

// The most pixels a picture may have, whatever its format: far above any real photo or scan,
// and the bound on the work a decode does, which memory bounds alone do not limit (a small
// file can stand for billions of pixels).
constexpr qint64 largestPictureMegapixels = 300;

// The most bytes a PNG's rows may take once inflated: 200 megapixels of 8-bit RGB, 150 of
// RGBA, 75 of 16-bit RGBA. Inflating them is most of the work of reading a PNG, and costs as
// much for a few hundred kilobytes of zeros as for a real picture; a true-colour PNG is
// inflated twice, by libpng on our terms and then by Qt's reader.
constexpr qint64 largestPngDataMegabytes = 576;

struct Header
{
    // "png", "gif", "bmp", "jpeg", ...; empty when the file is no picture.
    QByteArray format;
    // The size of a full-size decode (a GIF's logical screen); invalid when unknown.
    QSize wholeSize;
    // What a decode holds for the whole picture whatever the size it is shown at: the
    // coefficients of a JPEG stored in several scans; 0 for any other picture.
    qint64 coefficientBytes = 0;
};

// What a decode of the picture at path would start from, read from its header the way
// decode() reads it: no decoder sees more of a damaged file than it holds.
Header header(const QString &path);

} // namespace PictureDecoder
