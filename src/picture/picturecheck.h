#pragma once

#include "picture/spliceddevice.h"

#include <QIODevice>
#include <QList>
#include <QSize>
#include <QString>

// Reads the structure of a PNG, BMP or GIF file before any decoder sees it, and compares what
// its headers promise with what the file holds. A decoder trusts those promises when it
// allocates: a chunk length, a picture height or a GIF's screen forged in a file of a few
// dozen bytes would otherwise take gigabytes.
namespace PictureCheck {

// A PNG chunk that a decoder reads whole (a colour profile) and that is longer than this is
// passed over: the picture does not need it. Text chunks are passed over whatever their
// length: nothing shows them, and a decoder would inflate every compressed one.
constexpr qint64 chunkCapBytes = 8 * 1024 * 1024;

struct Result
{
    // "png", "bmp" or "gif" by the file's signature; empty for any other file.
    QByteArray format;
    // Why the file cannot be read completely: it promises more than it holds. Empty when it
    // holds everything it promises, or is of another format.
    QString damage;
    // Why a decoder cannot read the picture at all where its header tells (no pixels, a
    // depth or a way of storing them that no decoder takes), for a decoder that fails
    // without saying why; empty otherwise.
    QString unreadable;
    // What a decoder reads in place of the file; empty for the file as it is. A PNG is cut
    // before a chunk that runs past the end of the file and ended there by an end chunk of
    // our own, and its text chunks and other chunks above chunkCapBytes are left out; a BMP's
    // missing pixels are zeros.
    QList<SplicedDevice::Piece> pieces;
    // The size a whole decode takes where the picture's reported size does not tell it (a GIF
    // is decoded onto its logical screen, however small its first image); invalid otherwise.
    QSize canvas;
};

// Checks the picture in file, by its signature; other formats pass unchecked. Leaves the file
// at its start.
Result check(QIODevice *file);

// Why a picture of that size, with a side of zero or less, cannot be read.
QString noPixels(qint64 width, qint64 height);

// Why a picture of that size is not read: it passes a bound on pixels or memory.
QString tooLarge(qint64 width, qint64 height);

} // namespace PictureCheck
