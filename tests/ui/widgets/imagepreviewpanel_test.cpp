/*
 * Drives ImagePreviewPanel through Qt Test cases: each case writes pictures into one temporary
 * directory, hands a path to propertyChange, then reads back scaledSize, scaledImage and
 * imagePosition or grabs the painted widget to sample pixels. Saved pictures are plain blue fills,
 * so a sampled pixel is expected to be either blue or the colour that background() returns.
 * grabPreview fixes the panel at ACCSIZE wide before grabbing, so pixel coordinates match the
 * panel's own. The last case attaches the panel to a non-native QFileDialog and clicks entries in
 * its list, checking that the panel follows the dialog's current file but ignores folders.
 */
#include "ui/widgets/imagepreviewpanel.h"

#include "picturefixtures.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A 1x1 GIF whose only pixel is red (colour 0 of a two-colour table).
const QByteArray redPixelGif =
    QByteArray::fromHex("474946383961010001008000 00ff0000000000 2c00000000010001000002024401003b");

// The colour the panel shows where no picture covers it, taken from its palette and background
// role, so comparisons hold whatever the style's colours are.
QColor background(const ImagePreviewPanel &preview)
{
    return preview.palette().color(preview.backgroundRole());
}

} // namespace

class ImagePreviewPanelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void isOneHundredFiftyFivePixelsWide();
    void showsBackgroundOnlyBeforeTheFirstPicture();
    void scalesAndCentresThePicture_data();
    void scalesAndCentresThePicture();
    void previewsEveryPictureSuffixInAnyCase_data();
    void previewsEveryPictureSuffixInAnyCase();
    void otherSelectionsKeepThePicture_data();
    void otherSelectionsKeepThePicture();
    void previewIsUpright_data();
    void previewIsUpright();
    void largePhotoPreviews();
    void unreadablePictureLeavesOnlyTheBackground();
    void followsTheDialogsCurrentFile();

private:
    QString makePicture(const QString &name, QSize size, const char *format = "PNG");
    QImage grabPreview(ImagePreviewPanel &preview, int height);

    // Shared by every test function, so files made in one case stay for later ones, and
    // makePicture overwrites a name such as picture.png on each data row.
    QTemporaryDir dir;
};

void ImagePreviewPanelTest::initTestCase()
{
    // Every helper writes under dir, so a directory that could not be created would make every
    // later case fail on unrelated checks.
    QVERIFY(dir.isValid());
}

QString ImagePreviewPanelTest::makePicture(const QString &name, QSize size, const char *format)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString path = dir.filePath(name);
    // An empty string signals a failed save, and each caller checks the path with QVERIFY before
    // using it.
    if (!picture.save(path, format))
        return QString();
    return path;
}

QImage ImagePreviewPanelTest::grabPreview(ImagePreviewPanel &preview, int height)
{
    // The width is always ACCSIZE, the only width the panel accepts, so the grabbed image has the
    // panel's exact size.
    preview.resize(ImagePreviewPanel::ACCSIZE, height);
    return preview.grab().toImage();
}

void ImagePreviewPanelTest::isOneHundredFiftyFivePixelsWide()
{
    ImagePreviewPanel preview;
    QCOMPARE(ImagePreviewPanel::ACCSIZE, 155);
    QCOMPARE(preview.minimumWidth(), 155);
    QCOMPARE(preview.maximumWidth(), 155);
    // Asks for 400 wide; with minimum and maximum width both at 155, the widget keeps 155.
    preview.resize(400, 300);
    QCOMPARE(preview.width(), 155);
}

void ImagePreviewPanelTest::showsBackgroundOnlyBeforeTheFirstPicture()
{
    ImagePreviewPanel preview;
    QVERIFY(preview.scaledImage().isNull());
    QCOMPARE(preview.scaledSize(), QSize(0, 0));
    const QImage image = grabPreview(preview, 200);
    // Samples a sparse grid, every seventh pixel in both directions of the 155x200 grab, rather
    // than every pixel.
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7)
            QCOMPARE(image.pixelColor(x, y), background(preview));
    }
}

