#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// One run of the kilnar binary under test in a working directory.
struct KilnarRun
{
    bool finished = false; // started and ended normally (not crashed, not timed out)
    int exitCode = -1;
    QByteArray standardError;

    static KilnarRun run(const QString &workingDirectory, const QStringList &arguments);
    // The folder holding kilnar, classes.swf and player.swf.
    static QString appDirectory();
};
