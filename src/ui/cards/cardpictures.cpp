#include "ui/cards/cardpictures.h"

#include "picture/picturedecoder.h"
#include "ui/cards/imagepane.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace CardPictures {

namespace {

// Above this many bytes at 32 bits per pixel, a picture that the decoder cannot scale while
// reading (BMP, GIF, palette or grey PNG) is read whole first; a progressive JPEG holds its
// coefficients whole, up to gigabytes.
constexpr qint64 largeWholeDecodeBytes = qint64(32) * 1024 * 1024;

// Whether decoding the picture may need a large buffer for the whole picture: a JPEG decodes
// scaled, whatever its size, and needs one only for the coefficients of several scans.
bool mayDecodeLargeWhole(const QString &path)
{
    // A named pipe is not read: the decoder refuses it without reading.
    const PictureDecoder::Header header = PictureDecoder::header(path);
    if (header.format == "jpeg")
        return header.coefficientBytes > largeWholeDecodeBytes;
    const QSize size = header.wholeSize;
    return size.isValid() && qint64(size.width()) * size.height() * 4 > largeWholeDecodeBytes;
}

} // namespace

int defaultThreadCount()
{
    return std::max(1, int(std::thread::hardware_concurrency()));
}

QList<QImage> decodeAll(const QStringList &paths, int threads)
{
    QList<QImage> pictures(paths.size());
    // Detached once here; the workers only write through the pointer, each into its own slot.
    QImage *const results = pictures.data();
    std::atomic<qsizetype> next{0};
    // Large pictures read whole take turns, so a project of scanned pages needs one such
    // buffer at a time, not one per thread.
    std::mutex largeDecode;
    // Each worker takes the next path not yet taken.
    const auto work = [&paths, results, &next, &largeDecode] {
        for (qsizetype i = next++; i < paths.size(); i = next++) {
            const QString &path = paths.at(i);
            std::unique_lock<std::mutex> turn(largeDecode, std::defer_lock);
            if (mayDecodeLargeWhole(path))
                turn.lock();
            results[i] = ImagePane::cardPicture(path);
        }
    };
    const int count = int(std::min<qsizetype>(std::max(threads, 1), paths.size()));
    if (count <= 1) {
        work();
        return pictures;
    }
    std::vector<std::thread> workers;
    workers.reserve(size_t(count - 1));
    for (int i = 1; i < count; ++i)
        workers.emplace_back(work);
    work();
    for (std::thread &worker : workers)
        worker.join();
    return pictures;
}

} // namespace CardPictures
