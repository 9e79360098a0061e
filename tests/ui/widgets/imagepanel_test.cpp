/*
 * Tests that ImagePanel paints its picture unscaled at the top-left, clipped to the panel, under
 * its child widgets, and nothing but background when the picture cannot be loaded, and that it
 * installs the layout it is given. initTestCase writes a 40x30 picture to std/back.png inside a
 * temporary directory and makes that directory the current one; the panels are given only
 * "back.png", and the tests expect that picture to be found. cleanupTestCase restores the earlier
 * working directory.
 */
#include "ui/widgets/imagepanel.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

class ImagePanelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void paintsThePictureUnscaledAtTheTopLeft();
    void cutsThePictureAtItsEdges();
    void paintsChildrenOverThePicture();
    void missingPicturePaintsOnlyTheBackground();
    void installsTheGivenLayout();

private:
    static QImage render(ImagePanel &panel, QSize size);

    QTemporaryDir dir;
    QString previousDir;
};

void ImagePanelTest::initTestCase()
{
    QVERIFY(dir.isValid());
    // Saved before the working directory changes, so cleanupTestCase can restore it.
    previousDir = QDir::currentPath();
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("std")));
    // 40x30: red, with a blue 10x10 square at (10, 10).
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QPainter(&picture).fillRect(10, 10, 10, 10, Qt::blue);
    QVERIFY(picture.save(dir.filePath(QStringLiteral("std/back.png"))));
    // The panels below are built after this, with the temporary directory as the current one.
    QVERIFY(QDir::setCurrent(dir.path()));
}

void ImagePanelTest::cleanupTestCase()
{
    QDir::setCurrent(previousDir);
}

// A yellow Window colour sets the background apart from the red and blue picture; resizing before
// the grab fixes the image size.
QImage ImagePanelTest::render(ImagePanel &panel, QSize size)
{
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, Qt::yellow);
    panel.setPalette(palette);
    panel.resize(size);
    return panel.grab().toImage();
}

void ImagePanelTest::paintsThePictureUnscaledAtTheTopLeft()
{
    ImagePanel panel(nullptr, QStringLiteral("back.png"));
    const QImage image = render(panel, QSize(60, 50));
    QCOMPARE(image.size(), QSize(60, 50));
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(image.pixelColor(9, 9), QColor(Qt::red));
    QCOMPARE(image.pixelColor(10, 10), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(19, 19), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(20, 20), QColor(Qt::red));
    QCOMPARE(image.pixelColor(39, 29), QColor(Qt::red));
    // Beyond the picture the panel's background shows.
    QCOMPARE(image.pixelColor(40, 29), QColor(Qt::yellow));
    QCOMPARE(image.pixelColor(39, 30), QColor(Qt::yellow));
    QCOMPARE(image.pixelColor(59, 49), QColor(Qt::yellow));
}

void ImagePanelTest::cutsThePictureAtItsEdges()
{
    ImagePanel panel(nullptr, QStringLiteral("back.png"));
    // The 15x12 panel is smaller than the 40x30 picture. (14, 11) falls inside the blue square
    // (10..19), so it is blue only if the picture is cut, not scaled down.
    const QImage image = render(panel, QSize(15, 12));
    QCOMPARE(image.size(), QSize(15, 12));
    QCOMPARE(image.pixelColor(5, 5), QColor(Qt::red));
    QCOMPARE(image.pixelColor(14, 11), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(9, 11), QColor(Qt::red));
}

void ImagePanelTest::paintsChildrenOverThePicture()
{
    ImagePanel panel(nullptr, QStringLiteral("back.png"));
    QWidget child(&panel);
    // The child covers (12, 12) to (15, 15), inside the blue square: (13, 13) must show the
    // child's green, and (11, 11) just outside it the picture's blue.
    child.setGeometry(12, 12, 4, 4);
    QPalette palette = child.palette();
    palette.setColor(QPalette::Window, Qt::green);
    child.setPalette(palette);
    child.setAutoFillBackground(true);
    const QImage image = render(panel, QSize(60, 50));
    QCOMPARE(image.pixelColor(13, 13), QColor(Qt::green));
    QCOMPARE(image.pixelColor(11, 11), QColor(Qt::blue));
}

void ImagePanelTest::missingPicturePaintsOnlyTheBackground()
{
    // No such file was written, so the panel has no picture to paint.
    ImagePanel panel(nullptr, QStringLiteral("missing.png"));
    const QImage image = render(panel, QSize(30, 20));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(image.pixelColor(x, y), QColor(Qt::yellow));
    }
}

void ImagePanelTest::installsTheGivenLayout()
{
    // The layout has no parent; once the panel installs it, the panel owns it.
    auto *layout = new QVBoxLayout;
    ImagePanel panel(layout, QStringLiteral("back.png"));
    QCOMPARE(panel.layout(), layout);
    // A null layout leaves the panel with none.
    ImagePanel bare(nullptr, QStringLiteral("back.png"));
    QCOMPARE(bare.layout(), nullptr);
}

QTEST_MAIN(ImagePanelTest)
#include "imagepanel_test.moc"
