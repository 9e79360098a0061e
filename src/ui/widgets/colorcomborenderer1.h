#pragma once

#include <QAbstractItemDelegate>
#include <QColor>

class ColorComboBox;

// Draws the cells of a ColorComboBox as colour swatches: the cell filled with its colour,
// framed by white margins (2 pixels at the top and bottom, 10 at the sides) and a black
// 1-pixel line inside them. Selection and focus change nothing. A cell whose value is no
// colour is drawn in the colour drawn before it.
class ColorComboRenderer1 : public QAbstractItemDelegate
{
    Q_OBJECT

public:
    explicit ColorComboRenderer1(ColorComboBox *box);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    // The margins, the line and a 5-pixel gap on every side around an empty swatch.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    mutable QColor m_c = Qt::black;
};
