// The build worker runs a whole build on a thread of its own and reports to a receiver on
// the main thread by queued signals, in order, the end last and once.
#include "build/buildstop.h"
#include "build/buildworker.h"
#include "model/brmproject.h"
#include "moviebuildfixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

using namespace MovieBuildFixture;

TEST(BuildWorker, ReportsOnTheReceiversThreadInOrderAndEndsOnce)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    WorkingDirectory cwd(tmp.path()); // no compiler here: the build ends on that
    ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("projects")));
    ProjectSnapshot snapshot;
    snapshot.projectName = QStringLiteral("Demo");
    // Relative, so it names the folder made inside the temporary working directory.
    snapshot.projectsFolder = QStringLiteral("projects");
    snapshot.sizeText = QStringLiteral("320x240");
    snapshot.qualityText = QStringLiteral("High");
    snapshot.skinConfig.setMovieBgColor(Qt::black);
    snapshot.skinConfig.setBgColor(Qt::white);
    snapshot.skinConfig.setFgColor(Qt::black);
    BuildStop stop;
    BuildWorker worker(std::make_shared<BRMProject>(QString(), QString(), QString(), QString(),
                                                    QString(), QString()),
                       snapshot, &stop);

    // The receiver lives on this thread, so each queued slot runs only when this thread's event
    // loop turns.
    QObject receiver;
    QStringList events;
    bool allOnMainThread = true;
    BuildOutcome outcome;
    QEventLoop loop;
    QObject::connect(
        &worker, &BuildWorker::statusChanged, &receiver,
        [&](const QString &text) {
            // Using &= keeps a single delivery off the main thread recorded as a failure through
            // all later ones.
            allOnMainThread &= QThread::currentThread() == receiver.thread();
            events.append(text);
        },
        Qt::QueuedConnection);
    QObject::connect(
        &worker, &BuildWorker::ended, &receiver,
        [&](const BuildOutcome &ended) {
            allOnMainThread &= QThread::currentThread() == receiver.thread();
            events.append(QStringLiteral("<ended>"));
            outcome = ended;
            // Leaving the loop on the end lets the test go on without waiting for the timeout.
            loop.quit();
        },
        Qt::QueuedConnection);

    // Running the worker on a plain std::thread makes every signal cross threads, so the thread
    // checks in the slots mean something.
    std::thread thread([&worker] { worker.run(); });
    // After 60000 ms the loop quits even if no end came, and the assertions below then fail
    // instead of the test hanging.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    // Joining first means the worker has emitted all it will before the events are checked.
    thread.join();
    QCoreApplication::processEvents(); // anything sent after the end would arrive now

    EXPECT_TRUE(allOnMainThread);
    ASSERT_FALSE(events.isEmpty());
    EXPECT_EQ(events.constFirst(), QStringLiteral("Writing Configuration..."));
    EXPECT_TRUE(events.contains(QStringLiteral("Writing Video...")));
    EXPECT_EQ(events.constLast(), QStringLiteral("<ended>"));
    EXPECT_EQ(events.count(QStringLiteral("<ended>")), 1);
    EXPECT_FALSE(events.contains(QStringLiteral("Successfully saved...")));
    // Without a compiler the build ends as a failure, which is why no success status may appear.
    EXPECT_FALSE(outcome.succeeded());
}
