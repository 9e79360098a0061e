#pragma once

#include "ui/widgets/fileextensionfilter.h"

#include <QSortFilterProxyModel>

// Applies a FileExtensionFilter to the file system model of a QFileDialog. Folders always
// pass (the parents of the shown folder included) and sort before files; names sort without
// regard to case.
class FileExtensionProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit FileExtensionProxyModel(const FileExtensionFilter &filter, QObject *parent = nullptr);

    const FileExtensionFilter &filter() const { return extensionFilter; }
    void setFilter(const FileExtensionFilter &filter);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    FileExtensionFilter extensionFilter;
};
