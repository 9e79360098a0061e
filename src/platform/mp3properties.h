#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// The properties of an MP3 file as the editor's music-line dialog uses them, read with
// libmpg123. Each key is present only when the decoder knows its value:
//   "duration"              qint64  length in microseconds
//   "audio.length.bytes"    int     length of the file in bytes
//   "audio.samplesize.bits" int     bits per sample of the decoded output
//   "audio.channels"        int     number of channels
//   "audio.samplerate.hz"   float   samples per second
//   "audio.framesize.bytes" int     bytes per decoded frame (all channels of one sample)
class Mp3Properties
{
public:
    // The file's properties, or no map when the file is not a regular file, cannot be opened
    // or holds no MPEG Layer III audio (Layers I and II are refused); error then says, in
    // words for the user, which file failed and why.
    static std::optional<QVariantMap> read(const QString &path, QString *error = nullptr);

    // The length in milliseconds that a property map gives, -1 when nothing is known (no map).
    // With "duration" it is that value divided by 1000. Without it, the length is estimated in
    // single precision from the byte length, rate, channels and sample size (or frame size),
    // and truncated to a 32-bit integer (NaN gives 0, values beyond the range their bound).
    static qint64 getTimeLengthEstimation(const QVariantMap *properties);
};
