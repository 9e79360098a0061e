/*
 * Starts the kilnar binary at KILNAR_PATH and collects its outcome; appDirectory gives the folder
 * holding that binary.
 */
#include "kilnarrun.h"

#include <QFileInfo>
#include <QProcess>

KilnarRun KilnarRun::run(const QString &workingDirectory, const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    process.start(QStringLiteral(KILNAR_PATH), arguments);
    KilnarRun result;
    // False after 60 seconds without an exit, or on a crash.
    result.finished =
        process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.standardError = process.readAllStandardError();
    return result;
}

QString KilnarRun::appDirectory()
{
    return QFileInfo(QStringLiteral(KILNAR_PATH)).absolutePath();
}
