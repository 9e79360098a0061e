#pragma once

#include <QImage>
#include <QString>

// One slide picture scaled to the movie size, and its encoding by file suffix.
namespace SlidePicture {

// The picture at path, upright as its EXIF orientation says, stretched to width x height
// (aspect ratio not kept) on a black RGB canvas without alpha. The picture is decoded
// straight at the target size where its format allows, so a large photo or scan never
// needs more than one full-size buffer. A picture that cannot be read leaves the canvas
// black; one that can be read only in part (a cut-off JPEG) is drawn as far as it goes.
// Either sets warning, when given, to the reason.
QImage scaled(const QString &path, int width, int height, QString *warning = nullptr);

// Whether a copy can be encoded for this file suffix (jpg, jpeg, png, bmp, gif; any
// letter case).
bool hasEncoder(const QString &suffix);

// Encodes image by the encoder of suffix with its default settings and writes it as the
// new file at path (OutputFile::writeTemporary: the build deletes its copies again). On
// failure returns false, leaves no file behind and sets error.
bool write(const QImage &image, const QString &suffix, const QString &path,
           QString *error = nullptr);

} // namespace SlidePicture
