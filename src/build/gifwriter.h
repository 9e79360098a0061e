#pragma once

#include <QImage>
#include <QString>

// Encodes a picture as GIF through giflib (Qt reads GIF but has no GIF writer):
// the colours are quantized to a 256-entry palette and the file is replaced whole.
namespace GifWriter {

// On failure returns false, leaves no file behind and sets error to a message naming
// the path and the reason.
bool write(const QImage &image, const QString &path, QString *error = nullptr);

} // namespace GifWriter
