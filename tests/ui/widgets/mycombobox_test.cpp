/*
 * Exercises MyComboBox under the Fusion style, which initTestCase sets once because popup geometry
 * depends on the style. Most cases place a box in a fresh top-level window through showBox, which
 * also installs a delegate with 18-pixel rows so that list heights are exact multiples. They open
 * the popup with showPopup, wait for its window to appear, then compare the list's size and global
 * placement with the box's. getPopupSize is also checked directly: an unset or negative popup
 * width takes the box's width once and keeps it, while the height follows the box. cleanup deletes
 * the window, and with it the box, after each test function.
 */
#include "ui/widgets/mycombobox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <QTest>

namespace {

// Rows exactly 18 pixels high, whatever the font.
class EighteenPixelRows : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Keeps the base delegate's width, so only the height is forced.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), 18);
    }
};

// Makes count labels "Transition 0" to "Transition count-1"; zero gives an empty list.
QStringList names(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("Transition %1").arg(i);
    return list;
}

} // namespace

class MyComboBoxTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void popupSizeTakesTheBoxWidthOnceWhenUnset();
    void popupSizeKeepsASetWidth();
    void dropsDownAWideListBelowTheBox();
    void listHeightSumsTheVisibleRows_data();
    void listHeightSumsTheVisibleRows();
    void listSelectionFollowsTheBox();
    void dropsDownEightRowsUnlessToldOtherwise_data();
    void dropsDownEightRowsUnlessToldOtherwise();
    void modelConstructorShowsTheModelsItems();
    void clickingARowSelectsIt();
    void rollDownAnimationKeepsTheWideList();
    void opensAboveTheBoxWhenTheScreenEndsBelow();

private:
    MyComboBox *showBox(MyComboBox *box, int width = 100);
    // Parent of the current test's box; null between test functions.
    QWidget *window = nullptr;
};

void MyComboBoxTest::initTestCase()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void MyComboBoxTest::cleanup()
{
    delete window;
    window = nullptr;
}

// Parents box to a new window, so the window owns it; returns nullptr if the window is never
// exposed, so every caller must QVERIFY the result before using it.
MyComboBox *MyComboBoxTest::showBox(MyComboBox *box, int width)
{
    window = new QWidget;
    window->setGeometry(50, 40, 400, 300);
    box->setParent(window);
    box->setItemDelegate(new EighteenPixelRows(box));
    box->setGeometry(30, 20, width, 24);
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return nullptr;
    return box;
}

void MyComboBoxTest::popupSizeTakesTheBoxWidthOnceWhenUnset()
{
    MyComboBox box(names(3));
    box.resize(120, 24);
    // The first query with no width set takes the box's 120; after the resize to 300 the width
    // stays 120 while the height follows to 30.
    QCOMPARE(box.getPopupSize(), QSize(120, 24));
    box.resize(300, 30);
    QCOMPARE(box.getPopupSize(), QSize(120, 30));

    MyComboBox negative(names(3));
    // A negative width counts as unset, so the box's 90 is taken.
    negative.setPopupWidth(-5);
    negative.resize(90, 20);
    QCOMPARE(negative.getPopupSize(), QSize(90, 20));
}

void MyComboBoxTest::popupSizeKeepsASetWidth()
{
    MyComboBox box(names(3));
    box.setPopupWidth(200);
    box.resize(100, 24);
    QCOMPARE(box.getPopupSize(), QSize(200, 24));
    box.resize(150, 24);
    QCOMPARE(box.getPopupSize(), QSize(200, 24));
}

