#pragma once

#include <QByteArray>
#include <QString>

// Every file the program writes goes through here. A file is written to a temporary
// name beside its target, every write and the final flush are checked, the data is
// synced to the disk and only then renamed over the target: on any error the older
// file stays whole and the temporary file is removed.
namespace OutputFile {

// Replaces the file at path by data. On failure returns false and sets error to a
// message naming the path and the operating system's reason ("Cannot write
// /p/demo.brp: No space left on device").
bool write(const QString &path, const QByteArray &data, QString *error = nullptr);

// Replaces the file at path by a byte-for-byte copy of the regular file source, read and
// written in pieces so that a large file never sits in memory whole. Fails, without
// opening it, on a source that is not a regular file.
bool copy(const QString &source, const QString &path, QString *error = nullptr);

} // namespace OutputFile
