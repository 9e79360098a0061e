#include "build/outputfile.h"

#include "build/inputfile.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// The operating system's reason for the last failure on file: Qt's text, or strerror of
// the errno saved right after the failing call where Qt has no useful text of its own.
QString reasonOf(const QFileDevice &file, int savedErrno)
{
    const QString text = file.errorString();
    if (!text.isEmpty() && text != u"Unknown error")
        return text;
    if (savedErrno != 0)
        return QString::fromLocal8Bit(std::strerror(savedErrno));
    return QStringLiteral("the file could not be written whole");
}

// One output file being written: QSaveFile with every step checked. In Qt 6.4 commit()
// reports success after a failed final flush and renames the short temporary file over
// the target, so the flush is done and checked here first.
class CheckedWriter
{
public:
    CheckedWriter(const QString &path, QString *error) : file(path), path(path), error(error) {}
    Q_DISABLE_COPY_MOVE(CheckedWriter)

    bool open()
    {
        errno = 0;
        if (file.open(QIODevice::WriteOnly))
            return true;
        // QSaveFile words some refusals its own way ("Existing file ... is not writable");
        // the system's reason behind them is clearer ("Read-only file system").
        const int openErrno = errno;
        if (openErrno == 0)
            return fail(0);
        file.cancelWriting();
        return report(QString::fromLocal8Bit(std::strerror(openErrno)));
    }

    bool append(const char *data, qint64 size)
    {
        errno = 0;
        if (file.write(data, size) == size && file.error() == QFileDevice::NoError)
            return true;
        return fail(errno);
    }

    bool commit()
    {
        errno = 0;
        if (!file.flush() || file.error() != QFileDevice::NoError)
            return fail(errno);
#ifdef Q_OS_UNIX
        // Without a sync, a crash soon after the rename can leave an empty file in place
        // of both the old and the new text.
        if (::fsync(file.handle()) != 0) {
            const int syncErrno = errno;
            file.cancelWriting();
            return report(QString::fromLocal8Bit(std::strerror(syncErrno)));
        }
#endif
        errno = 0;
        if (!file.commit())
            return report(reasonOf(file, errno));
        return true;
    }

private:
    bool fail(int savedErrno)
    {
        const QString reason = reasonOf(file, savedErrno);
        file.cancelWriting();
        return report(reason);
    }

    bool report(const QString &reason)
    {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(path, reason);
        return false;
    }

    QSaveFile file;
    QString path;
    QString *error;
};

} // namespace

namespace OutputFile {

bool write(const QString &path, const QByteArray &data, QString *error)
{
    CheckedWriter writer(path, error);
    return writer.open() && writer.append(data.constData(), data.size()) && writer.commit();
}

bool writeTemporary(const QString &path, const QByteArray &data, QString *error)
{
    const auto failure = [&](const QString &reason) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(path, reason);
        return false;
    };
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return failure(reasonOf(file, errno));
    errno = 0;
    bool written = file.write(data) == data.size() && file.error() == QFileDevice::NoError;
    int savedErrno = errno;
    if (written) {
        // The close reports what the file system could only tell at the end.
        errno = 0;
        file.close();
        savedErrno = errno;
        written = file.error() == QFileDevice::NoError;
    }
    if (written)
        return true;
    const QString reason = reasonOf(file, savedErrno);
    file.close();
    file.remove();
    return failure(reason);
}

bool copy(const QString &source, const QString &path, QString *error)
{
    const auto readFailure = [&](const QString &reason) {
        if (error)
            *error = QStringLiteral("Cannot read %1: %2").arg(source, reason);
        return false;
    };
    QString reason;
    if (!InputFile::isReadableRegularFile(source, &reason))
        return readFailure(reason);
    QFile input(source);
    errno = 0;
    if (!input.open(QIODevice::ReadOnly))
        return readFailure(reasonOf(input, errno));

    CheckedWriter writer(path, error);
    if (!writer.open())
        return false;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        errno = 0;
        const qint64 count = input.read(buffer.data(), buffer.size());
        if (count < 0)
            return readFailure(reasonOf(input, errno));
        if (count == 0)
            break;
        if (!writer.append(buffer.constData(), count))
            return false;
    }
    return writer.commit();
}

} // namespace OutputFile