void MyComboBoxTest::dropsDownAWideListBelowTheBox()
{
    MyComboBox *box = showBox(new MyComboBox(names(5)));
    QVERIFY(box);
    box->setPopupWidth(200);
    box->showPopup();
    QAbstractItemView *list = box->view();
    QWidget *popup = list->window();
    QTRY_VERIFY(popup->isVisible());
    // The list lives in its own popup window, not in the test window, so positions are compared in
    // global coordinates.
    QVERIFY(popup != window);

    QCOMPARE(list->size(), QSize(200, 5 * 18));
    const QPoint boxBottomLeft = box->mapToGlobal(QPoint(0, box->height()));
    // The popup's top-left sits on the box's bottom-left corner; the list inside may start up to
    // two pixels in, for the frame.
    QCOMPARE(popup->geometry().topLeft(), boxBottomLeft);
    const QPoint listTopLeft = list->mapToGlobal(QPoint(0, 0));
    QVERIFY(listTopLeft.x() - boxBottomLeft.x() <= 2);
    QVERIFY(listTopLeft.y() - boxBottomLeft.y() <= 2);
    box->hidePopup();

    // Without a set width the list is as wide as the box, and stays so after a resize.
    cleanup();
    box = showBox(new MyComboBox(names(5)), 130);
    QVERIFY(box);
    box->showPopup();
    QTRY_VERIFY(box->view()->window()->isVisible());
    QCOMPARE(box->view()->width(), 130);
    box->hidePopup();
    box->resize(180, 24);
    box->showPopup();
    QTRY_VERIFY(box->view()->window()->isVisible());
    // The width taken at the first opening, 130, survives the box growing to 180.
    QCOMPARE(box->view()->width(), 130);
    box->hidePopup();
}

void MyComboBoxTest::listHeightSumsTheVisibleRows_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("scrolls");
    // 37 items with eight visible rows give 8 * 18 = 144 and a scroll bar; three items give 3 * 18
    // = 54 without one.
    QTest::newRow("37 items, 8 rows") << 37 << 144 << true;
    QTest::newRow("3 items") << 3 << 54 << false;
    // An empty box still opens a list, expected to be 100 high.
    QTest::newRow("no items") << 0 << 100 << false;
}

void MyComboBoxTest::listHeightSumsTheVisibleRows()
{
    QFETCH(int, items);
    QFETCH(int, height);
    QFETCH(bool, scrolls);

    MyComboBox *box = showBox(new MyComboBox(names(items)));
    QVERIFY(box);
    box->setMaxVisibleItems(8);
    box->setPopupWidth(200);
    box->showPopup();
    QTRY_VERIFY(box->view()->window()->isVisible());
    QCOMPARE(box->view()->size(), QSize(200, height));
    QCOMPARE(box->view()->verticalScrollBar()->isVisible(), scrolls);
    box->hidePopup();
}

void MyComboBoxTest::listSelectionFollowsTheBox()
{
    MyComboBox *box = showBox(new MyComboBox(names(37)));
    QVERIFY(box);
    box->setMaxVisibleItems(8);
    box->setCurrentIndex(20);
    box->showPopup();
    QAbstractItemView *list = box->view();
    QTRY_VERIFY(list->window()->isVisible());
    const QModelIndex twenty = box->model()->index(20, 0);
    // The list's selection mirrors the box's current index, and the popup scrolls row 20, well
    // past the first eight, into view.
    QCOMPARE(list->selectionModel()->selectedIndexes(), QModelIndexList{twenty});
    QVERIFY(list->viewport()->rect().contains(list->visualRect(twenty)));
    box->hidePopup();

    // With no current item, the next opening selects nothing.
    box->setCurrentIndex(-1);
    box->showPopup();
    QTRY_VERIFY(list->window()->isVisible());
    QVERIFY(list->selectionModel()->selectedIndexes().isEmpty());
    box->hidePopup();
}

void MyComboBoxTest::dropsDownEightRowsUnlessToldOtherwise_data()
{
    QTest::addColumn<bool>("fromModel");
    QTest::newRow("item list") << false;
    QTest::newRow("model") << true;
}

void MyComboBoxTest::dropsDownEightRowsUnlessToldOtherwise()
{
    QFETCH(bool, fromModel);
    auto *model = new QStandardItemModel;
    for (const QString &name : names(37))
        model->appendRow(new QStandardItem(name));
    auto *made = fromModel ? new MyComboBox(model) : new MyComboBox(names(37));
    // Parenting the model to the box deletes it with the box in both rows, including the one whose
    // box is built from the item list and never uses it.
    model->setParent(made);
    MyComboBox *box = showBox(made);
    QVERIFY(box);
    box->showPopup();
    QTRY_VERIFY(box->view()->window()->isVisible());
    // Neither constructor is given setMaxVisibleItems, so eight rows of 18 is the default.
    QCOMPARE(box->view()->height(), 8 * 18);
    box->hidePopup();
}

