#include "picture/quietimageio.h"

#include <QMessageLogContext>
#include <QString>
#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

namespace PictureDecoder {

namespace {

// How many QuietImageIo objects live on this thread.
thread_local int quietDepth = 0;

// The handler installed before ours; null only for the moment between installing ours and
// storing what it replaced.
std::atomic<QtMessageHandler> previous{nullptr};

void dropImageIoMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (quietDepth > 0 && context.category != nullptr &&
        std::strcmp(context.category, "qt.gui.imageio") == 0)
        return;
    QtMessageHandler next = previous.load(std::memory_order_acquire);
    while (next == nullptr) {
        std::this_thread::yield();
        next = previous.load(std::memory_order_acquire);
    }
    next(type, context, message);
}

} // namespace

QuietImageIo::QuietImageIo()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        previous.store(qInstallMessageHandler(dropImageIoMessages), std::memory_order_release);
    });
    ++quietDepth;
}

QuietImageIo::~QuietImageIo()
{
    --quietDepth;
}

} // namespace PictureDecoder
