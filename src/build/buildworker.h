#pragma once

#include "build/buildoutcome.h"
#include "build/buildstatuslistener.h"
#include "model/projectsnapshot.h"

#include <QObject>
#include <QString>
#include <memory>

class BRMProject;
class BuildStop;

// The body of a build's worker thread: runs createVideo on the project as it stood when the
// build started and on the snapshot taken then, and reports each status text and the end of
// the build by its signals. Connected queued to a receiver on the GUI thread, they arrive
// there in the order sent, the end last. It knows no widget, so a test can run it on a
// thread of its own.
class BuildWorker final : public QObject, private BuildStatusListener
{
    Q_OBJECT

public:
    // stop, when given, must outlive run(); another thread may request it to end the build
    // promptly.
    BuildWorker(std::shared_ptr<BRMProject> project, ProjectSnapshot snapshot,
                const BuildStop *stop = nullptr);

    // Runs the whole build on the calling thread and returns when it is over, after ended()
    // has been sent exactly once, also when the build threw.
    void run();

Q_SIGNALS:
    // One status text for the status line.
    void statusChanged(const QString &text);
    // The build is over, succeeded or not, with what went wrong on the way.
    void ended(const BuildOutcome &outcome);

private:
    void showMessage(const QString &text) override;
    void buildEnded(const BuildOutcome &outcome) override;

    std::shared_ptr<BRMProject> project;
    const ProjectSnapshot snapshot;
    const BuildStop *stop;
};
