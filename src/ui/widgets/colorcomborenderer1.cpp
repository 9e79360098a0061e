/*
 * Paints each combo cell as a swatch. The cell is filled with the item's colour, its margins are
 * painted over in white, and the inner area gets a black outline.
 */
#include "ui/widgets/colorcomborenderer1.h"

#include "ui/widgets/colorcombobox.h"

#include <QPainter>

namespace {

constexpr int sideMargin = 10;
constexpr int endMargin = 2;
constexpr int gap = 5;

} // namespace

ColorComboRenderer1::ColorComboRenderer1(ColorComboBox *box) : QAbstractItemDelegate(box) {}

void ColorComboRenderer1::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    const QVariant value = index.data(Qt::UserRole);
    // Only a QColor value updates m_c, which is mutable because paint() is const.
    if (value.metaType().id() == QMetaType::QColor)
        m_c = value.value<QColor>();

    const QRect cell = option.rect;
    painter->save();
    painter->fillRect(cell, m_c);
    // For a 100 by 20 cell at the origin, the inner area spans x 10 to 89 and y 2 to 17; the white
    // bands then cover rows 0, 1, 18 and 19 and columns 0 to 9 and 90 to 99.
    const QRect line = cell.adjusted(sideMargin, endMargin, -sideMargin, -endMargin);
    painter->fillRect(QRect(cell.left(), cell.top(), cell.width(), endMargin), Qt::white);
    painter->fillRect(QRect(cell.left(), line.bottom() + 1, cell.width(), endMargin), Qt::white);
    painter->fillRect(QRect(cell.left(), cell.top(), sideMargin, cell.height()), Qt::white);
    painter->fillRect(QRect(line.right() + 1, cell.top(), sideMargin, cell.height()), Qt::white);
    // A cell narrower than 21 or lower than 5 pixels has no inner area and gets no outline.
    if (line.isValid()) {
        painter->setPen(QPen(Qt::black, 1));
        painter->setBrush(Qt::NoBrush);
        // A 1-pixel outline of a QRect reaches one pixel past its right and bottom, so the
        // rectangle is shrunk to keep the outline inside the inner area.
        painter->drawRect(line.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

QSize ColorComboRenderer1::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // This comes to 32 by 16 pixels.
    return QSize(2 * (sideMargin + 1 + gap), 2 * (endMargin + 1 + gap));
}
