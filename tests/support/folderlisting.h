#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <dirent.h>
#include <sys/stat.h>

// The files below a folder, depth-first, each level in the order readdir returns it (the
// platform's own listing, unsorted), as paths relative to the folder. Linked folders are not
// entered. Written without Qt's directory classes so that it can check them.
inline QStringList readdirOrder(const QString &root, const QString &relative = QString())
{
    QStringList files;
    const QString folder = relative.isEmpty() ? root : root + u'/' + relative;
    DIR *listing = opendir(QFile::encodeName(folder).constData());
    if (listing == nullptr)
        return files;
    while (const dirent *entry = readdir(listing)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name == u"." || name == u"..")
            continue;
        const QString path = relative.isEmpty() ? name : relative + u'/' + name;
        struct stat info = {};
        if (lstat(QFile::encodeName(root + u'/' + path).constData(), &info) != 0)
            continue;
        if (S_ISDIR(info.st_mode))
            files += readdirOrder(root, path);
        else
            files.append(path);
    }
    closedir(listing);
    return files;
}
