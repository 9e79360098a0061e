/*
 * A flat, fixed list: only top-level rows exist, and their number never changes after
 * construction.
 */
#include "ui/cards/fontlistmodel.h"

FontListModel::FontListModel(const QStringList &names, QObject *parent)
    : QAbstractListModel(parent), names(names)
{}

int FontListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(names.size());
}

QVariant FontListModel::data(const QModelIndex &index, int role) const
{
    // Gives an empty variant for an index of another model, out of range or with a parent, and for
    // any role but display and edit.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return names.at(index.row());
}
