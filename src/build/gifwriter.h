#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Encodes a picture as GIF (Qt reads GIF but has no GIF writer): libimagequant chooses a
// palette of up to 256 colours for the picture and maps it with light dithering, giflib
// writes the file.
namespace GifWriter {

// The GIF file of image. On failure returns an empty array and sets error to the reason.
QByteArray encode(const QImage &image, QString *error = nullptr);

} // namespace GifWriter
