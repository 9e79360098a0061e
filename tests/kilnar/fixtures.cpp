#include "fixtures.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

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

QByteArray mpegLayer2(int frameCount)
{
    // 160 kbit/s at 44100 Hz: 144 * 160000 / 44100 = 522 bytes a frame.
    QByteArray frame(522, '\0');
    frame[0] = char(0xff);
    frame[1] = char(0xfd);
    frame[2] = char(0x90);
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

QByteArray gif()
{
    static const unsigned char bytes[] = {'G',  'I',  'F',  '8',  '9',  'a',  0x01, 0x00, 0x01,
                                          0x00, 0x80, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0x00,
                                          0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01,
                                          0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};
    return QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes);
}

QByteArray picture(const char *format, int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray minimalSwf()
{
    // "FWS", version 8, length 15, RECT with 0-bit fields, rate 12.0, 1 frame, End.
    return QByteArray("FWS\x08\x0f\x00\x00\x00\x00\x00\x0c\x01\x00\x00\x00", 15);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString dejaVuSans()
{
    return QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}

} // namespace Fixtures
