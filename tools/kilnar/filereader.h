#pragma once

#include <QByteArray>
#include <QString>

// Reads whole input files for kilnar. Before opening a file it checks that it is a regular
// file no larger than the limit: a named pipe would block the run forever and a device
// such as /dev/zero would be read until memory runs out.
namespace FileReader {

// Throws CompileError: failurePrefix followed by the reason.
QByteArray read(const QString &path, qint64 limit, const QString &failurePrefix);

} // namespace FileReader
