#include "ui/widgets/plaincombobox.h"

#include "ui/widgets/mycomboboxui.h"

#include <QAbstractItemView>
#include <QScreen>
#include <QStyle>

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

void PlainComboBox::showPopup()
{
    // Names longer than the box (fonts, text effects) show whole, as far as the screen allows.
    QAbstractItemView *list = view();
    const int scrollBar = count() > maxVisibleItems()
                              ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list)
                              : 0;
    int needed = list->sizeHintForColumn(modelColumn()) + scrollBar + 2 * list->frameWidth();
    if (const QScreen *screen = this->screen())
        needed = qMin(needed, screen->availableGeometry().width());
    list->setMinimumWidth(needed);
    QComboBox::showPopup();
}
