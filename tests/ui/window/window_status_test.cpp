// The building state of real builds started by the complete button, with a stand-in compiler:
// the status texts the build posts from its thread, shown in order with the end last; the input
// blocker that swallows real mouse and key events (menu bar and shortcuts included) while the
// build runs, and its removal when the build ends.
#include "savestatustexts.h"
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
    // A build needs a font for the slides' texts: the font list comes from the system's
    // DejaVu fonts, before any fixture scans its empty fonts folder.
    void initTestCase()
    {
        ImagePane::loadFonts(QStringLiteral("/usr/share/fonts/truetype/dejavu"));
    }
    void buildBlocksAndShowsTheStatusLineUntilItEnds();
    void statusTextsOfABuildArriveInOrderBeforeTheEnd();
    void buildStartedOnAnotherThreadIsPosted();
    void saveOutsideABuildKeepsTheLabelHidden();
    void blockerSwallowsClicksKeysAndTheMenuBar();
    void blockerSwallowsTypingIntoTheFocusedWidget();
};

namespace {

QPoint inWindow(Frameloom &window, QWidget *widget)
{
    return widget->mapTo(&window, widget->rect().center());
}

// Records what the window shows after each task posted to it: the status text while it is
// building, "<ended>" once it has left the building state. So every status text of a build is
// seen, in the order the window applies them, and where the end comes.
class StatusRecorder : public QObject
{
public:
    explicit StatusRecorder(Frameloom &window) : window(window) { window.installEventFilter(this); }

    QStringList shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != &window || event->type() != QEvent::MetaCall)
            return false;
        static_cast<QObject &>(window).event(event);
        const QString now =
            isBuilding(window) ? window.savingLabel->text() : QStringLiteral("<ended>");
        if (shown.isEmpty() || shown.constLast() != now)
            shown.append(now);
        return true;
    }

private:
    Frameloom &window;
};

} // namespace

void WindowStatus::buildBlocksAndShowsTheStatusLineUntilItEnds()
{
    WindowFixture fixture;
    QVERIFY(fixture.installCompiler(WindowFixture::waitsForRelease));
    Frameloom window(Frameloom::readSettings());
    showBuildableProject(window, fixture);

    QTest::mouseClick(window.completeProject, Qt::LeftButton);
    // The building state is entered at once; the status text stays until the build's first
    // text arrives from its thread.
    QVERIFY(isBuilding(window));
    QVERIFY(window.glassPane->isVisibleTo(&window));
    QCOMPARE(window.glassPane->geometry(), window.rect());
    QCOMPARE(window.cursor().shape(), Qt::WaitCursor);
    QVERIFY(!window.savingLabel->isHidden());
    QVERIFY(!window.progressBar->isHidden());
    QCOMPARE(window.progressBar->maximum(), 0);
    QCOMPARE(window.savingLabel->text(), QStringLiteral("Saving..."));
    // The held compiler keeps the build in its compiling phase.
    QTRY_COMPARE(window.savingLabel->text(), QStringLiteral("Writing Video..."));
    QVERIFY(isBuilding(window));

    fixture.release();
    QTRY_VERIFY_WITH_TIMEOUT(!isBuilding(window), 20000);
    QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
    QVERIFY(window.savingLabel->isHidden());
    QVERIFY(window.progressBar->isHidden());
    QCOMPARE(window.progressBar->maximum(), 100);
    QVERIFY(window.glassPane->isHidden());
    QCOMPARE(window.savingLabel->text(), QStringLiteral("Successfully saved..."));
}

void WindowStatus::statusTextsOfABuildArriveInOrderBeforeTheEnd()
{
    WindowFixture fixture;
    QVERIFY(fixture.installCompiler(WindowFixture::writesMovie));
    Frameloom window(Frameloom::readSettings());
    showBuildableProject(window, fixture);
    QString told; // a build that went well tells nothing
    recordNextMessage(&window, &told);

    StatusRecorder recorder(window);
    QTest::mouseClick(window.completeProject, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!isBuilding(window), 20000);
    QCoreApplication::processEvents(); // anything posted after the end would arrive now

    const QStringList expected =
        QStringList{QStringLiteral("Writing Configuration...")} + saveStatusTexts() +
        QStringList{QStringLiteral("Writing Video..."), QStringLiteral("Cleaning up..."),
                    QStringLiteral("Successfully saved..."), QStringLiteral("<ended>")};
    QCOMPARE(recorder.shown, expected);
    QCOMPARE(told, QString());
    QCOMPARE(window.savingLabel->text(), QStringLiteral("Successfully saved..."));
    QVERIFY(window.savingLabel->isHidden());
}

