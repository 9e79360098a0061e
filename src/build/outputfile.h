#pragma once

#include <QByteArray>
#include <QString>

// Every file the program writes goes through here. A file is written to a temporary
// name beside its target, every write and the final flush are checked, the data is
// synced to the disk and only then renamed over the target: on any error the older
// file stays whole and the temporary file is removed. Files that the same run deletes
// again are written more simply (writeTemporary).
namespace OutputFile {

// Replaces the file at path by data. On failure returns false and sets error to a
// message naming the path and the operating system's reason ("Cannot write
// /p/demo.brp: No space left on device").
bool write(const QString &path, const QByteArray &data, QString *error = nullptr);

// Writes data as a new file at path, for files that the same run deletes again (the slide
// copies): straight under its name and without a sync to the disk, which only a file
// meant to outlast a crash needs. Every write and the close are checked; on any error the
// partly written file is removed, so no file is ever left short as if it were complete.
// Refuses to replace a file that is already there. On failure returns false and sets
// error as write does.
bool writeTemporary(const QString &path, const QByteArray &data, QString *error = nullptr);

// Replaces the file at path by a byte-for-byte copy of the regular file source, read and
// written in pieces so that a large file never sits in memory whole. Fails, without
// opening it, on a source that is not a regular file.
bool copy(const QString &source, const QString &path, QString *error = nullptr);

} // namespace OutputFile
