/*
 * Tests Mp3Properties::read and getTimeLengthEstimation. Streams from Fixtures (mp3, mp2,
 * id3v2Tag), a generated WAV and a JPEG are written to a temporary folder and read back by path.
 * read returns either a map of six typed properties or nothing, with an error message that starts
 * with the path. getTimeLengthEstimation takes such a map, or null, and gives milliseconds: it
 * uses the duration key when present and otherwise divides the byte length by bytes per second
 * taken from the other keys.
 */
#include "platform/mp3properties.h"

#include "mp3fixture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>
#include <sys/stat.h>

namespace {

class Mp3PropertiesTest : public ::testing::Test
{
protected:
    // Writing under a name already used overwrites the file, which the case loops rely on; EXPECT
    // rather than ASSERT lets the path still be returned.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir dir;
};

// One stream to build and the six values read must report for it.
struct StreamCase
{
    const char *name;
    bool mpeg1;
    bool stereo;
    int frames;
    int rateIndex;
    int tagSize; // an ID3v2 tag of this payload in front, 0 for none
    qint64 durationMicros;
    qint32 bytes;
    qint32 channels;
    float rate;
    qint32 frameSize;
};

} // namespace

// 1000 x 1152 / 44100 is 26.1224489 s, truncated to 26122448 us; 100 x 576 / 22050 is 2.6122448 s.
// The tagged length 417510 is 417000 frame bytes, 500 tag payload and the 10-byte ID3v2 header.
// The frame size is 2 bytes for mono and 4 for stereo at 16 bits.
TEST_F(Mp3PropertiesTest, ReportsTheStreamsProperties)
{
    // Durations: frames x samples a frame x 1e6 / rate, truncated.
    const StreamCase cases[] = {
        // 1000 x 1152 / 44100 s; 417 bytes a frame.
        {"mpeg1 stereo 44100", true, true, 1000, 0, 0, 26122448, 417000, 2, 44100.0f, 4},
        // 250 x 1152 / 48000 s = 6 s exactly; 384 bytes a frame.
        {"mpeg1 mono 48000", true, false, 250, 1, 0, 6000000, 96000, 1, 48000.0f, 2},
        // 100 x 576 / 22050 s; 208 bytes a frame.
        {"mpeg2 mono 22050", false, false, 100, 0, 0, 2612244, 20800, 1, 22050.0f, 2},
        // The tag counts in the byte length, not in the duration.
        {"tagged", true, true, 1000, 0, 500, 26122448, 417510, 2, 44100.0f, 4},
    };
    for (const StreamCase &c : cases) {
        // The tag goes in front, so the reader must skip it before finding the first frame.
        QByteArray bytes = Fixtures::mp3(c.mpeg1, c.stereo, c.frames, c.rateIndex);
        if (c.tagSize > 0)
            bytes.prepend(Fixtures::id3v2Tag(c.tagSize));
        const QString path = write(QStringLiteral("a.mp3"), bytes);

        QString error;
        const std::optional<QVariantMap> properties = Mp3Properties::read(path, &error);
        ASSERT_TRUE(properties) << c.name << ": " << error.toStdString();
        const QVariantMap &map = *properties;
        // The variant types are checked as well as the values: qint64 duration, int length and
        // float rate.
        ASSERT_EQ(map.value(QStringLiteral("duration")).typeId(), QMetaType::LongLong) << c.name;
        EXPECT_EQ(map.value(QStringLiteral("duration")).toLongLong(), c.durationMicros) << c.name;
        ASSERT_EQ(map.value(QStringLiteral("audio.length.bytes")).typeId(), QMetaType::Int);
        EXPECT_EQ(map.value(QStringLiteral("audio.length.bytes")).toInt(), c.bytes) << c.name;
        EXPECT_EQ(map.value(QStringLiteral("audio.samplesize.bits")).toInt(), 16) << c.name;
        EXPECT_EQ(map.value(QStringLiteral("audio.channels")).toInt(), c.channels) << c.name;
        ASSERT_EQ(map.value(QStringLiteral("audio.samplerate.hz")).typeId(), QMetaType::Float);
        EXPECT_EQ(map.value(QStringLiteral("audio.samplerate.hz")).toFloat(), c.rate) << c.name;
        EXPECT_EQ(map.value(QStringLiteral("audio.framesize.bytes")).toInt(), c.frameSize)
            << c.name;
        // Exactly six keys: duration, byte length, sample size, channels, sample rate and frame
        // size.
        EXPECT_EQ(map.size(), 6) << c.name;
    }
}

