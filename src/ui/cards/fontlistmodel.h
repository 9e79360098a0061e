#pragma once

#include <QAbstractListModel>
#include <QStringList>

// The font list as a read-only list model, so that every slide card's font combo shows the
// one list instead of a copy of its own: an opened project of hundreds of slides would
// otherwise hold its cards times its fonts in items. No combo can add, remove or rename an
// item of it.
class FontListModel final : public QAbstractListModel
{
public:
    explicit FontListModel(const QStringList &names, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    const QStringList names;
};
