#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

// Drops the box's list down and counts the rows that the list shows from top to bottom; -1
// when no list appeared. The box must be on screen.
inline int rowsShownWhole(QComboBox *box)
{
    box->showPopup();
    QAbstractItemView *list = box->view();
    if (!QTest::qWaitFor([list] { return list->window()->isVisible(); }))
        return -1;
    int rows = 0;
    const int height = list->viewport()->height();
    for (int row = 0; row < box->count(); ++row) {
        const QModelIndex index =
            box->model()->index(row, box->modelColumn(), box->rootModelIndex());
        const QRect cell = list->visualRect(index); // a long name may be wider than the list
        if (cell.top() >= 0 && cell.bottom() < height)
            ++rows;
    }
    box->hidePopup();
    return rows;
}
