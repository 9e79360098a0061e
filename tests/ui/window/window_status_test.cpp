// The building state: status texts posted from a worker in order, the input blocker that
// swallows real mouse and key events (menu bar and shortcuts included) and its removal.
#include "ui/widgets/imagebutton.h"
#include "ui/widgets/imagepanel.h"
#include "ui/window/frameloom.h"
#include "windowfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QShortcut>
#include <QtTest>
#include <thread>

class WindowStatus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buildStartedBlocksAndShowsTheStatusLine();
    void statusTextsFromAWorkerArriveInOrderBeforeTheEnd();
    void messageOutsideABuildKeepsTheLabelHidden();
    void blockerSwallowsClicksKeysAndTheMenuBar();
    void blockerSwallowsTypingIntoTheFocusedWidget();
};

namespace {

QPoint inWindow(Frameloom &window, QWidget *widget)
{
    return widget->mapTo(&window, widget->rect().center());
}

} // namespace

void WindowStatus::buildStartedBlocksAndShowsTheStatusLine()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    window.showMessage(QStringLiteral("Writing Video..."));
    window.buildStarted();
    QVERIFY(isBuilding(window));
    QVERIFY(window.glassPane->isVisibleTo(&window));
    QCOMPARE(window.glassPane->geometry(), window.rect());
    QCOMPARE(window.cursor().shape(), Qt::WaitCursor);
    QVERIFY(!window.savingLabel->isHidden());
    QVERIFY(!window.progressBar->isHidden());
    QCOMPARE(window.progressBar->maximum(), 0);
    // The text is not changed by the start; the earlier post arrives afterwards.
    QCOMPARE(window.savingLabel->text(), QStringLiteral("Saving..."));
    QTRY_COMPARE(window.savingLabel->text(), QStringLiteral("Writing Video..."));

    window.buildEnded({});
    QVERIFY(isBuilding(window)); // posted, not done at once
    QTRY_VERIFY(!isBuilding(window));
    QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
    QVERIFY(window.savingLabel->isHidden());
    QVERIFY(window.progressBar->isHidden());
    QCOMPARE(window.progressBar->maximum(), 100);
    QVERIFY(window.glassPane->isHidden());
    QCOMPARE(window.savingLabel->text(), QStringLiteral("Writing Video..."));
}

void WindowStatus::statusTextsFromAWorkerArriveInOrderBeforeTheEnd()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    window.buildStarted();
    std::thread worker([&window] {
        for (int i = 1; i <= 200; ++i)
            window.showMessage(QString::number(i));
        window.buildEnded({});
    });
    // Poll on the GUI thread: the texts only ever grow, and the end comes after the last.
    int last = 0;
    bool ordered = true;
    QElapsedTimer clock;
    clock.start();
    while (isBuilding(window) && clock.elapsed() < 5000) {
        QCoreApplication::processEvents();
        bool ok = false;
        const int now = window.savingLabel->text().toInt(&ok);
        if (ok) {
            ordered = ordered && now >= last;
            last = now;
        }
    }
    worker.join();
    QVERIFY(ordered);
    QVERIFY(!isBuilding(window));
    QCOMPARE(window.savingLabel->text(), QStringLiteral("200"));
    QVERIFY(window.savingLabel->isHidden());
}

void WindowStatus::messageOutsideABuildKeepsTheLabelHidden()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    window.showMessage(QStringLiteral("Project saved successfully..."));
    QTRY_COMPARE(window.savingLabel->text(), QStringLiteral("Project saved successfully..."));
    QVERIFY(window.savingLabel->isHidden());
}

void WindowStatus::blockerSwallowsClicksKeysAndTheMenuBar()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    int shortcuts = 0;
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), &window);
    connect(shortcut, &QShortcut::activated, [&shortcuts] { ++shortcuts; });
    int nextClicks = 0;
    connect(window.showNextPane, &ImageButton::clicked, [&nextClicks] { ++nextClicks; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWindow *handle = window.windowHandle();
    const QPoint menuPoint = window.menuBar->mapTo(
        &window, window.menuBar->actionGeometry(window.menuBar->actions().constFirst()).center());

    window.buildStarted();
    QTest::mouseClick(handle, Qt::LeftButton, {}, inWindow(window, window.tellAFriend));
    QTest::mouseClick(handle, Qt::LeftButton, {}, inWindow(window, window.showNextPane));
    QTest::keyClick(handle, Qt::Key_K, Qt::ControlModifier);
    QTest::mouseClick(handle, Qt::LeftButton, {}, menuPoint);
    QCoreApplication::processEvents();
    QCOMPARE(nextClicks, 0);
    QCOMPARE(shortcuts, 0);
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(window.mainNoteLabel->isVisibleTo(window.screen));

    window.buildEnded({});
    QTRY_VERIFY(!isBuilding(window));
    QTest::keyClick(handle, Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(shortcuts, 1);
    QTest::mouseClick(handle, Qt::LeftButton, {}, menuPoint);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QApplication::activePopupWidget()->close();
    QTest::mouseClick(handle, Qt::LeftButton, {}, inWindow(window, window.showNextPane));
    QTRY_COMPARE(nextClicks, 1);
    QVERIFY(!window.mainNoteLabel->isVisibleTo(window.screen));
}

void WindowStatus::blockerSwallowsTypingIntoTheFocusedWidget()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(window.showNextPane, Qt::LeftButton);
    window.addImagePane(new ImagePane(&window, window.chooser));
    QTest::mouseClick(window.createVideo, Qt::LeftButton);
    window.activateWindow();
    window.sizeCombo->setFocus();
    QTRY_VERIFY(window.sizeCombo->hasFocus());

    window.buildStarted();
    QTest::keyClick(window.windowHandle(), Qt::Key_Down);
    QCOMPARE(window.sizeCombo->currentText(), QStringLiteral("320x240"));
    window.buildEnded({});
    QTRY_VERIFY(!isBuilding(window));
    QTest::keyClick(window.windowHandle(), Qt::Key_Down);
    QCOMPARE(window.sizeCombo->currentText(), QStringLiteral("425x350"));
}

QTEST_MAIN(WindowStatus)
#include "window_status_test.moc"
