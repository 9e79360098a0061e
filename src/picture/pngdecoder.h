#pragma once

#include <QIODevice>
#include <QImage>
#include <QSize>
#include <QString>

// Reads PNG files through libpng with handlers of our own: libpng's word on a damaged file
// becomes the error of the read, never a line of its own on standard error, and belongs to
// that read alone (pictures are decoded on several threads at once). Text chunks are never
// inflated. Every read starts at the device's start and leaves the device where it was.
namespace PngDecoder {

struct Header
{
    // Invalid when libpng refuses the file; error then says why.
    QSize size;
    QString error;
    bool interlaced = false;
    // The bytes its rows take once inflated, as stored: what reading it costs.
    qint64 dataBytes = 0;
    // Whether a pixel may be transparent: an alpha channel or a transparent colour.
    bool alpha = false;
};

Header header(QIODevice *device);

struct Read
{
    // Null when the read failed.
    QImage image;
    QString error;
};

// Any PNG averaged into target (no larger than the picture on either side) while its rows are
// read, or, for an interlaced picture, while its passes are: it never exists whole. Opaque
// pictures come in Format_RGB32, others in Format_ARGB32_Premultiplied.
Read reduced(QIODevice *device, QSize target);

// What reduced() holds for a picture of source pixels. libpng's own rows count: they grow
// with the picture's width.
qint64 reducingBytes(QSize source, QSize target);

// Reads every row and the chunks after them, keeping nothing: libpng's word on the first
// fault, or nothing.
QString verify(QIODevice *device);

} // namespace PngDecoder