void ImagePreviewPanelTest::scalesAndCentresThePicture_data()
{
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<int>("previewHeight");
    QTest::addColumn<QSize>("shownSize");
    QTest::addColumn<QPoint>("position");

    // x = 155 / 2 - width / 2 + 5, y = previewHeight / 2 - height / 2.
    QTest::newRow("wide 300x200") << QSize(300, 200) << 300 << QSize(150, 100) << QPoint(7, 100);
    // Traced: 100x400 fitted to 150 high gives 100 * 150 / 400 = 37.5, cut to 37; x = 77 - 18 + 5
    // = 64 and y = 150 - 75 = 75.
    QTest::newRow("tall 100x400, high preview")
        << QSize(100, 400) << 300 << QSize(37, 150) << QPoint(64, 75);
    // A 100-pixel-high preview lowers the height limit to 100, giving 25x100 at x = 77 - 12 + 5 =
    // 70, y = 50 - 50 = 0.
    QTest::newRow("tall 100x400, low preview")
        << QSize(100, 400) << 100 << QSize(25, 100) << QPoint(70, 0);
    QTest::newRow("tall 100x400, preview of 150")
        << QSize(100, 400) << 150 << QSize(37, 150) << QPoint(64, 0);
    // Pictures smaller than the box are scaled up: 20x40 fitted to 120 high gives 60x120, at x =
    // 77 - 30 + 5 = 52.
    QTest::newRow("small tall 20x40 is enlarged")
        << QSize(20, 40) << 120 << QSize(60, 120) << QPoint(52, 0);
    // Squares show that the box is 150 wide and min(150, previewHeight) high: 200x200 at a height
    // of 300 stops at 150x150.
    QTest::newRow("square 200x200") << QSize(200, 200) << 300 << QSize(150, 150) << QPoint(7, 75);
    // 30x30 grows to 150x150, placed at y = 200 / 2 - 150 / 2 = 25.
    QTest::newRow("small square 30x30") << QSize(30, 30) << 200 << QSize(150, 150) << QPoint(7, 25);
    // Display sides that would come out as 0 keep one pixel.
    QTest::newRow("flat 1000x5") << QSize(1000, 5) << 300 << QSize(150, 1) << QPoint(7, 150);
    // 5x1000 fitted to 150 high gives a width of 0.75, raised to 1; x = 77 - 0 + 5 = 82.
    QTest::newRow("narrow 5x1000") << QSize(5, 1000) << 300 << QSize(1, 150) << QPoint(82, 75);
}

void ImagePreviewPanelTest::scalesAndCentresThePicture()
{
    QFETCH(QSize, pictureSize);
    QFETCH(int, previewHeight);
    QFETCH(QSize, shownSize);
    QFETCH(QPoint, position);

    const QString path = makePicture(QStringLiteral("picture.png"), pictureSize);
    QVERIFY(!path.isEmpty());
    ImagePreviewPanel preview;
    preview.resize(ImagePreviewPanel::ACCSIZE, previewHeight);
    // The checks follow directly after propertyChange, with no paint or event-loop wait, so the
    // scaled image and position are set by the call itself.
    preview.propertyChange(path);

    QCOMPARE(preview.scaledSize(), shownSize);
    QCOMPARE(preview.scaledImage().size(), shownSize);
    QCOMPARE(preview.imagePosition(), position);

    // A 150-pixel-wide picture at x = 7 reaches two columns past the panel; they are cut.
    const QImage image = grabPreview(preview, previewHeight);
    QCOMPARE(image.size(), QSize(ImagePreviewPanel::ACCSIZE, previewHeight));
    const QRect panel(0, 0, ImagePreviewPanel::ACCSIZE, previewHeight);
    const QRect shown(position, shownSize);
    // Corners are taken from the clipped rect rather than from shown, so the bottom-right sample
    // stays inside the grabbed image.
    const QRect visible = shown.intersected(panel);
    QCOMPARE(image.pixelColor(visible.topLeft()), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(visible.bottomRight()), QColor(Qt::blue));
    // One pixel past each edge of the picture must be background; points that fall outside the
    // panel, such as y = -1 for pictures placed at y = 0, are skipped.
    for (const QPoint &outside :
         {shown.topLeft() - QPoint(1, 0), shown.topLeft() - QPoint(0, 1),
          shown.bottomRight() + QPoint(1, 0), shown.bottomRight() + QPoint(0, 1)}) {
        if (panel.contains(outside))
            QCOMPARE(image.pixelColor(outside), background(preview));
    }
}

void ImagePreviewPanelTest::previewsEveryPictureSuffixInAnyCase_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("png") << QStringLiteral("a.png") << QByteArray("PNG");
    // Upper-case and mixed-case suffixes check that suffix matching ignores case.
    QTest::newRow("upper-case PNG") << QStringLiteral("B.PNG") << QByteArray("PNG");
    QTest::newRow("jpg") << QStringLiteral("c.jpg") << QByteArray("JPEG");
    QTest::newRow("jpeg") << QStringLiteral("d.Jpeg") << QByteArray("JPEG");
    QTest::newRow("gif") << QStringLiteral("e.gif") << QByteArray();
}

