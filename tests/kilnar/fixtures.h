#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

#include "mp3fixture.h"

// Small input files for kilnar, made by the tests.
namespace Fixtures {

// An MPEG-1 Layer II stream (not MP3) of silent frames at 44100 Hz, stereo.
QByteArray mpegLayer2(int frameCount);

// A 1x1 GIF picture.
QByteArray gif();

// A picture of one colour in the format Qt writes for suffix ("png", "jpg", "bmp").
QByteArray picture(const char *format, int width, int height, QColor colour);

// The smallest SWF movie: a header with an empty frame rectangle and an End tag.
QByteArray minimalSwf();

// Writes bytes to path; false when that fails.
bool writeFile(const QString &path, const QByteArray &bytes);
QByteArray readFile(const QString &path);

// The font file fonts-dejavu-core installs.
QString dejaVuSans();

} // namespace Fixtures