TEST_F(Mp3PropertiesTest, RefusesFilesWithoutMpegAudio)
{
    // An empty file, 1800 bytes of repeated text, and a path that does not exist; each must fail
    // and say why.
    const QString cases[] = {
        write(QStringLiteral("empty.mp3"), QByteArray()),
        write(QStringLiteral("text.mp3"), QByteArray("this is not music\n").repeated(100)),
        dir.filePath(QStringLiteral("missing.mp3")),
    };
    for (const QString &path : cases) {
        QString error;
        EXPECT_FALSE(Mp3Properties::read(path, &error)) << path.toStdString();
        EXPECT_FALSE(error.isEmpty()) << path.toStdString();
    }
}

namespace {

// A RIFF WAVE file of 16-bit stereo PCM at 44100 Hz; the samples are a pseudo-random noise so
// that the data is not all zero.
QByteArray wav(int sampleFrames)
{
    // A linear congruential generator gives the noise; the top byte of each state is one byte of
    // sample data, 4 bytes per stereo 16-bit frame.
    QByteArray data;
    quint32 state = 12345;
    for (int i = 0; i < sampleFrames * 4; ++i) {
        state = state * 1103515245u + 12345u;
        data.append(char(state >> 24));
    }
    const auto le32 = [](quint32 v) {
        const char bytes[] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
        return QByteArray(bytes, 4);
    };
    const auto le16 = [](quint16 v) {
        const char bytes[] = {char(v), char(v >> 8)};
        return QByteArray(bytes, 2);
    };
    // PCM header fields: RIFF size 36 plus data, a 16-byte fmt chunk, format 1, 2 channels, 44100
    // Hz, 176400 bytes a second, 4-byte blocks, 16 bits; wav(44100) is one second of data.
    return "RIFF" + le32(36 + quint32(data.size())) + "WAVEfmt " + le32(16) + le16(1) + le16(2) +
           le32(44100) + le32(44100 * 4) + le16(4) + le16(16) + "data" +
           le32(quint32(data.size())) + data;
}

QByteArray jpeg()
{
    // A coloured pattern rather than a flat fill, so the JPEG holds varied data.
    QImage picture(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x ^ y) % 256));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG", 90);
    return bytes;
}

struct RefusalCase
{
    const char *name;
    QByteArray bytes;
    const char *reason; // what the message says after the path
};

} // namespace

TEST_F(Mp3PropertiesTest, RefusesAudioThatIsNotMp3WithTheReason)
{
    // MPEG-1 Layer I, 128 kbit/s at 44100 Hz: 4 x (12 x 128000 / 44100) bytes a frame.
    QByteArray layer1(136, '\0');
    layer1[0] = char(0xff);
    layer1[1] = char(0xff);
    layer1[2] = char(0x40);
    // 12 x 128000 / 44100 is 34.8, truncated to 34, and 4 x 34 is the 136 bytes of each frame; 200
    // frames give 27200 bytes.
    layer1 = layer1.repeated(200);
    const RefusalCase cases[] = {
        {"MPEG Layer II", Fixtures::mp2(200), "is not MP3 audio: it is MPEG Layer II audio"},
        {"MPEG Layer II after a tag", Fixtures::id3v2Tag(100) + Fixtures::mp2(200),
         "is not MP3 audio: it is MPEG Layer II audio"},
        {"MPEG Layer I", layer1, "is not MP3 audio: it is MPEG Layer I audio"},
        {"WAV", wav(44100), "is not MP3 audio"},
        {"JPEG", jpeg(), "is not MP3 audio"},
        {"empty", QByteArray(), "is not MP3 audio"},
    };
    for (const RefusalCase &c : cases) {
        const QString path = write(QStringLiteral("song.mp3"), c.bytes);
        QString error;
        EXPECT_FALSE(Mp3Properties::read(path, &error)) << c.name;
        // The message must be the path, one blank, then the reason.
        EXPECT_TRUE(error.startsWith(path + u' ' + QLatin1String(c.reason)))
            << c.name << ": " << error.toStdString();
    }
}

