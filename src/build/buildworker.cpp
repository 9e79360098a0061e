/*
 * Runs createVideo on the calling thread and turns the listener calls the build makes into the
 * statusChanged and ended signals. An exception that escapes the build is logged and turned into a
 * failed outcome, so ended is still sent.
 */
#include "build/buildworker.h"

#include "build/moviebuild.h"
#include "model/brmproject.h"
#include "platform/console.h"

#include <exception>
#include <utility>

BuildWorker::BuildWorker(std::shared_ptr<BRMProject> project, ProjectSnapshot snapshot,
                         const BuildStop *stop)
    : project(std::move(project)), snapshot(std::move(snapshot)), stop(stop)
{}

void BuildWorker::run()
{
    try {
        createVideo(project.get(), snapshot, *this, stop);
    } catch (const std::exception &error) {
        // Whatever escaped the build still ends it, so that the window leaves its building
        // state.
        const QString what = QString::fromLocal8Bit(error.what());
        Console::trace(QStringLiteral("Frameloom : build failed: ") + what);
        // The exception text becomes the only failure, with no undecoded pictures.
        buildEnded(BuildOutcome{{what}, {}});
    }
}

void BuildWorker::showMessage(const QString &text)
{
    Q_EMIT statusChanged(text);
}

void BuildWorker::buildEnded(const BuildOutcome &outcome)
{
    Q_EMIT ended(outcome);
}
