// The main window under real mouse events: double clicks that must not fall through to what
// appears under the pointer, and the wheel over the slide strip.
#include "ui/cards/durationspinner.h"
#include "ui/controls/backgroundscrollpane.h"
#include "ui/widgets/imagebutton.h"
#include "ui/widgets/imagepanel.h"
#include "ui/widgets/mycombobox.h"
#include "ui/window/frameloom.h"
#include "windowfixture.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

class WindowInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void doubleClickDoesNotFallThroughToTheNextPage_data();
    void doubleClickDoesNotFallThroughToTheNextPage();
    void doubleClickOnACardButtonActsOnce_data();
    void doubleClickOnACardButtonActsOnce();
    void wheelOverTheStripScrollsIt_data();
    void wheelOverTheStripScrollsIt();
    void focusedControlTakesTheWheel_data();
    void focusedControlTakesTheWheel();
};

namespace {

enum class Page
{
    Start,
    Strip,
    Configuration
};

// A double click as the window system delivers a user's: the event loop runs between the two
// clicks, so the window has switched pages or laid the strip out anew before the second press,
// which follows within the double-click interval at the same place.
void doubleClickAt(QWidget &window, QPoint at)
{
    QWindow *handle = window.windowHandle();
    QTest::mouseClick(handle, Qt::LeftButton, {}, at);
    // QTest moves its clock on after a click so that the next one starts afresh; take that back.
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
    QCoreApplication::processEvents();
    QTest::mouseClick(handle, Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
}

QPoint centreIn(QWidget &window, const QWidget *widget)
{
    return widget->mapTo(&window, widget->rect().center());
}

// Wheel notches as the window system delivers them to the window: spontaneous, so Qt passes
// each on to the parents of a widget that ignores it. A positive count turns the wheel
// towards the user (down), a negative one away (up).
void turnWheel(QWidget &window, QPoint at, int notches)
{
    for (int i = 0; i < qAbs(notches); ++i) {
        QWheelEvent wheel(at, window.mapToGlobal(at), QPoint(), QPoint(0, notches > 0 ? -120 : 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        // sendEvent() would mark it as sent by the program.
        QCoreApplication::instance()->notify(window.windowHandle(), &wheel);
    }
}

QString writePicture(const WindowFixture &fixture, int index)
{
    const QString path = fixture.path(QStringLiteral("slide%1.png").arg(index));
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(QColor::fromHsv(index * 40 % 360, 200, 200));
    picture.save(path);
    return path;
}

// Cards with pictures, so that their buttons and forms show; each remembers its slide by its
// duration.
void addSlides(Frameloom &window, const WindowFixture &fixture, int count)
{
    for (int i = 0; i < count; ++i) {
        auto *card = new ImagePane(&window, window.chooser);
        card->setImageFullPath(writePicture(fixture, i));
        card->setDuration(i + 1);
        window.addImagePane(card);
    }
    window.reLayout();
    QCoreApplication::processEvents();
}

QList<int> durations(Frameloom &window)
{
    QList<int> result;
    for (const ImagePane *card : window.imagePanes())
        result << card->getDuration().toInt();
    return result;
}

Page currentPage(const Frameloom &window)
{
    if (window.screenThree->isVisibleTo(window.screen))
        return Page::Configuration;
    if (window.thumbScrollPane->isVisibleTo(window.screen))
        return Page::Strip;
    return Page::Start;
}

// Records and closes every modal dialog that shows while the context lives.
void closeEveryModal(QObject *context, QStringList *texts)
{
    auto *timer = new QTimer(context);
    QObject::connect(timer, &QTimer::timeout, [texts] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            texts->append(box ? box->text() : modal->windowTitle());
            modal->close();
        }
    });
    timer->start(10);
}

struct ShownWindow
{
    explicit ShownWindow(const WindowFixture &fixture, int slides)
    {
        addSlides(window, fixture, slides);
        window.show();
        exposed = QTest::qWaitForWindowExposed(&window);
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                          centreIn(window, window.showNextPane));
        QCoreApplication::processEvents();
    }
    Frameloom window{Frameloom::readSettings()};
    bool exposed = false;
};

} // namespace

Q_DECLARE_METATYPE(Page)

void WindowInput::doubleClickDoesNotFallThroughToTheNextPage_data()
{
    QTest::addColumn<Page>("from");
    QTest::addColumn<Page>("to");
    // Next sits where Create appears; Create where Complete appears; Previous inside the
    // movie-line button.
    QTest::newRow("next") << Page::Start << Page::Strip;
    QTest::newRow("create") << Page::Strip << Page::Configuration;
    QTest::newRow("previous") << Page::Configuration << Page::Strip;
}

void WindowInput::doubleClickDoesNotFallThroughToTheNextPage()
{
    QFETCH(Page, from);
    QFETCH(Page, to);
    WindowFixture fixture;
    Frameloom window(Frameloom::readSettings());
    addSlides(window, fixture, 1);
    // Complete would build this project: its folder would appear and the status line change.
    QVERIFY(QDir(fixture.path(QString())).mkpath(QStringLiteral("projects")));
    window.projectName = QStringLiteral("clicked");
    window.projectsFolder = fixture.path(QStringLiteral("projects"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (from != Page::Start)
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                          centreIn(window, window.showNextPane));
    if (from == Page::Configuration)
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                          centreIn(window, window.createVideo));
    QCOMPARE(currentPage(window), from);

    QStringList modals;
    closeEveryModal(&window, &modals);
    const ImageButton *pressed = from == Page::Start   ? window.showNextPane
                                 : from == Page::Strip ? window.createVideo
                                                       : window.backToCreate;
    doubleClickAt(window, centreIn(window, pressed));
    QTest::qWait(50);

    QCOMPARE(currentPage(window), to);
    QCOMPARE(modals, QStringList());
    QVERIFY(!isBuilding(window));
    QVERIFY(!QDir(fixture.path(QStringLiteral("projects/clicked"))).exists());
    QCOMPARE(window.savingLabel->text(), QStringLiteral("Saving..."));
    QCOMPARE(window.imagePanes().size(), 1);
}

