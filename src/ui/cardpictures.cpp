#include "ui/cardpictures.h"

#include "ui/imagepane.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace CardPictures {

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
    // Each worker takes the next path not yet taken.
    const auto work = [&paths, results, &next] {
        for (qsizetype i = next++; i < paths.size(); i = next++)
            results[i] = ImagePane::cardPicture(paths.at(i));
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