// Entering the building state from another thread only posts it to the GUI thread.
void WindowStatus::buildStartedOnAnotherThreadIsPosted()
{
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    std::thread other([&window] { window.buildStarted(); });
    other.join();
    QVERIFY(!isBuilding(window));
    QTRY_VERIFY(isBuilding(window));
    QCOMPARE(window.cursor().shape(), Qt::WaitCursor);
    QVERIFY(!window.savingLabel->isHidden());
    QVERIFY(!window.progressBar->isHidden());
}

// A save from the menu posts its texts to the hidden status line; the next build shows the
// last of them until its own first text arrives.
void WindowStatus::saveOutsideABuildKeepsTheLabelHidden()
{
    WindowFixture fixture;
    QVERIFY(fixture.installCompiler(WindowFixture::writesMovie));
    Frameloom window(Frameloom::readSettings());
    showBuildableProject(window, fixture);

    window.actionPerformed(window.saveProject);
    QTRY_COMPARE(window.savingLabel->text(), saveStatusTexts().constLast());
    QVERIFY(window.savingLabel->isHidden());
    QVERIFY(!isBuilding(window));

    QTest::mouseClick(window.completeProject, Qt::LeftButton);
    QVERIFY(!window.savingLabel->isHidden());
    QCOMPARE(window.savingLabel->text(), saveStatusTexts().constLast());
    QTRY_VERIFY_WITH_TIMEOUT(!isBuilding(window), 20000);
    QCOMPARE(window.savingLabel->text(), QStringLiteral("Successfully saved..."));
}

void WindowStatus::blockerSwallowsClicksKeysAndTheMenuBar()
{
    WindowFixture fixture;
    QVERIFY(fixture.installCompiler(WindowFixture::waitsForRelease));
    Frameloom window(Frameloom::readSettings());
    RecordingOpener opener;
    window.setBrowserOpener(&opener);
    int shortcuts = 0;
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), &window);
    connect(shortcut, &QShortcut::activated, [&shortcuts] { ++shortcuts; });
    int previousClicks = 0;
    connect(window.backToCreate, &ImageButton::clicked, [&previousClicks] { ++previousClicks; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    showBuildableProject(window, fixture);
    QWindow *handle = window.windowHandle();
    const QPoint menuPoint = window.menuBar->mapTo(
        &window, window.menuBar->actionGeometry(window.menuBar->actions().constFirst()).center());

    QTest::mouseClick(window.completeProject, Qt::LeftButton);
    QVERIFY(isBuilding(window));
    QTest::mouseClick(handle, Qt::LeftButton, {}, inWindow(window, window.tellAFriend));
    QTest::mouseClick(handle, Qt::LeftButton, {}, inWindow(window, window.backToCreate));
    QTest::keyClick(handle, Qt::Key_K, Qt::ControlModifier);
    QTest::mouseClick(handle, Qt::LeftButton, {}, menuPoint);
    QCoreApplication::processEvents();
    QVERIFY(isBuilding(window));
    QCOMPARE(previousClicks, 0);
    QCOMPARE(shortcuts, 0);
    QVERIFY(opener.addresses.isEmpty());
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(window.screenThree->isVisibleTo(window.screen));

    fixture.release();
    QTRY_VERIFY_WITH_TIMEOUT(!isBuilding(window), 20000);
    QTest::keyClick(handle, Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(shortcuts, 1);
    QTest::mouseClick(handle, Qt::LeftButton, {}, menuPoint);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QApplication::activePopupWidget()->close();
    QTest::mouseClick(handle, Qt::LeftButton, {}, inWindow(window, window.backToCreate));
    QTRY_COMPARE(previousClicks, 1);
    QVERIFY(!window.screenThree->isVisibleTo(window.screen));
}

void WindowStatus::blockerSwallowsTypingIntoTheFocusedWidget()
{
    WindowFixture fixture;
    QVERIFY(fixture.installCompiler(WindowFixture::waitsForRelease));
    Frameloom window(Frameloom::readSettings());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    showBuildableProject(window, fixture);

    QTest::mouseClick(window.completeProject, Qt::LeftButton);
    QVERIFY(isBuilding(window));
    window.activateWindow();
    window.sizeCombo->setFocus();
    QTRY_VERIFY(window.sizeCombo->hasFocus());
    QTest::keyClick(window.windowHandle(), Qt::Key_Down);
    QCOMPARE(window.sizeCombo->currentText(), QStringLiteral("320x240"));

    fixture.release();
    QTRY_VERIFY_WITH_TIMEOUT(!isBuilding(window), 20000);
    QTest::keyClick(window.windowHandle(), Qt::Key_Down);
    QCOMPARE(window.sizeCombo->currentText(), QStringLiteral("425x350"));
}

QTEST_MAIN(WindowStatus)
#include "window_status_test.moc"
