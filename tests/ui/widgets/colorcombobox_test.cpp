/*
 * Tests ColorComboBox and its item delegate ColorComboRenderer1 under the Fusion style: the 64
 * distinct palette colours and where they sit, the start state, that setSelectedColor moves only
 * to a palette colour, the pixels of a painted swatch, the display area, and the popup's size and
 * position. Swatch checks paint one cell through paintCell into a magenta-filled image, or grab
 * the whole box, and compare colours at chosen points.
 */
#include "ui/widgets/colorcombobox.h"
#include "ui/widgets/colorcomborenderer1.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QTest>

class ColorComboBoxTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void listsTheSixtyFourColoursInPaletteOrder_data();
    void listsTheSixtyFourColoursInPaletteOrder();
    void startsWithBlackSelectedAndEightRows();
    void selectsOnlyPaletteColours();
    void drawsSwatchesWithWhiteMarginsAndABlackLine();
    void ignoresSelectionAndKeepsTheLastColour();
    void displayAreaShowsTheSelectedColour();
    void dropDownShowsEightRows();

private:
    static QImage paintCell(ColorComboRenderer1 *renderer, const QModelIndex &index,
                            QStyle::State state = QStyle::State_None);
};

void ColorComboBoxTest::initTestCase()
{
    // Set once for all tests so the sub-control rectangles and popup layout read below come from
    // the same style on every platform.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void ColorComboBoxTest::listsTheSixtyFourColoursInPaletteOrder_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QColor>("color");
    QTest::newRow("0 black") << 0 << QColor(0, 0, 0);
    QTest::newRow("1") << 1 << QColor(0, 0, 128);
    QTest::newRow("2") << 2 << QColor(0, 0, 192);
    QTest::newRow("3") << 3 << QColor(0, 0, 255);
    QTest::newRow("4") << 4 << QColor(0, 128, 0);
    QTest::newRow("16") << 16 << QColor(128, 0, 0);
    QTest::newRow("21 grey") << 21 << QColor(128, 128, 128);
    QTest::newRow("42 silver") << 42 << QColor(192, 192, 192);
    QTest::newRow("63 white") << 63 << QColor(255, 255, 255);
}

void ColorComboBoxTest::listsTheSixtyFourColoursInPaletteOrder()
{
    QFETCH(int, item);
    QFETCH(QColor, color);
    ColorComboBox box;
    QCOMPARE(box.count(), 64);
    // Each row checks one index against its colour; the loop below proves all 64 colours differ by
    // RGB value.
    QCOMPARE(box.itemData(item).value<QColor>(), color);
    QSet<QRgb> distinct;
    for (int i = 0; i < box.count(); ++i)
        distinct.insert(box.itemData(i).value<QColor>().rgb());
    QCOMPARE(distinct.size(), 64);
}

void ColorComboBoxTest::startsWithBlackSelectedAndEightRows()
{
    ColorComboBox box;
    QCOMPARE(box.currentIndex(), 0);
    QCOMPARE(box.selectedColor(), QColor(0, 0, 0));
    // The drop-down is set to eight visible rows, which dropDownShowsEightRows checks on screen.
    QCOMPARE(box.maxVisibleItems(), 8);
    QVERIFY(!box.isEditable());
}

void ColorComboBoxTest::selectsOnlyPaletteColours()
{
    ColorComboBox box;
    box.setCurrentIndex(5);
    // A colour outside the palette leaves the current index at 5.
    box.setSelectedColor(QColor(1, 2, 3));
    QCOMPARE(box.currentIndex(), 5);
    // An invalid QColor is ignored the same way.
    box.setSelectedColor(QColor());
    QCOMPARE(box.currentIndex(), 5);
    box.setSelectedColor(QColor(192, 192, 192));
    // Silver (192, 192, 192) is item 42.
    QCOMPARE(box.currentIndex(), 42);
    // The same colour given in another colour model is the same palette colour.
    box.setSelectedColor(QColor::fromHsv(0, 255, 255));
    // HSV hue 0 at full saturation and value is (255, 0, 0), found at item 48.
    QCOMPARE(box.currentIndex(), 48);
    QCOMPARE(box.selectedColor(), QColor(255, 0, 0));
}

QImage ColorComboBoxTest::paintCell(ColorComboRenderer1 *renderer, const QModelIndex &index,
                                    QStyle::State state)
{
    QImage image(40, 20, QImage::Format_RGB32);
    // Magenta matches none of the expected colours, so any pixel the renderer leaves unpainted
    // fails a comparison.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    // Apart from rect and state the option is default; the index carries the colour as item data.
    QStyleOptionViewItem option;
    option.rect = image.rect();
    option.state = state;
    renderer->paint(&painter, option, index);
    return image;
}

