#include "platform/mp3properties.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <limits>
#include <memory>
#include <mpg123.h>

namespace {

struct HandleDeleter
{
    void operator()(mpg123_handle *handle) const
    {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};

// Java-style narrowing of a float to a 32-bit integer.
qint32 truncateToInt32(float value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0f)
        return std::numeric_limits<qint32>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<qint32>::min();
    return qint32(value);
}

} // namespace

std::optional<QVariantMap> Mp3Properties::read(const QString &path, QString *error)
{
    const auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return std::optional<QVariantMap>();
    };

    // A FIFO would block the open until a writer comes, a device would be read without end.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return fail(QStringLiteral("%1 cannot be read: it is not a regular file").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString()));

    int status = MPG123_OK;
    std::unique_ptr<mpg123_handle, HandleDeleter> handle(mpg123_new(nullptr, &status));
    if (!handle)
        return fail(QString::fromUtf8(mpg123_plain_strerror(status)));
    // Without this the decoder writes its warnings to standard error.
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // The descriptor stays ours: mpg123_close does not close it, the QFile does.
    const auto decoderError = [&handle, &path] {
        return QStringLiteral("%1 cannot be read: %2")
            .arg(path, QString::fromUtf8(mpg123_strerror(handle.get())));
    };
    if (mpg123_open_fd(handle.get(), file.handle()) != MPG123_OK)
        return fail(decoderError());

    long rate = 0;
    int channels = 0;
    int encoding = 0;
    status = mpg123_getformat(handle.get(), &rate, &channels, &encoding);
    if (status == MPG123_DONE || status == MPG123_ERR)
        return fail(QStringLiteral("%1 is not MP3 audio: it holds no MPEG audio frames").arg(path));
    if (status != MPG123_OK)
        return fail(decoderError());
    // The decoder plays Layers I and II as well, but only Layer III is MP3 and only that is
    // what the compiler takes as a sound.
    mpg123_frameinfo frame{};
    if (mpg123_info(handle.get(), &frame) != MPG123_OK)
        return fail(decoderError());
    if (frame.layer != 3)
        return fail(QStringLiteral("%1 is not MP3 audio: it is MPEG Layer %2 audio")
                        .arg(path, frame.layer == 1 ? QStringLiteral("I") : QStringLiteral("II")));
    // Without a full scan a truncated file or one without a Xing header reports a wrong length.
    if (mpg123_scan(handle.get()) != MPG123_OK)
        return fail(decoderError());

    QVariantMap properties;
    const off_t samples = mpg123_length(handle.get());
    if (samples >= 0 && rate > 0)
        properties.insert(QStringLiteral("duration"), qint64(samples) * 1000000 / rate);
    const qint64 size = file.size();
    if (size <= std::numeric_limits<qint32>::max())
        properties.insert(QStringLiteral("audio.length.bytes"), qint32(size));
    const int bits = mpg123_encsize(encoding) * 8;
    if (bits > 0)
        properties.insert(QStringLiteral("audio.samplesize.bits"), bits);
    properties.insert(QStringLiteral("audio.channels"), channels);
    properties.insert(QStringLiteral("audio.samplerate.hz"), float(rate));
    if (bits > 0)
        properties.insert(QStringLiteral("audio.framesize.bytes"), channels * bits / 8);
    return properties;
}

qint64 Mp3Properties::getTimeLengthEstimation(const QVariantMap *properties)
{
    if (!properties)
        return -1;
    const auto intValue = [properties](const QString &key) {
        const auto it = properties->constFind(key);
        return it == properties->cend() ? qint32(-1) : it->value<qint32>();
    };

    const qint32 bytes = intValue(QStringLiteral("audio.length.bytes"));
    const auto duration = properties->constFind(QStringLiteral("duration"));
    if (duration != properties->cend())
        return duration->value<qint64>() / 1000;

    const qint32 bits = intValue(QStringLiteral("audio.samplesize.bits"));
    const qint32 channels = intValue(QStringLiteral("audio.channels"));
    const qint32 frameSize = intValue(QStringLiteral("audio.framesize.bytes"));
    const auto rateEntry = properties->constFind(QStringLiteral("audio.samplerate.hz"));
    const float rate = rateEntry == properties->cend() ? -1.0f : rateEntry->value<float>();

    // Every step in single precision, as the estimate has always been computed.
    const float numerator = float(bytes) * 1000.0f;
    float length = 0;
    if (bits > 0) {
        const float perSecond = rate * float(channels);
        length = numerator / (perSecond * float(bits / 8));
    } else {
        length = numerator / (rate * float(frameSize));
    }
    return truncateToInt32(length);
}
