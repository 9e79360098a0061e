#pragma once

#include <QFileInfo>
#include <QString>
#include <QStringList>

class QFileDialog;

// A file-chooser filter that admits folders and every file whose extension (compared without
// case) is in its set, and describes itself as "<description> (.first, second, ...)".
//
// The extension set enumerates its members in an order of its own: the extensions lie in
// eleven buckets chosen by a 31-based string hash, read from the last bucket to the first and,
// within a bucket, newest first. The description text shows that order.
class FileExtensionFilter
{
public:
    FileExtensionFilter() = default;
    // A null description means none.
    explicit FileExtensionFilter(const QString &extension, const QString &description = QString());
    explicit FileExtensionFilter(const QStringList &extensions,
                                 const QString &description = QString());

    // The text shown in the chooser's list of file types.
    QString getDescription() const;
    // Whether the chooser lists the file. A QFileInfo without a path stands for no file.
    bool accept(const QFileInfo &file) const;

    void setExtensionListInDescription(bool useExtensions);
    void setDescription(const QString &text);
    bool isExtensionListInDescription() const { return useExtensionsInDescription; }
    // The lower-cased text after the last dot of the file's name, or a null string when the
    // name has no dot, or its only usable dot is its first or last character.
    static QString getExtension(const QFileInfo &file);
    void addExtension(const QString &extension);

    // The extensions in the set's enumeration order.
    QStringList extensions() const { return filters; }

    // Makes this the dialog's current filter: the dialog's files pass through a proxy model
    // that applies accept(), and its file-type list shows getDescription() exactly (Qt would
    // read the parenthesised part of a name filter as patterns). The dialog must not use a
    // native dialog. Install the filter after the dialog's file mode has been set.
    void installOn(QFileDialog *dialog) const;
    // Takes an installed filter off the dialog again: every file is listed.
    static void removeFrom(QFileDialog *dialog);

private:
    QStringList filters;
    QString description;
    mutable QString fullDescription;
    bool useExtensionsInDescription = true;
};
