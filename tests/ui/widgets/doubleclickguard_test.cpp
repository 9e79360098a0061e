/*
 * Checks that when the first click of a double click hides or moves a button, the second half is
 * not delivered as a click to the button that has just come under the pointer, while a button that
 * stays put receives both clicks. The helpers build one of three kinds of button, spy on whichever
 * clicked signal that kind has, and connect an action to it, so data-driven rows can mix kinds.
 * Each case builds and shows its own window, waits for it to be exposed, then sends events through
 * the window handle so Qt's own hit testing picks the receiving widget.
 */
#include "ui/widgets/doubleclickguard.h"
#include "ui/widgets/imagebutton.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <functional>
#include <memory>

namespace {

// Chooses what makeButton builds; it is also a test data column, which is why it is declared as a
// metatype below.
enum class Kind
{
    PictureButton,
    GuardedPushButton,
    PlainPushButton
};

// A button of the kind, with a signal that fires on each of its clicks.
QWidget *makeButton(Kind kind, QWidget *parent)
{
    if (kind == Kind::PictureButton) {
        QPixmap picture(10, 10);
        picture.fill(Qt::red);
        return new ImageButton(picture, parent);
    }
    auto *button = new QPushButton(QStringLiteral("press"), parent);
    // Only this kind gets the guard; the plain kind is the control row that shows what happens
    // without it.
    if (kind == Kind::GuardedPushButton)
        DoubleClickGuard::install(button);
    return button;
}

// Returns a heap spy that the caller owns, held in a unique_ptr by the tests. ImageButton and
// QPushButton each have their own clicked signal, so qobject_cast picks one; anything that is not
// an ImageButton is taken as a QPushButton, which holds for every widget makeButton returns.
QSignalSpy *spyOn(QWidget *button)
{
    if (auto *picture = qobject_cast<ImageButton *>(button))
        return new QSignalSpy(picture, &ImageButton::clicked);
    return new QSignalSpy(static_cast<QPushButton *>(button), &QPushButton::clicked);
}

// Same dispatch as spyOn. There is no context object, so the action stays connected for as long as
// the button lives.
void onClick(QWidget *button, const std::function<void()> &action)
{
    if (auto *picture = qobject_cast<ImageButton *>(button))
        QObject::connect(picture, &ImageButton::clicked, action);
    else
        QObject::connect(static_cast<QPushButton *>(button), &QPushButton::clicked, action);
}

} // namespace

// Lets QTest::addColumn<Kind> and QFETCH store Kind in a QVariant.
Q_DECLARE_METATYPE(Kind)

class DoubleClickGuardTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buttonAppearingUnderThePointer_data();
    void buttonAppearingUnderThePointer();
    void buttonMovingUnderThePointer();
    void aButtonThatStaysTakesBothClicks_data();
    void aButtonThatStaysTakesBothClicks();
};

// secondClicks is how many clicks the newly shown button gets from the double click; only the row
// that ends on an unguarded push button expects 1.
void DoubleClickGuardTest::buttonAppearingUnderThePointer_data()
{
    QTest::addColumn<Kind>("first");
    QTest::addColumn<Kind>("second");
    QTest::addColumn<int>("secondClicks");
    QTest::newRow("picture button, then picture button")
        << Kind::PictureButton << Kind::PictureButton << 0;
    QTest::newRow("picture button, then guarded push button")
        << Kind::PictureButton << Kind::GuardedPushButton << 0;
    QTest::newRow("plain push button, then picture button")
        << Kind::PlainPushButton << Kind::PictureButton << 0;
    // Without the guard the fault shows: the new button takes the rest of the double click.
    QTest::newRow("picture button, then plain push button")
        << Kind::PictureButton << Kind::PlainPushButton << 1;
}

// The first click hides its button and shows another in the same place, as a page switch does.
void DoubleClickGuardTest::buttonAppearingUnderThePointer()
{
    QFETCH(Kind, first);
    QFETCH(Kind, second);
    QFETCH(int, secondClicks);
    QWidget window;
    window.resize(300, 200);
    QWidget *firstButton = makeButton(first, &window);
    QWidget *secondButton = makeButton(second, &window);
    // Both buttons share one rectangle, so (80, 40), its centre (20 + 120/2, 20 + 40/2), lies over
    // whichever of them is visible.
    for (QWidget *button : {firstButton, secondButton})
        button->setGeometry(20, 20, 120, 40);
    secondButton->hide();
    std::unique_ptr<QSignalSpy> firstSpy(spyOn(firstButton));
    std::unique_ptr<QSignalSpy> secondSpy(spyOn(secondButton));
    // The action runs on the first release, so by the double click's second press the second
    // button is the visible widget under the pointer.
    onClick(firstButton, [firstButton, secondButton] {
        firstButton->hide();
        secondButton->show();
    });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Press, release, a second press that Qt turns into a double-click event, and release, all at
    // the shared centre.
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(80, 40));
    // The first button is hidden before the second press, so it counts exactly one click in every
    // row.
    QCOMPARE(firstSpy->count(), 1);
    QCOMPARE(secondSpy->count(), secondClicks);

    // A click of its own still counts.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(80, 40));
    // The "+ 1" holds in every row: whatever the double click left, a fresh click on the now
    // visible button adds exactly one.
    QCOMPARE(secondSpy->count(), secondClicks + 1);
}

// A button that moves in, the first one moving away, is refused the second press too.
void DoubleClickGuardTest::buttonMovingUnderThePointer()
{
    // Both buttons are guarded. The left button's click swaps the two positions, so the right
    // button ends up over (70, 40) for the second press.
    QWidget window;
    window.resize(300, 200);
    QPushButton left(QStringLiteral("left"), &window);
    QPushButton right(QStringLiteral("right"), &window);
    for (QPushButton *button : {&left, &right})
        DoubleClickGuard::install(button);
    left.setGeometry(20, 20, 100, 40);
    right.setGeometry(140, 20, 100, 40);
    // The window is the context object, and the lambda captures locals that outlive every event
    // sent below.
    connect(&left, &QPushButton::clicked, &window, [&] {
        left.move(140, 20);
        right.move(20, 20);
    });
    QSignalSpy leftSpy(&left, &QPushButton::clicked);
    QSignalSpy rightSpy(&right, &QPushButton::clicked);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // (70, 40) is the centre of the left button's first place (20 + 50, 20 + 20); after the swap
    // the left button is at x 140 and gets no second press, and the right button must refuse it.
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(70, 40));
    QCOMPARE(leftSpy.count(), 1);
    QCOMPARE(rightSpy.count(), 0);
}

void DoubleClickGuardTest::aButtonThatStaysTakesBothClicks_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("picture button") << Kind::PictureButton;
    QTest::newRow("guarded push button") << Kind::GuardedPushButton;
}

// No plain push button row here: the check is that the picture button and the guard each still let
// a real double click on a button that stays in place count twice.
void DoubleClickGuardTest::aButtonThatStaysTakesBothClicks()
{
    QFETCH(Kind, kind);
    QWidget window;
    window.resize(300, 200);
    QWidget *button = makeButton(kind, &window);
    button->setGeometry(20, 20, 120, 40);
    std::unique_ptr<QSignalSpy> spy(spyOn(button));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(80, 40));
    // Two clicks: the guard refuses only a press that reaches a button which was not under the
    // pointer for the first half.
    QCOMPARE(spy->count(), 2);
}

QTEST_MAIN(DoubleClickGuardTest)
#include "doubleclickguard_test.moc"
