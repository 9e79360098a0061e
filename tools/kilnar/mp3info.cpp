/*
 * Reads the sample rate, channel count and exact length of an MP3 held in memory with libmpg123,
 * and cuts out the audio frames for a DefineSound tag. The library pulls bytes through readMemory
 * and seekMemory, which share one MemoryStream position over the caller's QByteArray.
 * HandleDeleter closes and frees the handle on every exit from read, including a thrown
 * CompileError. audioFrames works on the raw bytes, apart from the decoder.
 */
#include "mp3info.h"

#include "compileerror.h"

#include <cstring>
#include <memory>
#include <mpg123.h>

namespace {

// libmpg123 reads the file from memory through these callbacks, so that it can seek for
// mpg123_scan.
struct MemoryStream
{
    const QByteArray *data = nullptr;
    qint64 position = 0;
};

mpg123_ssize_t readMemory(void *handle, void *buffer, size_t size)
{
    auto *stream = static_cast<MemoryStream *>(handle);
    // Copies whatever remains, at most size bytes. At the end of the data it copies nothing and
    // returns 0, the end-of-file answer of a read callback.
    const qint64 count = std::min<qint64>(qint64(size), stream->data->size() - stream->position);
    std::memcpy(buffer, stream->data->constData() + stream->position, size_t(count));
    stream->position += count;
    return mpg123_ssize_t(count);
}

off_t seekMemory(void *handle, off_t offset, int whence)
{
    auto *stream = static_cast<MemoryStream *>(handle);
    // SEEK_SET keeps the offset as given; a target outside 0 to size returns -1 and leaves the
    // position unchanged.
    qint64 target = offset;
    if (whence == SEEK_CUR)
        target += stream->position;
    else if (whence == SEEK_END)
        target += stream->data->size();
    if (target < 0 || target > stream->data->size())
        return -1;
    stream->position = target;
    return off_t(target);
}

struct HandleDeleter
{
    void operator()(mpg123_handle *handle) const
    {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};

// Drops the metadata tags around the audio frames; the SWF sound holds frames only.
QByteArray audioFrames(const QByteArray &bytes)
{
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    if (bytes.size() >= 10 && bytes.startsWith("ID3")) {
        const auto byte = [&](int i) { return qsizetype(quint8(bytes[i]) & 0x7f); };
        // The ID3v2 size is four bytes of 7 bits each and excludes the 10-byte header: 00 00 02 01
        // gives 257, so the audio starts at 267.
        begin = 10 + ((byte(6) << 21) | (byte(7) << 14) | (byte(8) << 7) | byte(9));
        if (quint8(bytes[5]) & 0x10)
            begin += 10; // footer
        // A size that points past the end leaves no audio instead of an out-of-range slice.
        begin = std::min(begin, end);
    }
    // An ID3v1 tag is the last 128 bytes of the file and begins with "TAG".
    if (end - begin >= 128 && bytes.mid(end - 128, 3) == "TAG")
        end -= 128;
    return bytes.mid(begin, end - begin);
}

} // namespace

Mp3Info Mp3Info::read(const QString &path, const QByteArray &bytes)
{
    const auto fail = [&](const QString &reason) {
        throw CompileError(u"cannot read the sound \""_qs + path + u"\": "_qs + reason);
    };

    int error = MPG123_OK;
    std::unique_ptr<mpg123_handle, HandleDeleter> handle(mpg123_new(nullptr, &error));
    if (!handle)
        fail(QString::fromUtf8(mpg123_plain_strerror(error)));
    // Keeps the library from printing its own messages; failures reach the user only through
    // CompileError.
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);

    // The stream is declared after the handle and lives until read returns, which covers every
    // read and seek the handle makes.
    MemoryStream stream{&bytes, 0};
    if (mpg123_replace_reader_handle(handle.get(), readMemory, seekMemory, nullptr) != MPG123_OK ||
        mpg123_open_handle(handle.get(), &stream) != MPG123_OK)
        fail(QString::fromUtf8(mpg123_strerror(handle.get())));

    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(handle.get(), &rate, &channels, &encoding) != MPG123_OK)
        fail(u"no MPEG audio found"_qs);
    mpg123_frameinfo frame{};
    if (mpg123_info(handle.get(), &frame) != MPG123_OK || frame.layer != 3)
        fail(u"not MPEG Layer III (MP3) audio"_qs);
    // Without a full scan a stream lacking a Xing header reports an estimated length.
    if (mpg123_scan(handle.get()) != MPG123_OK)
        fail(QString::fromUtf8(mpg123_strerror(handle.get())));
    const off_t samples = mpg123_length(handle.get());
    if (samples <= 0)
        fail(u"no audio samples"_qs);

    Mp3Info info;
    info.rate = rate;
    info.channels = channels;
    // The SWF sample count field is 32 bits, so a longer stream is capped instead of wrapped.
    info.sampleCount = std::uint32_t(std::min<off_t>(samples, 0xffffffff));
    // The sound data is the file without its ID3 tags, not the decoded samples.
    info.frames = audioFrames(bytes);
    return info;
}
