#pragma once

#include <QString>

// The project's folder: the projects folder as held (never made absolute), the
// platform's separator and the project name.
namespace ProjectFolder {

QString path(const QString &projectsFolder, const QString &projectName);

// Creates the project's folder, one level deep, when the projects folder is an existing
// directory and the project's folder is missing. Returns whether the project's folder
// exists as a directory afterwards; when not, reason (if given) says why in words for
// the user.
bool ensure(const QString &projectsFolder, const QString &projectName, QString *reason = nullptr);

} // namespace ProjectFolder
