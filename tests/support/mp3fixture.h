#pragma once

#include <QByteArray>

namespace Fixtures {

// An MPEG Layer III stream of silent frames: MPEG-1 (1152 samples a frame) at 44100, 48000 or
// 32000 Hz for rateIndex 0, 1, 2, or MPEG-2 (576 samples a frame) at 22050, 24000 or 16000 Hz;
// mono or stereo, without any tag.
QByteArray mp3(bool mpeg1, bool stereo, int frameCount, int rateIndex = 0);

// An MPEG-1 Layer II (MP2) stream of silent frames: 44100 Hz, 128 kbit/s, stereo, 417 bytes
// and 1152 samples a frame. Decoders play it, but it is not MP3.
QByteArray mp2(int frameCount);

// An ID3v2.3 tag of the given payload size (syncsafe length), to put in front of a stream.
QByteArray id3v2Tag(int payloadSize);

} // namespace Fixtures
