#include "ui/widgets/plaincombobox.h"

#include "ui/widgets/mycomboboxui.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QPointer>
#include <QScreen>
#include <QStyle>

namespace {

// The one look of every plain box.
MyComboBoxUI *sharedLook()
{
    static QPointer<MyComboBoxUI> look;
    if (!look)
        look = new MyComboBoxUI(QCoreApplication::instance());
    return look;
}

} // namespace

PlainComboBox::PlainComboBox(QWidget *parent) : QComboBox(parent)
{
    setMaxVisibleItems(defaultVisibleRows);
}

PlainComboBox::PlainComboBox(const QStringList &items, QWidget *parent) : PlainComboBox(parent)
{
    addItems(items);
}

void PlainComboBox::takeListLook()
{
    if (qobject_cast<MyComboBoxUI *>(style()))
        return;
    setStyle(sharedLook());
    // A list made before the look (a click makes it before the list drops down) took the
    // menu's settings; the one that the new look does not undo is the scroll bar, which a
    // list of more rows than it shows needs.
    view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

QSize PlainComboBox::sizeHint() const
{
    return minimumSize() == maximumSize() ? maximumSize() : QComboBox::sizeHint();
}

QSize PlainComboBox::minimumSizeHint() const
{
    return minimumSize() == maximumSize() ? maximumSize() : QComboBox::minimumSizeHint();
}

void PlainComboBox::showPopup()
{
    takeListLook();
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