void ImagePreviewPanelTest::previewsEveryPictureSuffixInAnyCase()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);

    QString path;
    // An empty format marks the GIF row, whose file is written from the fixed bytes instead of
    // through makePicture.
    if (format.isEmpty()) {
        path = dir.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(redPixelGif);
    } else {
        path = makePicture(name, QSize(40, 20), format.constData());
    }
    QVERIFY(!path.isEmpty());

    ImagePreviewPanel preview;
    preview.resize(ImagePreviewPanel::ACCSIZE, 300);
    preview.propertyChange(path);
    QVERIFY(!preview.scaledImage().isNull());
    // The 1x1 GIF fills the 150x150 box, while a 40x20 picture keeps its 2:1 shape as 150x75.
    QCOMPARE(preview.scaledSize(), format.isEmpty() ? QSize(150, 150) : QSize(150, 75));
}

void ImagePreviewPanelTest::otherSelectionsKeepThePicture_data()
{
    QTest::addColumn<QString>("selection");
    // Each row names something the panel must not preview: a BMP, a non-picture file, a folder, a
    // folder with a .png name, and no path at all.
    QTest::newRow("bmp picture") << QStringLiteral("other.bmp");
    QTest::newRow("music file") << QStringLiteral("song.mp3");
    QTest::newRow("folder") << QStringLiteral("holiday");
    QTest::newRow("folder named like a picture") << QStringLiteral("folder.png");
    QTest::newRow("no selection") << QString();
}

void ImagePreviewPanelTest::otherSelectionsKeepThePicture()
{
    QFETCH(QString, selection);
    // The entries are recreated on every row; mkdir on a folder that already exists fails, and its
    // result is ignored.
    QVERIFY(!makePicture(QStringLiteral("other.bmp"), QSize(100, 100), "BMP").isEmpty());
    QFile music(dir.filePath(QStringLiteral("song.mp3")));
    QVERIFY(music.open(QIODevice::WriteOnly));
    music.close();
    QDir(dir.path()).mkdir(QStringLiteral("holiday"));
    QDir(dir.path()).mkdir(QStringLiteral("folder.png"));

    const QString shown = makePicture(QStringLiteral("shown.png"), QSize(300, 200));
    ImagePreviewPanel preview;
    preview.resize(ImagePreviewPanel::ACCSIZE, 300);
    preview.propertyChange(shown);
    const QImage before = preview.scaledImage();
    QCOMPARE(before.size(), QSize(150, 100));

    // The no-selection row passes a null QString rather than a path inside dir.
    preview.propertyChange(selection.isNull() ? QString() : dir.filePath(selection));
    QCOMPARE(preview.scaledSize(), QSize(150, 100));
    // Comparing the whole QImage, not only its size, shows that the stored picture was neither
    // rebuilt nor cleared.
    QCOMPARE(preview.scaledImage(), before);
}

void ImagePreviewPanelTest::previewIsUpright_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<QColor>("topLeft");
    // A 160x120 photo: its red quarter is at the top left as stored.
    QTest::newRow("1 as stored") << 1 << QSize(150, 112) << QColor(Qt::red);
    QTest::newRow("3 upside down") << 3 << QSize(150, 112) << QColor(Qt::white);
    // Orientations 6 and 8 turn the picture a quarter, so the stored 160x120 is shown as 120x160
    // and fits as 112x150.
    QTest::newRow("6 turned right") << 6 << QSize(112, 150) << QColor(Qt::blue);
    QTest::newRow("8 turned left") << 8 << QSize(112, 150) << QColor(Qt::green);
}

