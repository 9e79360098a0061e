/*
 * Builds the 64-colour palette by storing each colour as item data under Qt::UserRole with an
 * empty text, so that it can be read back as a QColor. It hands the drawing of both the list cells
 * and the closed box's display area to the swatch delegate. Choosing and reading a colour both go
 * through that item data.
 */
#include "ui/widgets/colorcombobox.h"

#include "ui/widgets/colorcomborenderer1.h"

#include <QStyleOptionViewItem>
#include <QStylePainter>

ColorComboBox::ColorComboBox(QWidget *parent)
    : PlainComboBox(parent), renderer(new ColorComboRenderer1(this))
{
    // Red outermost, blue innermost: item k is (level[k / 16], level[k / 4 % 4], level[k % 4]).
    constexpr int levels[] = {0, 128, 192, 255};
    for (const int red : levels) {
        for (const int green : levels) {
            for (const int blue : levels)
                addItem(QString(), QColor(red, green, blue));
        }
    }
    setEditable(false);
    setItemDelegate(renderer);
    setCurrentIndex(0);
}

void ColorComboBox::setSelectedColor(const QColor &color)
{
    if (!color.isValid())
        return;
    for (int i = 0; i < count(); ++i) {
        // The comparison uses rgba, so alpha has to match as well; the first matching item is
        // selected.
        if (itemData(i).value<QColor>().rgba() == color.rgba()) {
            setCurrentIndex(i);
            return;
        }
    }
}

QColor ColorComboBox::selectedColor() const
{
    // With no current item, currentData() holds no value and the conversion gives an invalid
    // QColor.
    return currentData().value<QColor>();
}

// The display area shows the selected colour as the list does.
void ColorComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Text and icon are cleared so the style draws only the frame and the arrow; the swatch is
    // painted into the edit field afterwards.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);

    QStyleOptionViewItem cell;
    cell.initFrom(this);
    cell.rect =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    renderer->paint(&painter, cell,
                    model()->index(currentIndex(), modelColumn(), rootModelIndex()));
}
