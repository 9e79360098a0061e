#pragma once

#include <QImage>
#include <QString>

// One slide picture scaled to the movie size, and its encoding by file suffix.
namespace SlidePicture {

// The picture at path stretched to width x height (aspect ratio not kept) on a black
// RGB canvas without alpha. The picture is decoded straight at the target size, so a
// large photo never needs a full-size buffer. A picture that cannot be read leaves the
// canvas black; the reason goes to warning when given.
QImage scaled(const QString &path, int width, int height, QString *warning = nullptr);

// Whether a copy can be encoded for this file suffix (jpg, jpeg, png, bmp, gif; any
// letter case).
bool hasEncoder(const QString &suffix);

// Encodes image by the encoder of suffix with its default settings and replaces the
// file at path. On failure returns false, leaves no file behind and sets error.
bool write(const QImage &image, const QString &suffix, const QString &path,
           QString *error = nullptr);

} // namespace SlidePicture
