// Where the main window opens under a real window manager: an X server of its own (Xvfb) with
// openbox, whose own placement would put a new window beside one already in the corner.
#include "requiredprogram.h"
#include "ui/window/frameloom.h"
#include "windowfixture.h"

#include <QProcess>
#include <QtTest>

#include <memory>

namespace {

// The X server and window manager of this run; both end with the test.
struct Desktop
{
    std::unique_ptr<QProcess> server;
    std::unique_ptr<QProcess> manager;
    QString display;
    // Why the desktop could not be set up; the test then fails with it.
    QString failure;
};

Desktop &desktop()
{
    static Desktop instance;
    return instance;
}

void startDesktop()
{
    Desktop &d = desktop();
    d.failure = missingPrograms({{QStringLiteral("Xvfb"), QStringLiteral("xvfb")},
                                 {QStringLiteral("openbox"), QStringLiteral("openbox")},
                                 {QStringLiteral("xprop"), QStringLiteral("x11-utils")}});
    if (!d.failure.isEmpty())
        return;
    d.server = std::make_unique<QProcess>();
    // The server picks a free display and writes its number.
    d.server->start(QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                     QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                     QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QByteArray number;
    while (!number.contains('\n') && d.server->waitForReadyRead(10000))
        number += d.server->readAllStandardOutput();
    if (!number.contains('\n')) {
        d.failure = QStringLiteral("Xvfb did not start");
        return;
    }
    d.display = u':' + QString::fromLatin1(number.trimmed());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), d.display);
    d.manager = std::make_unique<QProcess>();
    d.manager->setProcessEnvironment(environment);
    d.manager->start(QStringLiteral("openbox"), {});
    if (!d.manager->waitForStarted(10000)) {
        d.failure = QStringLiteral("openbox did not start");
        return;
    }
    // openbox announces itself on the root window once it manages the screen.
    QProcess probe;
    probe.setProcessEnvironment(environment);
    for (int tries = 0; tries < 100; ++tries) {
        probe.start(QStringLiteral("xprop"),
                    {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        probe.waitForFinished(-1);
        if (probe.readAllStandardOutput().contains("window id")) {
            // It names itself a moment before it takes over the windows that appear.
            QThread::msleep(500);
            return;
        }
        QThread::msleep(50);
    }
    d.failure = QStringLiteral("openbox did not take the screen");
}

// Whether the window manager has put its frame around the window.
bool framed(const QWidget &window)
{
    return window.geometry().top() > window.frameGeometry().top();
}

} // namespace

class WindowPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void windowOpensAtTheTopLeftCorner();
};

void WindowPlacement::windowOpensAtTheTopLeftCorner()
{
    if (!desktop().failure.isEmpty())
        QFAIL(qPrintable(desktop().failure));
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));

    // Another window holds the corner, so the manager would place a new one elsewhere.
    QWidget other;
    other.resize(300, 150);
    other.move(0, 0);
    other.show();
    QTRY_VERIFY_WITH_TIMEOUT(framed(other), 20000);
    QTRY_COMPARE(other.frameGeometry().topLeft(), QPoint(0, 0));

    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(framed(window), 20000);
    QTest::qWait(300); // any move the manager makes after framing the window
    // The frame, title bar included, starts at the corner; the content lies inside it.
    QCOMPARE(window.frameGeometry().topLeft(), QPoint(0, 0));
}

int main(int argc, char **argv)
{
    startDesktop();
    if (desktop().failure.isEmpty()) {
        qputenv("DISPLAY", desktop().display.toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    int status = 0;
    {
        QApplication application(argc, argv);
        WindowPlacement test;
        status = QTest::qExec(&test, argc, argv);
    }
    Desktop &d = desktop();
    for (QProcess *process : {d.manager.get(), d.server.get()}) {
        if (process) {
            process->terminate();
            process->waitForFinished(5000);
        }
    }
    return status;
}

#include "window_placement_test.moc"
