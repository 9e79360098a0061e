#include "ui/widgets/plaincombobox.h"

#include "ui/widgets/mycomboboxui.h"

PlainComboBox::PlainComboBox(QWidget *parent) : QComboBox(parent)
{
    // Fusion alone would open a list of any length as a menu over the box.
    setStyle(new MyComboBoxUI(this));
    setMaxVisibleItems(defaultVisibleRows);
}

PlainComboBox::PlainComboBox(const QStringList &items, QWidget *parent) : PlainComboBox(parent)
{
    addItems(items);
}
