/*
 * Loads a whole input file into memory. It first uses std::filesystem to check that the path leads
 * to a regular file, then checks the size both before and after reading, reading at most limit
 * plus one byte. Every failure throws a CompileError made of failurePrefix and a short reason, so
 * the caller never receives a partial result.
 */
#include "filereader.h"

#include "compileerror.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <filesystem>
#include <system_error>

namespace FileReader {

QByteArray read(const QString &path, qint64 limit, const QString &failurePrefix)
{
    const auto fail = [&](const QString &reason) { throw CompileError(failurePrefix + reason); };
    namespace fs = std::filesystem;
    std::error_code code;
    // fs::status follows symbolic links, so a link to a regular file passes as a regular file; the
    // switch below sorts the other kinds into readable reasons.
    const fs::file_status status = fs::status(QFileInfo(path).filesystemFilePath(), code);
    if (code)
        fail(QString::fromStdString(code.message()));
    switch (status.type()) {
    case fs::file_type::regular:
        break;
    case fs::file_type::not_found:
        fail(u"No such file or directory"_qs);
        break;
    case fs::file_type::directory:
        fail(u"it is a folder"_qs);
        break;
    case fs::file_type::fifo:
        fail(u"it is a named pipe, not a file"_qs);
        break;
    case fs::file_type::character:
    case fs::file_type::block:
        fail(u"it is a device, not a file"_qs);
        break;
    default:
        fail(u"it is not a regular file"_qs);
        break;
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(file.errorString());
    const auto tooLarge = [&] {
        // The limit is shown in whole megabytes by integer division: a limit of 1 << 30 reads
        // "larger than 1024 MB", and 64 << 20 reads "larger than 64 MB".
        fail(u"it is larger than "_qs + QString::number(limit / (1024 * 1024)) + u" MB"_qs);
    };
    if (file.size() > limit)
        tooLarge();
    // One byte more than allowed tells a file that grew since its size was read.
    QByteArray bytes = file.read(std::min(file.size(), limit) + 1);
    if (file.error() != QFileDevice::NoError)
        fail(file.errorString());
    // Only a file that grew after the size check can reach limit plus one bytes here; it is
    // refused with the same message as one that was too large from the start.
    if (bytes.size() > limit)
        tooLarge();
    return bytes;
}

} // namespace FileReader
