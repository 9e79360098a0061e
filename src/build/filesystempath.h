#pragma once

#include <QString>
#include <filesystem>
#include <optional>

// Paths for the standard library's file-system functions, which throw where the path holds
// characters the file system's encoding cannot hold (an unpaired surrogate) rather than
// report them.
namespace FileSystemPath {

// The path as the file system names it; none when it holds such characters.
std::optional<std::filesystem::path> of(const QString &path);

// Why of() gives none, in words for the user.
QString unencodableReason();

} // namespace FileSystemPath
