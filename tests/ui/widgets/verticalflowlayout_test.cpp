/*
 * Tests VerticalFlowLayout stacking three Block children top to bottom, each given the full inner
 * width and its preferred height. init builds a fresh container, a layout with a 5-pixel gap and
 * 2-pixel margins, and three blocks with fixed preferred and minimum sizes; cleanup deletes the
 * container, which takes the layout and blocks with it. layOut calls setGeometry on the layout
 * directly, placing children without showing the window. The expectations show that the size hint
 * and minimum size add one gap per child, hidden ones included, while placement leaves hidden
 * children out and never shrinks a child's height.
 */
#include "ui/widgets/verticalflowlayout.h"

#include <QTest>
#include <QWidget>

namespace {

// A child that wants a fixed preferred and minimum size.
class Block : public QWidget
{
public:
    // Fixed hints let every expected coordinate be worked out from these two sizes alone.
    Block(QSize preferred, QSize minimum, QWidget *parent)
        : QWidget(parent), preferred(preferred), minimum(minimum)
    {}
    QSize sizeHint() const override { return preferred; }
    QSize minimumSizeHint() const override { return minimum; }

private:
    QSize preferred;
    QSize minimum;
};

} // namespace

class VerticalFlowLayoutTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void stacksThreeChildren();
    void hiddenChildCountsOnlyForTheGap();
    void minimumSizeUsesTheChildrensMinimums();
    void widgetMarginsActAsInsetsToo();
    void childrenBelowTheBottomArePlacedUnshrunk();
    void gapRules();
    void emptyContainerIsItsInsets();

private:
    void layOut(QSize size);

    QWidget *container = nullptr;
    VerticalFlowLayout *layout = nullptr;
    QList<Block *> blocks;
};

void VerticalFlowLayoutTest::init()
{
    container = new QWidget;
    layout = new VerticalFlowLayout(5, container);
    layout->setContentsMargins(2, 2, 2, 2);
    // Preferred 50x20, 70x30, 60x40; minimum 30x10, 40x15, 35x20.
    blocks = {new Block(QSize(50, 20), QSize(30, 10), container),
              new Block(QSize(70, 30), QSize(40, 15), container),
              new Block(QSize(60, 40), QSize(35, 20), container)};
    for (Block *block : std::as_const(blocks))
        layout->addWidget(block);
}

void VerticalFlowLayoutTest::cleanup()
{
    delete container;
    container = nullptr;
    layout = nullptr;
    blocks.clear();
}

void VerticalFlowLayoutTest::layOut(QSize size)
{
    layout->setGeometry(QRect(QPoint(0, 0), size));
}

void VerticalFlowLayoutTest::stacksThreeChildren()
{
    // 2 + (20 + 30 + 40) + 2 + 3 gaps of 5.
    QCOMPARE(layout->sizeHint(), QSize(2 + 70 + 2, 109));
    QCOMPARE(container->sizeHint(), QSize(74, 109));

    layOut(QSize(100, 109));
    // Width 100 less the 2 + 2 margins gives 96; y runs 2, then 2 + 20 + 5 = 27, then 27 + 30 + 5
    // = 62.
    QCOMPARE(blocks[0]->geometry(), QRect(2, 2, 96, 20));
    QCOMPARE(blocks[1]->geometry(), QRect(2, 27, 96, 30));
    QCOMPARE(blocks[2]->geometry(), QRect(2, 62, 96, 40));

    // The same through a shown window.
    container->resize(120, 150);
    container->show();
    QVERIFY(QTest::qWaitForWindowExposed(container));
    // Shown 120 wide, the width becomes 116 while y stays 62, since extra height is not spread
    // among the children.
    QTRY_COMPARE(blocks[2]->geometry(), QRect(2, 62, 116, 40));
}

void VerticalFlowLayoutTest::hiddenChildCountsOnlyForTheGap()
{
    blocks[1]->hide();
    // The hidden child's geometry is set by hand so that the check below shows the layout leaves
    // it untouched.
    blocks[1]->setGeometry(1, 1, 5, 5);
    // 2 + (20 + 40) + 2 + 3 gaps; the width of the visible children only.
    QCOMPARE(layout->sizeHint(), QSize(2 + 60 + 2, 79));

    layOut(QSize(100, 79));
    QCOMPARE(blocks[0]->geometry(), QRect(2, 2, 96, 20));
    // Placement leaves out the hidden child and its gap: the third block moves up to 2 + 20 + 5 =
    // 27.
    QCOMPARE(blocks[2]->geometry(), QRect(2, 27, 96, 40));
    QCOMPARE(blocks[1]->geometry(), QRect(1, 1, 5, 5));
}

