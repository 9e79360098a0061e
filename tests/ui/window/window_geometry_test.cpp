// Where the slide strip puts its cards and its scroll bar.
#include "ui/controls/backgroundscrollpane.h"
#include "ui/widgets/imagebutton.h"
#include "ui/window/frameloom.h"
#include "windowfixture.h"

#include <QScrollBar>
#include <QtTest>

class WindowGeometry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stripKeepsItsEmptyBorder_data();
    void stripKeepsItsEmptyBorder();
};

namespace {

QRect inPane(const QWidget *pane, const QWidget *widget)
{
    return QRect(widget->mapTo(pane, QPoint(0, 0)), widget->size());
}

} // namespace

void WindowGeometry::stripKeepsItsEmptyBorder_data()
{
    QTest::addColumn<int>("slides");
    QTest::newRow("placeholder only") << 0;
    QTest::newRow("enough cards to scroll") << 5;
}

// 5 pixels at the top, 10 at the left and the right, none at the bottom: the cards and the
// scroll bar keep inside it, the picture behind covers it.
void WindowGeometry::stripKeepsItsEmptyBorder()
{
    QFETCH(int, slides);
    WindowFixture fixture;
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(fixture.path(QStringLiteral("slide.png"))));
    QImage background(10, 10, QImage::Format_RGB32);
    background.fill(Qt::green);
    QVERIFY(background.save(fixture.path(QStringLiteral("std/scrollpanebg.png"))));

    Frameloom window(Frameloom::readSettings());
    for (int i = 0; i < slides; ++i) {
        auto *card = new ImagePane(&window, window.chooser);
        card->setImageFullPath(fixture.path(QStringLiteral("slide.png")));
        window.addImagePane(card);
    }
    window.reLayout();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                      window.showNextPane->mapTo(&window, QPoint(10, 10)));
    QCoreApplication::processEvents();

    BackgroundScrollPane *pane = window.thumbScrollPane;
    QCOMPARE(pane->geometry(), QRect(20, 246, 760, 295));
    const QScrollBar *across = pane->horizontalScrollBar();
    const bool scrolls = slides > 0;
    QCOMPARE(across->isVisible(), scrolls);
    const int barHeight = scrolls ? across->height() : 0;
    QCOMPARE(inPane(pane, pane->viewport()), QRect(10, 5, 740, 290 - barHeight));
    if (scrolls)
        QCOMPARE(inPane(pane, across), QRect(10, 295 - barHeight, 740, barHeight));

    // The first card stands 5 pixels inside the viewport (the strip's gap).
    const ImagePane *first = slides > 0 ? window.imagePanes().constFirst() : nullptr;
    if (first)
        QCOMPARE(inPane(pane, first).topLeft(), QPoint(15, 10));

    const QImage shot = pane->grab().toImage();
    for (const QPoint point : {QPoint(0, 0), QPoint(9, 150), QPoint(750, 150), QPoint(400, 4)})
        QCOMPARE(QColor(shot.pixel(point)), QColor(Qt::green));
}

QTEST_MAIN(WindowGeometry)
#include "window_geometry_test.moc"
