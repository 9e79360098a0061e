#include "outputwriter.h"

#include "compileerror.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The temporary file of the write in progress, for the signal handler.
char pendingPath[4096];
volatile std::sig_atomic_t havePending = 0;

extern "C" void removePendingAndDie(int signalNumber)
{
    if (havePending)
        ::unlink(pendingPath);
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

void catchEndingSignals()
{
    struct sigaction action = {};
    action.sa_handler = removePendingAndDie;
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signalNumber, &action, nullptr);
}

[[noreturn]] void fail(const QString &path, int errorNumber)
{
    throw CompileError(u"cannot write \""_qs + path + u"\": "_qs +
                       QString::fromLocal8Bit(std::strerror(errorNumber)));
}

bool writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t count = ::write(fd, data, size_t(std::min<qint64>(size, 1 << 20)));
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += count;
        size -= count;
    }
    return true;
}

} // namespace

namespace OutputWriter {

void write(const QString &path, const QByteArray &data)
{
    const QByteArray temporary = QFile::encodeName(path) + ".kilnar-XXXXXX";
    if (temporary.size() >= qsizetype(sizeof pendingPath))
        fail(path, ENAMETOOLONG);
    catchEndingSignals();
    std::memcpy(pendingPath, temporary.constData(), size_t(temporary.size()) + 1);

    // Blocked while the file is made, so a signal never finds it made but not yet known.
    sigset_t ending;
    sigset_t previous;
    sigemptyset(&ending);
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&ending, signalNumber);
    ::sigprocmask(SIG_BLOCK, &ending, &previous);
    const int fd = ::mkstemp(pendingPath);
    const int makeErrno = errno;
    if (fd >= 0)
        havePending = 1;
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
    if (fd < 0)
        fail(path, makeErrno);

    const auto abandon = [&](int errorNumber, bool isOpen) {
        if (isOpen)
            ::close(fd);
        ::unlink(pendingPath);
        havePending = 0;
        fail(path, errorNumber);
    };
    // mkstemp makes the file readable by its owner only; a movie is published as any file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0)
        abandon(errno, true);
    if (!writeAll(fd, data.constData(), data.size()))
        abandon(errno, true);
    if (::fsync(fd) != 0)
        abandon(errno, true);
    if (::close(fd) != 0)
        abandon(errno, false);
    if (::rename(pendingPath, QFile::encodeName(path).constData()) != 0)
        abandon(errno, false);
    havePending = 0;
}

} // namespace OutputWriter
