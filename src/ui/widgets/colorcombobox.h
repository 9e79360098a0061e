#pragma once

#include "ui/widgets/plaincombobox.h"

#include <QColor>

class ColorComboRenderer1;

// A combo box of 64 fixed colours shown as swatches, black selected at first. Its items hold
// their QColor as item data; the drop-down list shows eight rows.
class ColorComboBox : public PlainComboBox
{
    Q_OBJECT

public:
    explicit ColorComboBox(QWidget *parent = nullptr);

    // Selects the palette's item of that colour; a colour outside the palette changes nothing.
    void setSelectedColor(const QColor &color);
    // The selected colour; invalid when nothing is selected.
    QColor selectedColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ColorComboRenderer1 *renderer;
};