void MyComboBoxTest::modelConstructorShowsTheModelsItems()
{
    QStandardItemModel model;
    for (const QString &name : names(4))
        model.appendRow(new QStandardItem(name));
    MyComboBox box(&model);
    QCOMPARE(box.count(), 4);
    QCOMPARE(box.itemText(3), QStringLiteral("Transition 3"));
    // Before any resize, the popup width is the box's own width.
    QCOMPARE(box.getPopupSize().width(), box.width());
    // Its look extends Fusion's.
    auto *look = qobject_cast<QProxyStyle *>(box.style());
    QVERIFY(look);
    QCOMPARE(look->baseStyle()->name().toLower(), QStringLiteral("fusion"));
}

void MyComboBoxTest::clickingARowSelectsIt()
{
    MyComboBox *box = showBox(new MyComboBox(names(5)));
    QVERIFY(box);
    box->setPopupWidth(200);
    box->showPopup();
    QAbstractItemView *list = box->view();
    QTRY_VERIFY(list->window()->isVisible());
    const QRect row = list->visualRect(box->model()->index(3, 0));
    QVERIFY(row.right() > 150); // the row spans the wide list
    // x = 180 lies past the 100-pixel box but inside the 200-pixel list, so the click lands on a
    // part of the row that only the wide list has.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(180, row.center().y()));
    QTRY_VERIFY(!list->window()->isVisible());
    QCOMPARE(box->currentIndex(), 3);
}

void MyComboBoxTest::rollDownAnimationKeepsTheWideList()
{
    // The roll-down effect is switched on, and the 300 ms wait below lets it finish before the
    // final size and place are checked.
    QApplication::setEffectEnabled(Qt::UI_General, true);
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, true);
    QVERIFY(QApplication::isEffectEnabled(Qt::UI_AnimateCombo));
    MyComboBox *box = showBox(new MyComboBox(names(5)));
    QVERIFY(box);
    box->setPopupWidth(200);
    box->showPopup();
    QWidget *popup = box->view()->window();
    QTRY_VERIFY(popup->isVisible());
    QTest::qWait(300);
    QCOMPARE(box->view()->size(), QSize(200, 5 * 18));
    QCOMPARE(popup->geometry().topLeft(), box->mapToGlobal(QPoint(0, box->height())));
    QVERIFY(QApplication::isEffectEnabled(Qt::UI_AnimateCombo));
    box->hidePopup();
    // The effects are switched off again so that later tests run without animation.
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
    QApplication::setEffectEnabled(Qt::UI_General, false);
}

void MyComboBoxTest::opensAboveTheBoxWhenTheScreenEndsBelow()
{
    MyComboBox *box = showBox(new MyComboBox(names(37)));
    QVERIFY(box);
    const QRect available = box->screen()->availableGeometry();
    // Puts the box near the bottom of the available area, leaving too little room below it for the
    // 144-pixel list.
    window->move(available.left() + 10, available.bottom() - 60);
    QTRY_COMPARE(window->pos(), QPoint(available.left() + 10, available.bottom() - 60));
    box->setMaxVisibleItems(8);
    box->setPopupWidth(200);
    box->showPopup();
    QWidget *popup = box->view()->window();
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(box->view()->size(), QSize(200, 144));
    // The popup's bottom row is the one just above the box's top, and its left edge matches the
    // box's.
    QCOMPARE(popup->geometry().bottom(), box->mapToGlobal(QPoint(0, 0)).y() - 1);
    QCOMPARE(popup->geometry().left(), box->mapToGlobal(QPoint(0, 0)).x());
    box->hidePopup();
}

QTEST_MAIN(MyComboBoxTest)
#include "mycombobox_test.moc"
