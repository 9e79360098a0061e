#pragma once

#include <QString>
#include <optional>

struct ProjectElement;

// Whether a project name can name the project's folder and its files: it must be one plain
// file-name element inside the projects folder, so that nothing is ever written outside the
// project's folder.
namespace ProjectName {

// The longest file name made from the project name decides the longest name: the compiler
// writes "<name>.swf" through a temporary "<name>.swf.kilnar-XXXXXX" beside it (a replaced
// "<name>.html" goes through "<name>.html.XXXXXX", which is shorter).
inline constexpr const char *longestSuffix = ".swf.kilnar-XXXXXX";

// Why the name cannot be used, in words for the user; none when it can. Refused: the
// empty name, "." and "..", a "/" or "\" (or another character the platform forbids in a
// file name), a control character, a character the file system's encoding cannot hold,
// and a name that with longestSuffix added is longer than the projects folder's file
// system allows (255 bytes when that folder cannot tell).
std::optional<QString> problem(const QString &name, const QString &projectsFolder);

// The same for the name a project file holds (its "name" elements, checked against its
// "projectdir"); none when the file holds no name.
std::optional<QString> problemInFile(const ProjectElement &root);

} // namespace ProjectName