void WindowInput::doubleClickOnACardButtonActsOnce_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QList<int>>("slidesAfter");
    // The next card takes the removed one's place; a moved card's neighbour takes its place.
    QTest::newRow("remove the first") << 0 << QStringLiteral("remove") << QList<int>{2, 3, 4};
    QTest::newRow("move the second left") << 1 << QStringLiteral("left") << QList<int>{2, 1, 3, 4};
    QTest::newRow("move the first right") << 0 << QStringLiteral("right") << QList<int>{2, 1, 3, 4};
}

void WindowInput::doubleClickOnACardButtonActsOnce()
{
    QFETCH(int, card);
    QFETCH(QString, button);
    QFETCH(QList<int>, slidesAfter);
    WindowFixture fixture;
    ShownWindow shown(fixture, 4);
    QVERIFY(shown.exposed);
    Frameloom &window = shown.window;
    const ImagePane::Controls &controls = window.imagePanes().at(card)->controls();
    const QPushButton *pressed = button == QStringLiteral("remove") ? controls.removeSlide
                                 : button == QStringLiteral("left") ? controls.moveLeft
                                                                    : controls.moveRight;

    doubleClickAt(window, centreIn(window, pressed));

    QCOMPARE(durations(window), slidesAfter);
}

void WindowInput::wheelOverTheStripScrollsIt_data()
{
    QTest::addColumn<QString>("over");
    QTest::newRow("duration spinner") << QStringLiteral("duration");
    QTest::newRow("text effect") << QStringLiteral("effect");
    QTest::newRow("transition") << QStringLiteral("transition");
    QTest::newRow("transition speed") << QStringLiteral("speed");
    QTest::newRow("card picture") << QStringLiteral("picture");
    QTest::newRow("strip below the cards") << QStringLiteral("strip");
}

void WindowInput::wheelOverTheStripScrollsIt()
{
    QFETCH(QString, over);
    WindowFixture fixture;
    ShownWindow shown(fixture, 5);
    QVERIFY(shown.exposed);
    Frameloom &window = shown.window;
    const ImagePane *first = window.imagePanes().constFirst();
    const ImagePane::Controls &controls = first->controls();
    const QScrollBar *across = window.thumbScrollPane->horizontalScrollBar();
    QVERIFY(across->maximum() > 0);
    QCOMPARE(across->value(), 0);
    const SlideEntry before = first->getSlideEntry();

    QPoint at;
    if (over == QStringLiteral("duration"))
        at = centreIn(window, controls.durationSpinner);
    else if (over == QStringLiteral("effect"))
        at = centreIn(window, controls.textEffect);
    else if (over == QStringLiteral("transition"))
        at = centreIn(window, controls.transition);
    else if (over == QStringLiteral("speed"))
        at = centreIn(window, controls.transitionSpeed);
    else if (over == QStringLiteral("picture"))
        at = centreIn(window, controls.image);
    else // the strip's own area just below the card
        at = first->mapTo(&window, QPoint(first->width() / 2, first->height() + 3));
    turnWheel(window, at, 2);

    QVERIFY(across->value() > 0);
    const SlideEntry after = first->getSlideEntry();
    QCOMPARE(after.slide.duration, before.slide.duration);
    QCOMPARE(after.slide.texttransition, before.slide.texttransition);
    QCOMPARE(after.slide.transition, before.slide.transition);
    QCOMPARE(after.slide.transitionspeed, before.slide.transitionspeed);
    // The wheel gave no control the focus.
    for (const QWidget *control :
         std::initializer_list<const QWidget *>{controls.durationSpinner, controls.textEffect,
                                                controls.transition, controls.transitionSpeed})
        QVERIFY(!control->hasFocus());

    // Turned back, the strip returns to its start.
    turnWheel(window, at, -2);
    QCOMPARE(across->value(), 0);
}

void WindowInput::focusedControlTakesTheWheel_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("notches");
    QTest::addColumn<QString>("valueAfter");
    // Up raises the spinner; down moves a combo to later items.
    QTest::newRow("duration spinner") << QStringLiteral("duration") << -2 << QStringLiteral("3");
    QTest::newRow("transition") << QStringLiteral("transition") << 2
                                << QStringLiteral("Zoom In From Top-Right");
}

// Clicked (or reached by the tab key), a control takes the wheel as usual.
void WindowInput::focusedControlTakesTheWheel()
{
    QFETCH(QString, control);
    QFETCH(int, notches);
    QFETCH(QString, valueAfter);
    WindowFixture fixture;
    ShownWindow shown(fixture, 5);
    QVERIFY(shown.exposed);
    Frameloom &window = shown.window;
    window.activateWindow();
    ImagePane *first = window.imagePanes().constFirst();
    const ImagePane::Controls &controls = first->controls();
    QWidget *target = control == QStringLiteral("duration")
                          ? static_cast<QWidget *>(controls.durationSpinner)
                          : static_cast<QWidget *>(controls.transition);
    target->setFocus(Qt::TabFocusReason);
    QVERIFY(target->hasFocus());

    turnWheel(window, centreIn(window, target), notches);

    const SlideEntry after = first->getSlideEntry();
    QCOMPARE(control == QStringLiteral("duration") ? after.slide.duration : after.slide.transition,
             valueAfter);
    QCOMPARE(window.thumbScrollPane->horizontalScrollBar()->value(), 0);
}

QTEST_MAIN(WindowInput)
#include "window_input_test.moc"
