/*
 * Forms the project's folder path by joining strings, and creates that one folder inside a
 * projects folder that already exists. When the folder cannot be made, the reason is given in
 * words for the user.
 */
#include "build/projectfolder.h"

#include "build/filesystempath.h"

#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace ProjectFolder {

QString path(const QString &projectsFolder, const QString &projectName)
{
    return projectsFolder + QDir::separator() + projectName;
}

bool ensure(const QString &projectsFolder, const QString &projectName, QString *reason)
{
    const QString folder = path(projectsFolder, projectName);
    // Stores the reason only when the caller gave somewhere to put it, and always yields false, so
    // each refusing branch is one return.
    const auto refuse = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    // Checked first: Qt would look up another name in its place.
    const std::optional<std::filesystem::path> native = FileSystemPath::of(folder);
    if (!native)
        return refuse(FileSystemPath::unencodableReason());
    if (QFileInfo(folder).isDir())
        return true;
    // Only the last level is made: std::filesystem::create_directory never creates a missing
    // projects folder.
    if (!QFileInfo(projectsFolder).isDir())
        return refuse(QStringLiteral("the projects folder %1 does not exist").arg(projectsFolder));
    // Something exists under the name but is not a directory.
    if (QFileInfo::exists(folder))
        return refuse(QStringLiteral("%1 is a file, not a folder").arg(folder));
    std::error_code code;
    std::filesystem::create_directory(*native, code);
    if (code)
        return refuse(QString::fromStdString(code.message()));
    // Success is reported only when a directory really stands at the path after the call.
    return QFileInfo(folder).isDir() || refuse(QStringLiteral("it cannot be created"));
}

} // namespace ProjectFolder