void ImagePreviewPanelTest::previewIsUpright()
{
    QFETCH(int, orientation);
    QFETCH(QSize, shown);
    QFETCH(QColor, topLeft);
    using namespace PictureFixtures;
    const QString path = dir.filePath(QStringLiteral("phone.jpg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(withOrientation(encoded(quarters(160, 120), "jpeg", 95), orientation));
    file.close();

    ImagePreviewPanel preview;
    preview.resize(ImagePreviewPanel::ACCSIZE, 300);
    preview.propertyChange(path);
    QCOMPARE(preview.scaledSize(), shown);
    // Pixel (3,3) falls in whichever quarter ends up top left; JPEG is lossy, so the colour goes
    // through PictureFixtures::near rather than an exact comparison.
    QVERIFY(PictureFixtures::near(preview.scaledImage().pixelColor(3, 3), topLeft));
}

void ImagePreviewPanelTest::largePhotoPreviews()
{
    // 45 megapixels: beyond what Qt decodes whole by default.
    QImage photo(8200, 5500, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    const QString path = dir.filePath(QStringLiteral("camera.jpg"));
    QVERIFY(photo.save(path, "JPEG"));

    ImagePreviewPanel preview;
    preview.resize(ImagePreviewPanel::ACCSIZE, 300);
    preview.propertyChange(path);
    // 5500 * 150 / 8200 = 100.6, cut to 100, so the 3:2 photo shows as 150x100.
    QCOMPARE(preview.scaledSize(), QSize(150, 100));
    QVERIFY(
        PictureFixtures::near(preview.scaledImage().pixelColor(75, 50), QColor(Qt::darkGreen), 4));
}

void ImagePreviewPanelTest::unreadablePictureLeavesOnlyTheBackground()
{
    const QString shown = makePicture(QStringLiteral("first.png"), QSize(300, 200));
    const QString broken = dir.filePath(QStringLiteral("broken.jpg"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("this is not a picture");
    file.close();

    // Both a file of non-image bytes and a path that does not exist must clear the earlier
    // picture; each gets a fresh panel that first shows first.png.
    for (const QString &path : {broken, dir.filePath(QStringLiteral("missing.png"))}) {
        ImagePreviewPanel preview;
        preview.resize(ImagePreviewPanel::ACCSIZE, 300);
        preview.propertyChange(shown);
        QVERIFY(!preview.scaledImage().isNull());
        preview.propertyChange(path);
        QVERIFY(preview.scaledImage().isNull());
        const QImage image = grabPreview(preview, 300);
        // (77,150) is the panel's centre and (7,100) the top-left of where the earlier 300x200
        // picture was drawn, so background at both shows the old picture is no longer painted.
        QCOMPARE(image.pixelColor(77, 150), background(preview));
        QCOMPARE(image.pixelColor(7, 100), background(preview));
    }
}

void ImagePreviewPanelTest::followsTheDialogsCurrentFile()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(folder.filePath(QStringLiteral("pick.png"))));
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder.png")));

    QFileDialog dialog;
    // Native dialogs have no Qt child widgets or QGridLayout, so the Qt dialog is needed for the
    // layout checks and the findChild lookups below.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // List mode makes the child named listView the view that takes the clicks.
    dialog.setViewMode(QFileDialog::List);
    dialog.setDirectory(folder.path());
    auto *preview = new ImagePreviewPanel;
    preview->attachTo(&dialog);

    auto *grid = qobject_cast<QGridLayout *>(dialog.layout());
    QVERIFY(grid);
    // attachTo puts the panel in the dialog's grid; the checks require it in the last column,
    // starting at row 0 and spanning every row.
    const int index = grid->indexOf(preview);
    QVERIFY(index >= 0);
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    QCOMPARE(column, grid->columnCount() - 1);
    QCOMPARE(row, 0);
    QCOMPARE(rowSpan, grid->rowCount());

    dialog.resize(800, 500);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(preview->width(), 155);
    // A 500-pixel-high dialog gives the panel more than 150 pixels of height, so a 300x200 picture
    // can reach its full 150x100.
    QVERIFY(preview->height() > 150);

    auto *view = dialog.findChild<QAbstractItemView *>(QStringLiteral("listView"));
    QVERIFY(view);
    auto *files = dialog.findChild<QFileSystemModel *>();
    QVERIFY(files);
    const QModelIndex source = files->index(folder.filePath(QStringLiteral("pick.png")));
    // QFileSystemModel fills the folder in the background, so the row has no valid visual rect
    // until loading ends; QTRY_VERIFY waits for it.
    QTRY_VERIFY(view->visualRect(source).isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(source).center());

    // The panel's update after the click is waited for rather than checked at once.
    QTRY_COMPARE(preview->scaledSize(), QSize(150, 100));
    const QImage shown = preview->grab().toImage();
    QCOMPARE(shown.pixelColor(preview->imagePosition() + QPoint(75, 50)), QColor(Qt::blue));

    // A click on a folder whose name ends in a picture suffix keeps the picture.
    const QModelIndex folderIndex = files->index(folder.filePath(QStringLiteral("folder.png")));
    QTRY_VERIFY(view->visualRect(folderIndex).isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(folderIndex).center());
    // Waiting until the folder is current makes sure the click was handled before checking that
    // the picture stayed.
    QTRY_COMPARE(view->currentIndex(), folderIndex);
    QCOMPARE(preview->scaledSize(), QSize(150, 100));
    // Comparing the whole grab with the earlier one shows that nothing in the painting changed.
    QCOMPARE(preview->grab().toImage(), shown);
}

QTEST_MAIN(ImagePreviewPanelTest)
#include "imagepreviewpanel_test.moc"
