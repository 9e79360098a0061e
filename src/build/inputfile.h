#pragma once

#include <QString>

// Checks a file the build is about to read, before it is opened: a named pipe would block
// the reader forever and a device (/dev/zero) would be read without end.
namespace InputFile {

// True when path names a readable regular file (or a link to one). Otherwise false, and
// reason (if given) says why in words for the user: "No such file or directory", "it is
// a folder", "it is a named pipe, not a file", "Permission denied".
bool isReadableRegularFile(const QString &path, QString *reason = nullptr);

} // namespace InputFile
