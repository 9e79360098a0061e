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
    // 8-bit RGB, RGBA or grey with alpha, or 8-bit RGB with a transparent colour: what Qt's
    // reader decodes in 32-bit colour and scales while it reads.
    bool trueColour = false;
};

Header header(QIODevice *device);

struct Read
{
    // Null when the read failed.
    QImage image;
    QString error;
};

// A true-colour picture at exactly target in Format_RGB32 or Format_ARGB32, the same pixels as
// Qt's reader gives when asked for that scaled size: a picture no smaller than target on
// either side that is not interlaced is averaged row by row as it is read; any other is
// decoded whole (4 bytes a pixel), then scaled smoothly.
Read trueColour(QIODevice *device, QSize target);

// Any PNG averaged into target (no larger than the picture on either side) while its rows are
// read, or, for an interlaced picture, while its passes are: it never exists whole. Opaque
// pictures come in Format_RGB32, others in Format_ARGB32_Premultiplied.
Read reduced(QIODevice *device, QSize target);

// What trueColour() holds for a picture of source pixels when it averages the rows as they are
// read, and when it decodes the picture whole; and what reduced() holds. libpng's own rows
// count: they grow with the picture's width.
qint64 scaledReadBytes(QSize source, QSize target);
qint64 wholeReadBytes(QSize source, QSize target, bool alpha);
qint64 reducingBytes(QSize source, QSize target);

// Reads every row and the chunks after them, keeping nothing: libpng's word on the first
// fault, or nothing.
QString verify(QIODevice *device);

} // namespace PngDecoder
