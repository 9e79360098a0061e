/*
 * Tests ImageButton's click rules and its painting. clicked fires on the release of any mouse
 * button after a press of that same button, and a double click counts as two clicks; a press
 * alone, a release without a matching press, or any pointer movement between press and release
 * fires nothing. init builds a fresh 200x200 window with a 60x40 button at (20, 20) before each
 * test and cleanup deletes it, so no state carries over between tests. Events go either through
 * the window handle, with real hit testing, or straight to the widget, and several tests try both
 * paths.
 */
#include "ui/widgets/imagebutton.h"

#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

namespace {

// A small solid red picture whose position can be found in grabbed images.
QPixmap redSquare()
{
    QPixmap pixmap(10, 10);
    pixmap.fill(Qt::red);
    return pixmap;
}

// Records who sent each call, in call order, under the receiver's name.
class Recorder : public QObject
{
    Q_OBJECT

public:
    // log is not owned; it must outlive the Recorder.
    Recorder(QString name, QList<QPair<QString, QObject *>> *log) : name(std::move(name)), log(log)
    {}

public Q_SLOTS:
    // sender() is the object whose signal invoked this slot, which lets the test check that the
    // button is the source.
    void record() { log->append({name, sender()}); }

private:
    QString name;
    QList<QPair<QString, QObject *>> *log;
};

} // namespace

class ImageButtonTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void clickFiresOncePerMouseButton_data();
    void clickFiresOncePerMouseButton();
    void realClickThroughTheWindowFires();
    void doubleClickFiresTwice();
    void pressAloneFiresNothing();
    void pressMoveOffAndReleaseElsewhereFiresNothing_data();
    void pressMoveOffAndReleaseElsewhereFiresNothing();
    void movingOffAndBackCancelsTheClick();
    void movingWithinTheButtonCancelsTheClick();
    void releaseWithoutPressFiresNothing();
    void receiversAreCalledInConnectionOrderWithTheButtonAsSource();
    void showsThePictureCentredWithoutPressedOrHoverLook();
    void missingPictureShowsNothingAndStillFires();

private:
    // Created in init and owned by the test; the button is its child and is deleted with it.
    QWidget *window = nullptr;
    ImageButton *button = nullptr;
    // The button's centre in window coordinates: QRect(20, 20, 60, 40) has its bottom-right pixel
    // at (79, 59), so the centre is ((20 + 79) / 2, (20 + 59) / 2) = (49, 39).
    QPoint insideWindow() const { return button->geometry().center(); }
    // (170, 150) lies inside the 200x200 window but outside the button, which spans x 20 to 79 and
    // y 20 to 59.
    QPoint outsideWindow() const { return QPoint(170, 150); }
};

void ImageButtonTest::init()
{
    window = new QWidget;
    window->resize(200, 200);
    button = new ImageButton(redSquare(), window);
    button->setGeometry(20, 20, 60, 40);
    window->show();
    // Events sent through the window handle reach the widgets only once the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void ImageButtonTest::cleanup()
{
    delete window;
    window = nullptr;
    // Both are nulled because the button was deleted as a child of the window.
    button = nullptr;
}

void ImageButtonTest::clickFiresOncePerMouseButton_data()
{
    QTest::addColumn<Qt::MouseButton>("mouseButton");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void ImageButtonTest::clickFiresOncePerMouseButton()
{
    QFETCH(Qt::MouseButton, mouseButton);
    QSignalSpy spy(button, &ImageButton::clicked);
    // (5, 5) and (55, 35) lie near opposite corners of the 60x40 button, and the Shift modifier
    // does not stop the click.
    QTest::mouseClick(button, mouseButton, {}, QPoint(5, 5));
    QCOMPARE(spy.count(), 1);
    QTest::mouseClick(button, mouseButton, Qt::ShiftModifier, QPoint(55, 35));
    QCOMPARE(spy.count(), 2);
}

void ImageButtonTest::realClickThroughTheWindowFires()
{
    QSignalSpy spy(button, &ImageButton::clicked);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, insideWindow());
    QCOMPARE(spy.count(), 1);
}

void ImageButtonTest::doubleClickFiresTwice()
{
    QSignalSpy spy(button, &ImageButton::clicked);
    // Through the window system: press, release, press, release; Qt turns the second press
    // into a double-click event.
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, insideWindow());
    // Two clicks from one double click: the double-click event acts as a second press.
    QCOMPARE(spy.count(), 2);
    // The same as events straight to the widget.
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseDClick(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
    // The widget-level click, double click and release add two more, the same count as through the
    // window.
    QCOMPARE(spy.count(), 4);
}

void ImageButtonTest::pressAloneFiresNothing()
{
    QSignalSpy spy(button, &ImageButton::clicked);
    // A press alone fires nothing; the matching release at the same spot then fires once.
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, insideWindow());
    QCOMPARE(spy.count(), 0);
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, insideWindow());
    QCOMPARE(spy.count(), 1);
}

void ImageButtonTest::pressMoveOffAndReleaseElsewhereFiresNothing_data()
{
    QTest::addColumn<bool>("throughWindow");
    QTest::newRow("window system") << true;
    QTest::newRow("widget events") << false;
}

