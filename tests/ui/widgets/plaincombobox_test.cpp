/*
 * Checks that PlainComboBox, under the Fusion style, drops down a list of at most eight whole rows
 * that scrolls when there are more items, opening below the box, and that the list is wide enough
 * for its longest item. Each case builds a box of "Font n" items in a local window, opens the list
 * with showPopup, counts whole rows with rowsShownWhole, and checks the scroll bar and where the
 * popup sits. Some rows first open the list with a real mouse click, then close it, before the
 * same checks.
 */
#include "ui/widgets/plaincombobox.h"

#include "droppedrows.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTest>

class PlainComboBoxTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void dropsDownAtMostEightRows_data();
    void dropsDownAtMostEightRows();
    void listShowsTheLongestItemWhole();
};

void PlainComboBoxTest::initTestCase()
{
    // The program's look, which opens the lists of plain Qt combos as menus of any length.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void PlainComboBoxTest::dropsDownAtMostEightRows_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<int>("maxRows"); // 0: as made
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("clicked"); // first dropped down by a click, not by showPopup()
    // Eight rows for 300 or 9 items, three when there are only three, and twelve where
    // setMaxVisibleItems asks for them.
    QTest::newRow("many items") << 300 << false << 0 << 8 << false;
    QTest::newRow("nine items") << 9 << false << 0 << 8 << false;
    QTest::newRow("three items") << 3 << false << 0 << 3 << false;
    QTest::newRow("editable, many items") << 300 << true << 0 << 8 << false;
    QTest::newRow("told otherwise") << 300 << false << 12 << 12 << false;
    // A click makes the list before it drops it down.
    QTest::newRow("many items, clicked") << 300 << false << 0 << 8 << true;
    QTest::newRow("three items, clicked") << 3 << false << 0 << 3 << true;
}

void PlainComboBoxTest::dropsDownAtMostEightRows()
{
    QFETCH(int, items);
    QFETCH(bool, editable);
    QFETCH(int, maxRows);
    QFETCH(int, rows);
    QFETCH(bool, clicked);
    QStringList names;
    for (int i = 0; i < items; ++i)
        names << QStringLiteral("Font %1").arg(i);
    QWidget window;
    window.setGeometry(50, 40, 300, 200);
    auto *box = new PlainComboBox(names, &window);
    box->setEditable(editable);
    box->setGeometry(20, 20, 120, 24);
    if (maxRows > 0)
        box->setMaxVisibleItems(maxRows);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The click goes to the window handle as a real press; the list is then closed so that the
    // later showPopup opens it again and must show the same rows.
    if (clicked) {
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                          box->mapTo(&window, box->rect().center()));
        QTRY_VERIFY(box->view()->window()->isVisible());
        // The scroll bar shows exactly when there are more items than rows.
        QCOMPARE(box->view()->verticalScrollBar()->isVisible(), items > rows);
        box->hidePopup();
        QTRY_VERIFY(!box->view()->window()->isVisible());
    }
    QCOMPARE(rowsShownWhole(box), rows);
    box->showPopup();
    QTRY_VERIFY(box->view()->window()->isVisible());
    QCOMPARE(box->view()->verticalScrollBar()->isVisible(), items > rows);
    // The list opens below the box, not over it (its frame may overlap the box's by a pixel).
    QVERIFY(box->view()->window()->geometry().top() >=
            box->mapToGlobal(QPoint(0, box->height() - 1)).y());
    box->hidePopup();
}

void PlainComboBoxTest::listShowsTheLongestItemWhole()
{
    QStringList names;
    for (int i = 0; i < 20; ++i)
        names << QStringLiteral("Font %1").arg(i);
    const QString longest = QStringLiteral("DejaVuSerifCondensed-BoldItalic");
    // The long name is placed in the middle, at index 12, so it is neither the first nor the
    // current item.
    names.insert(12, longest);
    QWidget window;
    window.setGeometry(50, 40, 300, 200);
    auto *box = new PlainComboBox(names, &window);
    box->setGeometry(20, 20, 100, 24);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    box->showPopup();
    QAbstractItemView *list = box->view();
    QTRY_VERIFY(list->window()->isVisible());
    // The viewport must fit the name's full text advance, and row 12 must span the whole viewport.
    QVERIFY(list->viewport()->width() >= list->fontMetrics().horizontalAdvance(longest));
    QCOMPARE(list->visualRect(box->model()->index(12, 0)).width(), list->viewport()->width());
    box->hidePopup();

    // Short items: the list is as wide as the box.
    box->clear();
    box->addItems({QStringLiteral("Top"), QStringLiteral("Middle")});
    box->showPopup();
    QTRY_VERIFY(list->window()->isVisible());
    QCOMPARE(list->window()->width(), box->width());
    box->hidePopup();
}

QTEST_MAIN(PlainComboBoxTest)
#include "plaincombobox_test.moc"