TEST_F(Mp3PropertiesTest, RefusesWhatIsNotARegularFileWithoutOpeningIt)
{
    const QString fifo = dir.filePath(QStringLiteral("pipe.mp3"));
    // A named pipe readable and writable only by its owner.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Opening the FIFO would wait for a writer forever; /dev/zero would be read without end.
    for (const QString &path : {fifo, QStringLiteral("/dev/zero"), dir.path()}) {
        QString error;
        EXPECT_FALSE(Mp3Properties::read(path, &error)) << path.toStdString();
        // The pipe, /dev/zero and the temporary folder itself all give this same message.
        EXPECT_EQ(error, path + QStringLiteral(" cannot be read: it is not a regular file"));
    }
}

TEST(TimeLengthEstimationTest, NoMapGivesMinusOne)
{
    // A null map yields -1.
    EXPECT_EQ(Mp3Properties::getTimeLengthEstimation(nullptr), -1);
}

TEST(TimeLengthEstimationTest, EstimatesFromTheProperties)
{
    struct Case
    {
        const char *name;
        QVariantMap map;
        qint64 milliseconds;
    };
    const auto key = [](const char *name) { return QString::fromLatin1(name); };
    // From duration, microseconds are truncated to milliseconds: 1999 gives 1, -1999 gives -1.
    // Without it, 16/8 x 2 channels x 44100 is 176400 bytes a second, and 1764000 bytes are 10000
    // ms; a 4-byte frame size times 44100 gives the same. Results beyond the 32-bit range clamp to
    // its ends. With no keys, every value is -1.
    const Case cases[] = {
        {"40 minutes", {{key("duration"), qint64(2400000000)}}, 2400000},
        {"duration beats the estimate",
         {{key("duration"), qint64(1999)},
          {key("audio.length.bytes"), 1764000},
          {key("audio.samplesize.bits"), 16},
          {key("audio.channels"), 2},
          {key("audio.samplerate.hz"), 44100.0f}},
         1},
        {"duration beyond 32 bits", {{key("duration"), qint64(5000000000000)}}, 5000000000},
        {"negative duration truncates toward zero", {{key("duration"), qint64(-1999)}}, -1},
        {"16-bit stereo 44100 Hz",
         {{key("audio.length.bytes"), 1764000},
          {key("audio.samplesize.bits"), 16},
          {key("audio.channels"), 2},
          {key("audio.samplerate.hz"), 44100.0f}},
         10000},
        {"frame size without sample size",
         {{key("audio.length.bytes"), 1764000},
          {key("audio.framesize.bytes"), 4},
          {key("audio.samplerate.hz"), 44100.0f}},
         10000},
        // 16777217 is not a float: it becomes 16777216 before anything else.
        {"single precision",
         {{key("audio.length.bytes"), 16777217},
          {key("audio.samplesize.bits"), 8},
          {key("audio.channels"), 1},
          {key("audio.samplerate.hz"), 1000.0f}},
         16777216},
        // 4 / 8 is 0: the divisor is 0 and the quotient infinite.
        {"fewer than 8 bits",
         {{key("audio.length.bytes"), 1000},
          {key("audio.samplesize.bits"), 4},
          {key("audio.channels"), 2},
          {key("audio.samplerate.hz"), 44100.0f}},
         std::numeric_limits<qint32>::max()},
        {"zero by zero",
         {{key("audio.length.bytes"), 0},
          {key("audio.samplesize.bits"), 16},
          {key("audio.channels"), 2},
          {key("audio.samplerate.hz"), 0.0f}},
         0},
        {"below the 32-bit range",
         {{key("audio.length.bytes"), -2000000000},
          {key("audio.samplesize.bits"), 8},
          {key("audio.channels"), 1},
          {key("audio.samplerate.hz"), 1.0f}},
         std::numeric_limits<qint32>::min()},
        // Every value -1: -1000 / (-1 x -1).
        {"empty map", {}, -1000},
    };
    // Each case names itself in the failure message.
    for (const Case &c : cases)
        EXPECT_EQ(Mp3Properties::getTimeLengthEstimation(&c.map), c.milliseconds) << c.name;
}
