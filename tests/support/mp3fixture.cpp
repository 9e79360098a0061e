#include "mp3fixture.h"

namespace Fixtures {

QByteArray mp3(bool mpeg1, bool stereo, int frameCount, int rateIndex)
{
    // Frame header: sync, version, Layer III, no CRC; bitrate and rate indexes; padding off.
    // MPEG-1 at 128 kbit/s holds 144 * 128000 / rate bytes a frame (417 at 44100 Hz),
    // MPEG-2 at 64 kbit/s 72 * 64000 / rate bytes (208 at 22050 Hz). The rest of the frame is
    // zero: empty side information decodes to silence.
    static const int mpeg1Rates[] = {44100, 48000, 32000};
    static const int mpeg2Rates[] = {22050, 24000, 16000};
    const int frameLength =
        mpeg1 ? 144 * 128000 / mpeg1Rates[rateIndex] : 72 * 64000 / mpeg2Rates[rateIndex];
    QByteArray frame(frameLength, '\0');
    frame[0] = char(0xff);
    frame[1] = mpeg1 ? char(0xfb) : char(0xf3);
    frame[2] = char((mpeg1 ? 0x90 : 0x80) | (rateIndex << 2));
    frame[3] = stereo ? char(0x00) : char(0xc0);
    return frame.repeated(frameCount);
}

QByteArray mp2(int frameCount)
{
    // Header: sync, MPEG-1, Layer II, no CRC; bitrate index 8 (128 kbit/s in Layer II), rate
    // index 0, no padding; stereo. A zero body allocates no bits to any subband: silence.
    QByteArray frame(144 * 128000 / 44100, '\0');
    frame[0] = char(0xff);
    frame[1] = char(0xfd);
    frame[2] = char(0x80);
    frame[3] = char(0x00);
    return frame.repeated(frameCount);
}

QByteArray id3v2Tag(int payloadSize)
{
    QByteArray tag("ID3\x03\x00\x00", 6);
    for (int shift = 21; shift >= 0; shift -= 7)
        tag.append(char((payloadSize >> shift) & 0x7f));
    tag.append(QByteArray(payloadSize, '\0'));
    return tag;
}

} // namespace Fixtures
