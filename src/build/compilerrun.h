#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

class BuildStop;

// One run of the external SWF compiler in the working directory. Its standard output is
// read and dropped while it runs, so it never stops on a full pipe; the end of its
// standard error is kept as the compiler's own message.
class CompilerRun
{
public:
    // arguments: everything after the program name, e.g. "simple", "export.xml", "data.swf".
    // stop: when given and requested, the run is ended (SIGTERM, then SIGKILL).
    explicit CompilerRun(const QStringList &arguments, const BuildStop *stop = nullptr);
    ~CompilerRun();
    Q_DISABLE_COPY_MOVE(CompilerRun)

    // Starts the compiler; false (with the reason in error) when it cannot be started,
    // for one when there is no compiler in the working directory.
    bool start(QString *error);
    // Reads the run's output until it ends (or the build is stopped).
    void readOutput();
    // Waits for the run's end; false (with the reason in error) when the wait was cut
    // short while the run goes on.
    bool waitForEnd(QString *error);

    // After the end: whether the run exited normally with code 0.
    bool succeeded() const;
    // Whether the run was ended because the build was stopped.
    bool wasStopped() const { return stopped; }
    // After a run that did not succeed: the compiler's own message when it wrote one,
    // else how it ended ("the compiler ended with exit code 3", "the compiler crashed").
    QString failure() const;

    // After a run that did not end well: ends the run if it still goes on and removes the
    // temporary file it left beside its output (the last argument). The compiler writes
    // the output under its name followed by ".kilnar-" and its process id in six
    // hexadecimal digits and renames it into place at the end; a compiler killed or crashed
    // meanwhile leaves that file. Temporary files of other runs, another program's among
    // them, stay.
    void removeTemporaryFile();

private:
    void drain();
    void end();
    bool stopRequested() const;
    // This run's temporary file; empty before the run has started.
    QString temporaryFile() const;

    QProcess process;
    QStringList arguments;
    const BuildStop *stop = nullptr;
    QByteArray errorTail;
    bool stopped = false;
    qint64 processId = 0;
};
