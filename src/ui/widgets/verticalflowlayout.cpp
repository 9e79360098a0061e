/*
 * Implements the vertical stacking layout. addItem and takeAt keep the item list and invalidate
 * the layout so that the next pass recomputes it. sizeHint and minimumSize both go through
 * layoutSize, and setGeometry places the visible items in list order.
 */
#include "ui/widgets/verticalflowlayout.h"

VerticalFlowLayout::VerticalFlowLayout(int vgap, QWidget *parent)
    : QLayout(parent), vgap(qMax(vgap, 0))
{
    setContentsMargins(0, 0, 0, 0);
}

VerticalFlowLayout::~VerticalFlowLayout()
{
    // takeAt(0) returns null once the list is empty, which ends the loop; the layout owns its
    // items and deletes each one here.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void VerticalFlowLayout::setVgap(int gap)
{
    vgap = gap;
    // Unlike the constructor, setVgap keeps a negative gap; invalidate makes the parent recompute
    // sizes with the new gap.
    invalidate();
}

void VerticalFlowLayout::addItem(QLayoutItem *item)
{
    items.append(item);
    invalidate();
}

QLayoutItem *VerticalFlowLayout::takeAt(int index)
{
    if (index < 0 || index >= items.size())
        return nullptr;
    QLayoutItem *item = items.takeAt(index);
    invalidate();
    return item;
}

QSize VerticalFlowLayout::sizeHint() const
{
    return layoutSize(false);
}

QSize VerticalFlowLayout::minimumSize() const
{
    return layoutSize(true);
}

QSize VerticalFlowLayout::layoutSize(bool minimum) const
{
    int width = 0;
    int height = 0;
    for (const QLayoutItem *item : items) {
        if (item->isEmpty())
            continue;
        const QSize size = minimum ? item->minimumSize() : item->sizeHint();
        width = qMax(width, size.width());
        height += size.height();
    }
    const QMargins margins = contentsMargins();
    return QSize(margins.left() + width + margins.right(),
                 margins.top() + height + margins.bottom() + vgap * int(items.size()));
}

void VerticalFlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QMargins margins = contentsMargins();
    const int left = rect.left() + margins.left();
    const int innerWidth = rect.width() - margins.left() - margins.right();
    int y = rect.top() + margins.top();
    for (QLayoutItem *item : std::as_const(items)) {
        if (item->isEmpty())
            continue;
        // Heights always come from the size hint, even when rect is smaller than the minimum size
        // reports.
        const int height = item->sizeHint().height();
        item->setGeometry(QRect(left, y, innerWidth, height));
        y += height + vgap;
    }
}
