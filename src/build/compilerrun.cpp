#include "build/compilerrun.h"

#include "platform/compilerlocation.h"

#include <QDir>

CompilerRun::CompilerRun(const QStringList &arguments) : arguments(arguments)
{
    process.setProcessChannelMode(QProcess::MergedChannels);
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
    return true;
}

void CompilerRun::dropOutput()
{
    while (process.waitForReadyRead(-1))
        process.readAll();
    process.readAll();
}

bool CompilerRun::waitForEnd(QString *error)
{
    if (process.state() == QProcess::NotRunning || process.waitForFinished(-1) ||
        process.state() == QProcess::NotRunning)
        return true;
    if (error)
        *error = QStringLiteral("wait for %1 cut short: %2")
                     .arg(CompilerLocation::program(), process.errorString());
    return false;
}
