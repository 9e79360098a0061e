#include "ui/widgets/mycombobox.h"

#include "ui/widgets/mycomboboxui.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLayout>
#include <QScreen>

MyComboBox::MyComboBox(const QStringList &items, QWidget *parent) : PlainComboBox(items, parent)
{
    setStyle(new MyComboBoxUI(this));
}

MyComboBox::MyComboBox(QAbstractItemModel *model, QWidget *parent) : PlainComboBox(parent)
{
    setModel(model);
    setStyle(new MyComboBoxUI(this));
}

QSize MyComboBox::getPopupSize()
{
    if (popupWidth <= 0)
        popupWidth = width();
    return QSize(popupWidth, height());
}

// The preferred heights of the first rows that the list shows at once, or 100 for an
// empty list.
int MyComboBox::listHeight() const
{
    const int rows = qMin(count(), maxVisibleItems());
    int sum = 0;
    for (int row = 0; row < rows; ++row)
        sum += view()->sizeHintForRow(row);
    return sum > 0 ? sum : 100;
}

void MyComboBox::showPopup()
{
    const QSize listSize(getPopupSize().width(), listHeight());
    QAbstractItemView *list = view();
    QWidget *popup = list->window();
    if (count() > 0) {
        // A roll-down animation would show the base's geometry; ours follows at once.
        const bool animate = QApplication::isEffectEnabled(Qt::UI_AnimateCombo);
        QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
        QComboBox::showPopup();
        QApplication::setEffectEnabled(Qt::UI_AnimateCombo, animate);
    } else {
        // The base shows nothing for an empty box; its list area is still dropped down.
        popup->show();
        popup->raise();
        list->setFocus();
    }

    // Keep the frame the base popup puts around the list; the list area gets our size.
    const QRect listGeometry = list->geometry();
    const QMargins frame(listGeometry.left(), listGeometry.top(),
                         popup->width() - listGeometry.right() - 1,
                         popup->height() - listGeometry.bottom() - 1);
    QRect bounds(mapToGlobal(QPoint(0, height())), listSize.grownBy(frame));

    // Below the box when it fits, else above it when there is more room there; never past
    // the screen's right edge.
    if (const QScreen *screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        const int boxTop = mapToGlobal(QPoint(0, 0)).y();
        if (bounds.bottom() > available.bottom() &&
            boxTop - available.top() > available.bottom() - bounds.top())
            bounds.moveBottom(boxTop - 1);
        if (bounds.right() > available.right())
            bounds.moveRight(available.right());
        if (bounds.left() < available.left())
            bounds.moveLeft(available.left());
    }
    popup->setGeometry(bounds);
    if (QLayout *layout = popup->layout())
        layout->activate();
    else
        list->setGeometry(QRect(QPoint(frame.left(), frame.top()), listSize));

    // The list's selection follows the box.
    if (currentIndex() < 0) {
        list->selectionModel()->clearSelection();
    } else {
        const QModelIndex current = model()->index(currentIndex(), modelColumn(), rootModelIndex());
        list->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
        list->scrollTo(current);
    }
}