void ColorComboBoxTest::drawsSwatchesWithWhiteMarginsAndABlackLine()
{
    ColorComboBox box;
    auto *renderer = qobject_cast<ColorComboRenderer1 *>(box.itemDelegate());
    QVERIFY(renderer);
    const QColor teal(0, 128, 128);
    // Item 5 is the teal (0, 128, 128) above.
    const QImage cell = paintCell(renderer, box.model()->index(5, 0));

    // 40x20 cell: white x 0-9 and 30-39, y 0-1 and 18-19; black line at x 10 and 29, y 2
    // and 17; the colour inside.
    const QColor white(Qt::white), black(Qt::black);
    QCOMPARE(cell.pixelColor(0, 0), white);
    QCOMPARE(cell.pixelColor(9, 10), white);
    QCOMPARE(cell.pixelColor(30, 10), white);
    QCOMPARE(cell.pixelColor(39, 19), white);
    QCOMPARE(cell.pixelColor(20, 1), white);
    QCOMPARE(cell.pixelColor(20, 18), white);
    QCOMPARE(cell.pixelColor(10, 10), black);
    QCOMPARE(cell.pixelColor(29, 10), black);
    QCOMPARE(cell.pixelColor(20, 2), black);
    QCOMPARE(cell.pixelColor(20, 17), black);
    // The outline's corners (10, 2) and (29, 17) are checked too, so the rectangle is closed.
    QCOMPARE(cell.pixelColor(10, 2), black);
    QCOMPARE(cell.pixelColor(29, 17), black);
    // The inner corners (11, 3) and (28, 16) already hold the colour, so the line is one pixel
    // wide.
    QCOMPARE(cell.pixelColor(11, 3), teal);
    QCOMPARE(cell.pixelColor(28, 16), teal);
    QCOMPARE(cell.pixelColor(20, 10), teal);
}

void ColorComboBoxTest::ignoresSelectionAndKeepsTheLastColour()
{
    ColorComboBox box;
    auto *renderer = qobject_cast<ColorComboRenderer1 *>(box.itemDelegate());
    QVERIFY(renderer);
    const QModelIndex item = box.model()->index(21, 0);
    // Item 21 is grey (128, 128, 128).
    const QImage plain = paintCell(renderer, item);
    // Selection, focus and hover must give the same image, so no highlight is painted.
    QCOMPARE(paintCell(renderer, item,
                       QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver),
             plain);
    // A cell without a colour is drawn in the colour drawn before it.
    QCOMPARE(paintCell(renderer, QModelIndex()), plain);
}

void ColorComboBoxTest::displayAreaShowsTheSelectedColour()
{
    ColorComboBox box;
    box.resize(120, 30);
    box.setSelectedColor(QColor(255, 0, 0));
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = false;
    option.subControls = QStyle::SC_All;
    // The edit field's rectangle comes from the style using an option built from the box, so the
    // check follows the style's layout instead of fixed numbers.
    const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, &box);
    const QImage image = box.grab().toImage();
    QCOMPARE(image.pixelColor(field.center()), QColor(255, 0, 0));
    // 10 pixels in is the black outline and 2 pixels in the white margin, as in a list cell, so
    // the display area draws the same swatch.
    QCOMPARE(image.pixelColor(field.left() + 10, field.center().y()), QColor(Qt::black));
    QCOMPARE(image.pixelColor(field.left() + 2, field.center().y()), QColor(Qt::white));
}

void ColorComboBoxTest::dropDownShowsEightRows()
{
    QWidget window;
    window.setGeometry(40, 40, 300, 200);
    ColorComboBox box(&window);
    box.setGeometry(10, 10, 120, 24);
    // Item 42 is far past the first eight rows, so the popup has to scroll to show it.
    box.setCurrentIndex(42);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    box.showPopup();
    QAbstractItemView *list = box.view();
    // QTRY_VERIFY keeps processing events until the popup window is visible or its timeout passes.
    QTRY_VERIFY(list->window()->isVisible());
    const int row = list->sizeHintForRow(0);
    QVERIFY(row > 0);
    // At least eight whole rows fit, but fewer than nine.
    QVERIFY(list->viewport()->height() >= 8 * row);
    QVERIFY(list->viewport()->height() < 9 * row);
    // Below the box (Qt's list overlaps the box's last pixel row), the selection in view.
    QVERIFY(list->window()->geometry().top() >= box.mapToGlobal(QPoint(0, box.height() - 1)).y());
    // visualRect is in viewport coordinates, so containment means row 42 is scrolled into view.
    QVERIFY(list->viewport()->rect().contains(list->visualRect(box.model()->index(42, 0))));
    box.hidePopup();
}

QTEST_MAIN(ColorComboBoxTest)
#include "colorcombobox_test.moc"
