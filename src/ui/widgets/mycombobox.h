#pragma once

#include "ui/widgets/plaincombobox.h"

#include <QSize>
#include <QStringList>

class QAbstractItemModel;

// A combo box whose drop-down list may be wider than the box. It extends the style's own
// combo popup (Fusion in the program): after the base has built and shown the popup, the
// list area is given the width of getPopupSize() and the summed height of its first
// maxVisibleItems() rows, just below the box at its left edge.
class MyComboBox : public PlainComboBox
{
    Q_OBJECT

public:
    explicit MyComboBox(const QStringList &items, QWidget *parent = nullptr);
    explicit MyComboBox(QAbstractItemModel *model, QWidget *parent = nullptr);

    // Any integer; 0 or less stands for the box's width at the next drop-down.
    void setPopupWidth(int width) { popupWidth = width; }
    // The drop-down size: (popupWidth, the box's height). A popupWidth of 0 or less is
    // replaced by the box's current width, which is kept from then on.
    QSize getPopupSize();

    void showPopup() override;

protected:
    int popupWidth = 0;

private:
    int listHeight() const;
};
