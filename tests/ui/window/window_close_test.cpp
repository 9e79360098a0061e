// Closing the window while a build waits on a compiler that hangs (and ignores SIGTERM)
// ends the whole program within seconds: the compiler is killed and the build's temporary
// files are removed. The program is this test binary started again as a child, running
// the window in its own event loop as main() does.
#include "ui/widgets/imagebutton.h"
#include "ui/window/frameloom.h"
#include "windowfixture.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <clocale>
#include <csignal>
#include <cstdio>

namespace {

const char childVariable[] = "FRAMELOOM_CLOSE_TEST_PIDFILE";

// The child: starts a build with the hung compiler, closes the window once the compiler
// runs, and returns when the event loop has ended and the window is gone.
int runChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    // A build needs a font for the slides' texts: the font list comes from the system's
    // DejaVu fonts, before the fixture scans its empty fonts folder.
    ImagePane::loadFonts(QStringLiteral("/usr/share/fonts/truetype/dejavu"));
    WindowFixture fixture;
    const QByteArray hangs = "trap '' TERM\n"
                             "echo $$ > \"$" +
                             QByteArray(childVariable) +
                             "\"\n"
                             "while :; do sleep 0.1; done\n";
    if (!fixture.installCompiler(hangs.constData()))
        return 10;

    int status = 0;
    {
        Frameloom window(Frameloom::readSettings());
        window.show();
        showBuildableProject(window, fixture);
        QTest::mouseClick(window.completeProject, Qt::LeftButton);

        const QString pidFile = qEnvironmentVariable(childVariable);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &window, [&] {
            if (!QFileInfo(pidFile).size())
                return;
            poll.stop();
            std::printf("closing\n");
            std::fflush(stdout);
            window.close();
        });
        poll.start(20);
        status = app.exec();
    }
    // The window is gone, and with it the build: report what the build left behind.
    for (const char *name : {"export.xml", "player.xml", "data.swf"}) {
        if (QFileInfo::exists(fixture.path(QLatin1String(name))))
            std::printf("left %s\n", name);
    }
    std::fflush(stdout);
    return status;
}

} // namespace

class WindowClose : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void closingDuringABuildEndsTheProcess();
};

void WindowClose::closingDuringABuildEndsTheProcess()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString pidFile = tmp.filePath(QStringLiteral("compiler.pid"));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childVariable), pidFile);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForStarted());

    QByteArray output;
    QElapsedTimer waited;
    waited.start();
    while (!output.contains("closing\n") && waited.elapsed() < 60000 &&
           child.state() == QProcess::Running) {
        child.waitForReadyRead(200);
        output += child.readAllStandardOutput();
    }
    QVERIFY2(output.contains("closing\n"), output.constData());
    QElapsedTimer closing;
    closing.start();
    const bool ended = child.waitForFinished(15000);
    const qint64 took = closing.elapsed();
    if (!ended) {
        child.kill();
        child.waitForFinished();
    }
    QVERIFY2(ended, "the program did not end after the window was closed");
    QVERIFY2(took < 5000, qPrintable(QStringLiteral("ending took %1 ms").arg(took)));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);

    QFile pid(pidFile);
    QVERIFY(pid.open(QIODevice::ReadOnly));
    const int compiler = pid.readAll().trimmed().toInt();
    QVERIFY(compiler > 0);
    QVERIFY2(::kill(compiler, 0) != 0, "the compiler still runs");

    output += child.readAllStandardOutput();
    QVERIFY2(!output.contains("left "), output.constData());
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(childVariable))
        return runChild(argc, argv);
    QApplication app(argc, argv);
    WindowClose test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_close_test.moc"
