#include "outputwriter.h"

#include "compileerror.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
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

int createExclusively(const char *path)
{
    int fd;
    do
        fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

namespace OutputWriter {

QString temporaryPath(const QString &path)
{
    return path + u".kilnar-"_qs +
           QStringLiteral("%1").arg(qint64(::getpid()), 6, 16, QLatin1Char('0'));
}

void write(const QString &path, const QByteArray &data)
{
    const QByteArray temporary = QFile::encodeName(temporaryPath(path));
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
    int fd = createExclusively(pendingPath);
    if (fd < 0 && errno == EEXIST) {
        // No running process has this process's id: the file was left by one that ended
        // before it could remove it. Made anew, never followed if it is a link.
        ::unlink(pendingPath);
        fd = createExclusively(pendingPath);
    }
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
