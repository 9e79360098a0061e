#pragma once

#include <QByteArray>
#include <QString>

// Writes every output file whole: opened, written in one piece and closed.
namespace OutputFile {

// Replaces the file at path by data. On failure returns false and sets error to a
// message naming the path and the reason.
bool write(const QString &path, const QByteArray &data, QString *error = nullptr);

} // namespace OutputFile
