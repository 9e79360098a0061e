/*
 * Keeps a list of lower-cased extensions ordered by a small string hash, and matches file names
 * against it. From that list and an optional description it builds a cached label. installOn()
 * puts the filter into a widget-based QFileDialog through a FileExtensionProxyModel, and
 * removeFrom() takes the proxy out again. Each setter clears the cached label, so getDescription()
 * rebuilds it on its next call.
 */
#include "ui/widgets/fileextensionfilter.h"

#include "ui/widgets/fileextensionproxymodel.h"

#include <QComboBox>
#include <QFileDialog>

namespace {

constexpr int bucketCount = 11;

int bucketOf(const QString &extension)
{
    quint32 hash = 0;
    for (const QChar c : extension)
        hash = 31 * hash + c.unicode();
    // Masking the sign bit keeps the remainder in the range 0 to 10.
    return int((hash & 0x7fffffffu) % bucketCount);
}

QComboBox *fileTypeCombo(QFileDialog *dialog)
{
    // The widget dialog's file-type combo is found by its object name; without it, the lookup
    // yields null.
    return dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
}

} // namespace

FileExtensionFilter::FileExtensionFilter(const QString &extension, const QString &description)
{
    if (!extension.isNull())
        addExtension(extension);
    if (!description.isNull())
        setDescription(description);
}

FileExtensionFilter::FileExtensionFilter(const QStringList &extensions, const QString &description)
{
    for (const QString &extension : extensions)
        addExtension(extension);
    if (!description.isNull())
        setDescription(description);
}

QString FileExtensionFilter::getDescription() const
{
    if (!fullDescription.isNull())
        return fullDescription;
    // For example, jpg and png with the description "Images" give "Images (.jpg, png)"; with no
    // extensions and no description the text is "()".
    if (description.isNull() || useExtensionsInDescription) {
        QString text = description.isNull() ? QStringLiteral("(") : description + u" (";
        for (qsizetype i = 0; i < filters.size(); ++i)
            text += (i == 0 ? u"." : u", ") + filters.at(i);
        text += u')';
        fullDescription = text;
    } else {
        fullDescription = description;
    }
    return fullDescription;
}

bool FileExtensionFilter::accept(const QFileInfo &file) const
{
    if (file.filePath().isEmpty())
        return false;
    if (file.isDir())
        return true;
    const QString extension = getExtension(file);
    return !extension.isNull() && filters.contains(extension);
}

void FileExtensionFilter::setExtensionListInDescription(bool useExtensions)
{
    useExtensionsInDescription = useExtensions;
    fullDescription = QString();
}

void FileExtensionFilter::setDescription(const QString &text)
{
    description = text;
    fullDescription = QString();
}

QString FileExtensionFilter::getExtension(const QFileInfo &file)
{
    const QString name = file.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // A dot at index 0 or at the end gives no extension: ".profile" and "notes." yield null, while
    // "photo.JPG" gives "jpg" and "a.tar.gz" gives "gz".
    if (dot > 0 && dot < name.size() - 1)
        return name.mid(dot + 1).toLower();
    return QString();
}

void FileExtensionFilter::addExtension(const QString &extension)
{
    const QString key = extension.toLower();
    // The cache is cleared before the duplicate check, so it is cleared even when nothing is
    // added.
    fullDescription = QString();
    if (filters.contains(key))
        return;
    // Newest first within a bucket, buckets from the last to the first.
    const int bucket = bucketOf(key);
    qsizetype position = 0;
    // The scan stops at the first entry whose bucket is not higher, so a new key goes before older
    // keys of its own bucket. Example: png hashes to bucket 1 and jpg to bucket 6, so adding png
    // and then jpg gives [jpg, png].
    while (position < filters.size() && bucketOf(filters.at(position)) > bucket)
        ++position;
    filters.insert(position, key);
}

void FileExtensionFilter::installOn(QFileDialog *dialog) const
{
    // One proxy per dialog: replacing a proxy by another makes the dialog map its root
    // index through the wrong model.
    if (auto *proxy = qobject_cast<FileExtensionProxyModel *>(dialog->proxyModel()))
        proxy->setFilter(*this);
    else
        dialog->setProxyModel(new FileExtensionProxyModel(*this, dialog));
    // A plain pattern lets every file through to the proxy; the visible text is ours.
    dialog->setNameFilter(QStringLiteral("*"));
    // The single "*" pattern is item 0 of the list, and its text is replaced with our description.
    if (QComboBox *combo = fileTypeCombo(dialog))
        combo->setItemText(0, getDescription());
}

void FileExtensionFilter::removeFrom(QFileDialog *dialog)
{
    QAbstractProxyModel *previous = dialog->proxyModel();
    if (!qobject_cast<FileExtensionProxyModel *>(previous))
        return;
    // The dialog is detached from the proxy before the proxy is deleted.
    dialog->setProxyModel(nullptr);
    delete previous;
    dialog->setNameFilter(QString());
}
