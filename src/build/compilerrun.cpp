#include "build/compilerrun.h"

#include "build/buildstop.h"
#include "platform/compilerlocation.h"

#include <QDir>
#include <QFile>

namespace {

// The compiler's message is its last words: a runaway writer must not fill the memory.
constexpr qsizetype keptErrorBytes = 16 * 1024;
// How often a run that goes on checks for a stop request, and how long a run may take
// to end after SIGTERM before it is killed.
constexpr int pollMilliseconds = 100;
constexpr int terminateMilliseconds = 1000;

} // namespace

CompilerRun::CompilerRun(const QStringList &arguments, const BuildStop *stop)
    : arguments(arguments), stop(stop)
{
    process.setProcessChannelMode(QProcess::SeparateChannels);
}

CompilerRun::~CompilerRun()
{
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(-1);
    }
}

bool CompilerRun::start(QString *error)
{
    const QString program = CompilerLocation::program();
    process.setWorkingDirectory(QDir::currentPath());
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(-1)) {
        if (error)
            *error = QStringLiteral("cannot start %1: %2").arg(program, process.errorString());
        return false;
    }
    // Kept: QProcess forgets the id when the run ends.
    processId = process.processId();
    return true;
}

bool CompilerRun::stopRequested() const
{
    return stop && stop->requested();
}

void CompilerRun::drain()
{
    process.readAllStandardOutput();
    errorTail += process.readAllStandardError();
    if (errorTail.size() > keptErrorBytes)
        errorTail = errorTail.right(keptErrorBytes);
}

void CompilerRun::end()
{
    stopped = true;
    process.terminate();
    if (!process.waitForFinished(terminateMilliseconds)) {
        process.kill();
        process.waitForFinished(-1);
    }
    drain();
}

void CompilerRun::readOutput()
{
    while (process.state() != QProcess::NotRunning) {
        if (stopRequested()) {
            end();
            return;
        }
        process.waitForReadyRead(pollMilliseconds);
        drain();
    }
    drain();
}

bool CompilerRun::waitForEnd(QString *error)
{
    while (process.state() != QProcess::NotRunning) {
        if (stopRequested()) {
            end();
            return true;
        }
        if (!process.waitForFinished(pollMilliseconds) && process.state() != QProcess::NotRunning &&
            process.error() != QProcess::Timedout) {
            if (error)
                *error = QStringLiteral("wait for %1 cut short: %2")
                             .arg(CompilerLocation::program(), process.errorString());
            return false;
        }
        drain();
    }
    drain();
    return true;
}

bool CompilerRun::succeeded() const
{
    return !stopped && process.state() == QProcess::NotRunning &&
           process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QString CompilerRun::failure() const
{
    // The last lines, as a user can read them: a compiler's message stands at its end.
    constexpr qsizetype shownCharacters = 1000;
    QString message = QString::fromLocal8Bit(errorTail).trimmed();
    if (message.size() > shownCharacters)
        message = QStringLiteral("...") + message.right(shownCharacters);
    QString end;
    if (stopped)
        end = QStringLiteral("the compiler was stopped");
    else if (process.exitStatus() == QProcess::CrashExit)
        end = QStringLiteral("the compiler crashed");
    else
        end = QStringLiteral("the compiler ended with exit code %1").arg(process.exitCode());
    return message.isEmpty() ? end : message + QStringLiteral(" (") + end + u')';
}

QString CompilerRun::temporaryFile() const
{
    if (arguments.isEmpty() || processId <= 0)
        return {};
    // The compiler's own rule: the output, ".kilnar-" and its process id in six or more
    // lower-case hexadecimal digits.
    return arguments.constLast() + QStringLiteral(".kilnar-") +
           QStringLiteral("%1").arg(processId, 6, 16, QLatin1Char('0'));
}

void CompilerRun::removeTemporaryFile()
{
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(-1);
    }
    // No other running process has this run's id, so no other process writes under this
    // name; an older file of that name was left by an ended process that had the same id.
    if (const QString path = temporaryFile(); !path.isEmpty())
        QFile::remove(path);
}
