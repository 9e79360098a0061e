#include "build/projectfolder.h"

#include <QDir>
#include <QFileInfo>

namespace ProjectFolder {

QString path(const QString &projectsFolder, const QString &projectName)
{
    return projectsFolder + QDir::separator() + projectName;
}

bool ensure(const QString &projectsFolder, const QString &projectName)
{
    const QString folder = path(projectsFolder, projectName);
    if (QFileInfo(projectsFolder).isDir() && !QFileInfo::exists(folder))
        QDir().mkdir(folder);
    return QFileInfo(folder).isDir();
}

} // namespace ProjectFolder
