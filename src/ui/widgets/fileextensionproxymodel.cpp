/*
 * Filters and sorts the rows of a QFileSystemModel. Rows are kept or dropped by a copy of a
 * FileExtensionFilter. Folders are ordered before files, and within that split rows are ordered by
 * the sorted column. Any other source model is left unfiltered and sorted by the base class.
 */
#include "ui/widgets/fileextensionproxymodel.h"

#include <QFileSystemModel>

FileExtensionProxyModel::FileExtensionProxyModel(const FileExtensionFilter &filter, QObject *parent)
    : QSortFilterProxyModel(parent), extensionFilter(filter)
{
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

void FileExtensionProxyModel::setFilter(const FileExtensionFilter &filter)
{
    extensionFilter = filter;
    // invalidate() runs filtering and sorting again under the new copy.
    invalidate();
}

bool FileExtensionProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (!files)
        return true;
    const QModelIndex index = files->index(sourceRow, 0, sourceParent);
    // Folders are accepted before the filter is asked.
    return files->isDir(index) || extensionFilter.accept(files->fileInfo(index));
}

bool FileExtensionProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (!files)
        return QSortFilterProxyModel::lessThan(left, right);
    const bool leftIsDir = files->isDir(left);
    // When exactly one side is a folder, that side sorts first, whatever the column.
    if (leftIsDir != files->isDir(right))
        return leftIsDir;
    // The columns are those of QFileSystemModel: 0 name, 1 size, 3 date modified; column 2 (type)
    // falls back to the base comparison.
    switch (left.column()) {
    case 0:
        return files->fileName(left).compare(files->fileName(right), Qt::CaseInsensitive) < 0;
    case 1:
        return files->size(left) < files->size(right);
    case 3:
        return files->lastModified(left) < files->lastModified(right);
    default:
        return QSortFilterProxyModel::lessThan(left, right);
    }
}
