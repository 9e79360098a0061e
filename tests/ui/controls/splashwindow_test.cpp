// The start-up window: size, frame, picture and the busy bar with its text.
#include "ui/controls/splashwindow.h"
#include "windowfixture.h"

#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QtTest>

class SplashWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsThePictureAboveABusyBar();
    void missingPictureShowsNothingAndKeepsTheSize();
    void centredOnTheScreen();
};

void SplashWindowTest::showsThePictureAboveABusyBar()
{
    WindowFixture fixture;
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    QVERIFY(picture.save(fixture.path(QStringLiteral("splash.png"))));
    SplashWindow splash;
    QCOMPARE(splash.size(), QSize(470, 350));
    QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(splash.frameWidth(), 1);
    QCOMPARE(splash.palette().color(QPalette::WindowText), QColor(Qt::black));
    QProgressBar *bar = splash.appProgressBar();
    QCOMPARE(bar->format(), QStringLiteral("Loading Fonts..."));
    QCOMPARE(bar->minimum(), 0);
    // With both the minimum and the maximum at 0, QProgressBar shows a busy bar rather than a
    // percentage.
    QCOMPARE(bar->maximum(), 0);
    QVERIFY(!bar->isEnabled());
    const QList<QLabel *> labels = splash.findChildren<QLabel *>();
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels[0]->pixmap().size(), QSize(400, 300));
    splash.show();
    // Waits until the window is on screen, so that the layout has given the bar and label the
    // geometry compared below.
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    QVERIFY(bar->geometry().top() > labels[0]->geometry().top());
    // QRect::bottom is the last row inside the rectangle, and the 1-pixel frame takes the window's
    // last row; for a height of 350, the bar ends on row 348, against the frame.
    QCOMPARE(bar->geometry().bottom(), splash.height() - 2);
}

void SplashWindowTest::missingPictureShowsNothingAndKeepsTheSize()
{
    WindowFixture fixture;
    SplashWindow splash;
    QCOMPARE(splash.size(), QSize(470, 350));
    // With no picture saved, the one label still exists but holds a null pixmap.
    QVERIFY(splash.findChildren<QLabel *>().constFirst()->pixmap().isNull());
}

void SplashWindowTest::centredOnTheScreen()
{
    WindowFixture fixture;
    SplashWindow splash;
    // The screen's origin is added because the primary screen need not start at 0,0.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Half the screen's width and height from its corner, less half the splash's size.
    QCOMPARE(splash.pos(),
             QPoint(screen.x() + screen.width() / 2 - 235, screen.y() + screen.height() / 2 - 175));
}

QTEST_MAIN(SplashWindowTest)
#include "splashwindow_test.moc"
