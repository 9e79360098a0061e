#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

// Small input files for kilnar, made by the tests.
namespace Fixtures {

// An MPEG Layer III stream of silent frames: MPEG-1 (1152 samples a frame) at 44100, 48000 or
// 32000 Hz for rateIndex 0, 1, 2, or MPEG-2 (576 samples a frame) at 22050, 24000 or 16000 Hz;
// mono or stereo, without any tag.
QByteArray mp3(bool mpeg1, bool stereo, int frameCount, int rateIndex = 0);

// An MPEG-1 Layer II stream (not MP3) of silent frames at 44100 Hz, stereo.
QByteArray mpegLayer2(int frameCount);

// An ID3v2.3 tag of the given payload size (syncsafe length), to put in front of a stream.
QByteArray id3v2Tag(int payloadSize);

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
