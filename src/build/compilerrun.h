#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// One run of the external SWF compiler in the working directory. Its standard output
// and standard error are merged and read while it runs, so it never stops on a full
// pipe; what it writes is dropped.
class CompilerRun
{
public:
    // arguments: everything after the program name, e.g. "simple", "export.xml", "data.swf".
    explicit CompilerRun(const QStringList &arguments);
    ~CompilerRun();
    Q_DISABLE_COPY_MOVE(CompilerRun)

    // Starts the compiler; false (with the reason in error) when it cannot be started,
    // for one when there is no compiler in the working directory.
    bool start(QString *error);
    // Reads and drops everything the run writes until its output ends.
    void dropOutput();
    // Waits for the run's end; false (with the reason in error) when the wait was cut
    // short while the run goes on. The exit code is not examined.
    bool waitForEnd(QString *error);

private:
    QProcess process;
    QStringList arguments;
};