void VerticalFlowLayoutTest::minimumSizeUsesTheChildrensMinimums()
{
    // Width is the widest minimum, 40; height is 10 + 15 + 20 = 45, plus margins and three gaps of
    // 5.
    QCOMPARE(layout->minimumSize(), QSize(2 + 40 + 2, 2 + 45 + 2 + 15));
    blocks[1]->hide();
    QCOMPARE(layout->minimumSize(), QSize(2 + 35 + 2, 2 + 30 + 2 + 15));
    // Placement still uses the preferred heights.
    layOut(QSize(50, 40));
    // At 40 high the blocks still get full preferred heights and run past the bottom.
    QCOMPARE(blocks[2]->geometry(), QRect(2, 27, 46, 40));
}

void VerticalFlowLayoutTest::widgetMarginsActAsInsetsToo()
{
    // Margins moved from the layout to the widget give the same hint and placement.
    layout->setContentsMargins(0, 0, 0, 0);
    container->setContentsMargins(2, 2, 2, 2);
    QCOMPARE(container->sizeHint(), QSize(74, 109));
    container->resize(100, 109);
    container->show();
    QVERIFY(QTest::qWaitForWindowExposed(container));
    QTRY_COMPARE(blocks[1]->geometry(), QRect(2, 27, 96, 30));
}

void VerticalFlowLayoutTest::childrenBelowTheBottomArePlacedUnshrunk()
{
    layOut(QSize(30, 50));
    // Width 30 is less than two of the blocks' minimum widths, yet each gets 26; heights stay 30
    // and 40 though the area ends at y = 50.
    QCOMPARE(blocks[1]->geometry(), QRect(2, 27, 26, 30));
    QCOMPARE(blocks[2]->geometry(), QRect(2, 62, 26, 40));
}

void VerticalFlowLayoutTest::gapRules()
{
    QCOMPARE(VerticalFlowLayout().getVgap(), 0);
    QCOMPARE(VerticalFlowLayout(7).getVgap(), 7);
    VerticalFlowLayout negative(-4);
    QCOMPARE(negative.getVgap(), 0);
    // A layout made without a parent widget has zero contents margins.
    QCOMPARE(negative.contentsMargins(), QMargins());

    // A negative gap set later is used: the children overlap.
    layout->setVgap(-3);
    QCOMPARE(layout->getVgap(), -3);
    // setVgap also sets the QLayout spacing.
    QCOMPARE(layout->spacing(), -3);
    // Three gaps of -3 take 9 from 94, giving 85; blocks start at 2 + 20 - 3 = 19 and 19 + 30 - 3
    // = 46.
    QCOMPARE(layout->sizeHint(), QSize(74, 2 + 90 + 2 - 9));
    layOut(QSize(100, 85));
    QCOMPARE(blocks[1]->geometry(), QRect(2, 19, 96, 30));
    QCOMPARE(blocks[2]->geometry(), QRect(2, 46, 96, 40));

    layout->setVgap(0);
    layOut(QSize(100, 94));
    // With no gap: 2 + 20 = 22, then 22 + 30 = 52.
    QCOMPARE(blocks[2]->geometry(), QRect(2, 52, 96, 40));
}

void VerticalFlowLayoutTest::emptyContainerIsItsInsets()
{
    QWidget empty;
    auto *emptyLayout = new VerticalFlowLayout(5, &empty);
    emptyLayout->setContentsMargins(3, 4, 5, 6);
    // Margins 3 + 5 across and 4 + 6 down; with no children there are no gaps either.
    QCOMPARE(emptyLayout->sizeHint(), QSize(8, 10));
    QCOMPARE(emptyLayout->minimumSize(), QSize(8, 10));
}

QTEST_MAIN(VerticalFlowLayoutTest)
#include "verticalflowlayout_test.moc"