void ImageButtonTest::pressMoveOffAndReleaseElsewhereFiresNothing()
{
    QFETCH(bool, throughWindow);
    QSignalSpy spy(button, &ImageButton::clicked);
    if (throughWindow) {
        QWindow *handle = window->windowHandle();
        QTest::mousePress(handle, Qt::LeftButton, {}, insideWindow());
        QTest::mouseMove(handle, outsideWindow());
        QTest::mouseRelease(handle, Qt::LeftButton, {}, outsideWindow());
    } else {
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(30, 20));
        // Button NoButton with buttons LeftButton is a move made while the left button is held;
        // the release below reverses the two.
        const QPoint off(150, 130); // outside the 60x40 button, in its own coordinates
        QMouseEvent move(QEvent::MouseMove, off, button->mapToGlobal(off), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(button, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, off, button->mapToGlobal(off),
                            Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(button, &release);
    }
    QCOMPARE(spy.count(), 0);
    // The next proper click fires again.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, insideWindow());
    QCOMPARE(spy.count(), 1);
}

void ImageButtonTest::movingOffAndBackCancelsTheClick()
{
    QSignalSpy spy(button, &ImageButton::clicked);
    QWindow *handle = window->windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, {}, insideWindow());
    // Any movement cancels the click, even one that ends back over the button before the release.
    QTest::mouseMove(handle, outsideWindow());
    QTest::mouseMove(handle, insideWindow());
    QTest::mouseRelease(handle, Qt::LeftButton, {}, insideWindow());
    QCOMPARE(spy.count(), 0);
}

void ImageButtonTest::movingWithinTheButtonCancelsTheClick()
{
    // Press and release over the button with the pointer moved in between is a drag, not a
    // click, even when the pointer never leaves the button.
    QSignalSpy spy(button, &ImageButton::clicked);
    QWindow *handle = window->windowHandle();
    // (22, 22) and (75, 55) both lie inside the button's window rectangle (20..79, 20..59), so the
    // pointer never leaves it.
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(22, 22));
    QTest::mouseMove(handle, QPoint(75, 55));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(75, 55));
    QCOMPARE(spy.count(), 0);

    // Moved and brought back to the very point of the press: still a drag.
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(40, 30));
    // A one-pixel move is enough to cancel the click; no drag threshold applies.
    QTest::mouseMove(handle, QPoint(41, 30));
    QTest::mouseMove(handle, QPoint(40, 30));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(40, 30));
    QCOMPARE(spy.count(), 0);

    // The next click without movement fires again.
    QTest::mouseClick(handle, Qt::LeftButton, {}, QPoint(40, 30));
    QCOMPARE(spy.count(), 1);
}

void ImageButtonTest::releaseWithoutPressFiresNothing()
{
    QSignalSpy spy(button, &ImageButton::clicked);
    // A release with no press before it fires nothing.
    QTest::mouseRelease(button, Qt::LeftButton);
    // A press of another button does not arm the left one.
    QTest::mousePress(button, Qt::RightButton);
    // After a right press, a left release has nothing to complete.
    QTest::mouseRelease(button, Qt::LeftButton);
    QCOMPARE(spy.count(), 0);
}

void ImageButtonTest::receiversAreCalledInConnectionOrderWithTheButtonAsSource()
{
    QList<QPair<QString, QObject *>> log;
    Recorder first(QStringLiteral("first"), &log);
    Recorder second(QStringLiteral("second"), &log);
    connect(button, &ImageButton::clicked, &first, &Recorder::record);
    connect(button, &ImageButton::clicked, &second, &Recorder::record);
    // The same receiver may stand twice.
    connect(button, &ImageButton::clicked, &first, &Recorder::record);
    // Qt calls every connection, duplicates included, in the order they were made, so the log has
    // three entries.
    QTest::mouseClick(button, Qt::LeftButton);
    const QList<QPair<QString, QObject *>> expected = {
        {QStringLiteral("first"), button},
        {QStringLiteral("second"), button},
        {QStringLiteral("first"), button},
    };
    QCOMPARE(log, expected);
}

void ImageButtonTest::showsThePictureCentredWithoutPressedOrHoverLook()
{
    // The 10x10 picture is centred in the 60x40 button at ((60 - 10) / 2, (40 - 10) / 2) = (25,
    // 15), so it covers (25, 15) to (34, 24); (30, 20) and (25, 15) are red, and (24, 14) and (35,
    // 25) lie just outside.
    const QImage idle = button->grab().toImage();
    QCOMPARE(idle.pixelColor(30, 20), QColor(Qt::red));
    QCOMPARE(idle.pixelColor(25, 15), QColor(Qt::red));
    QVERIFY(idle.pixelColor(24, 14) != QColor(Qt::red));
    QVERIFY(idle.pixelColor(35, 25) != QColor(Qt::red));

    // Hovering, pressing and releasing each leave the grab pixel-for-pixel equal to the idle one:
    // the button has no state-dependent look.
    QTest::mouseMove(window->windowHandle(), insideWindow());
    QCOMPARE(button->grab().toImage(), idle);
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, insideWindow());
    QCOMPARE(button->grab().toImage(), idle);
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, insideWindow());
    QCOMPARE(button->grab().toImage(), idle);
}

void ImageButtonTest::missingPictureShowsNothingAndStillFires()
{
    // Loading from a path that does not exist gives a null pixmap, and the button is still built.
    ImageButton empty(QPixmap(QStringLiteral("no/such/picture.png")), window);
    empty.setGeometry(100, 20, 60, 40);
    empty.show();
    QVERIFY(empty.pixmap().isNull());

    const QImage image = empty.grab().toImage();
    // Every pixel must equal the palette's Window colour, so nothing is drawn over the background.
    const QColor background = empty.palette().color(QPalette::Window);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(image.pixelColor(x, y), background);
    }

    QSignalSpy spy(&empty, &ImageButton::clicked);
    // (130, 40) is the centre of the empty button (100 + 30, 20 + 20); it still fires with no
    // picture.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, QPoint(130, 40));
    QCOMPARE(spy.count(), 1);
}

QTEST_MAIN(ImageButtonTest)
#include "imagebutton_test.moc"
