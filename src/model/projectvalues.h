#pragma once

#include <QString>
#include <optional>

struct ProjectSnapshot;

// Whether every value of a snapshot can be written into the files a save and a build write.
// XML 1.0 allows no NUL, no other control character but tab, line feed and carriage return,
// no unpaired surrogate and neither U+FFFE nor U+FFFF; written without such a character, a
// folder or file name would name another (legal on Linux) that does not exist.
namespace ProjectValues {

// Why the snapshot cannot be saved or built, in words for the user; none when it can. First
// the project name (ProjectName::problem), then every other value: one that holds such a
// character is named with the character's code and the value around it, each such
// character shown as its code.
std::optional<QString> problem(const ProjectSnapshot &snapshot);

} // namespace ProjectValues
