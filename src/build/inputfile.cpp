/*
 * Checks that a path names an existing, readable regular file, and otherwise gives a reason a user
 * can read. The path is first made a std::filesystem path, then its status is checked, and last
 * its readability.
 */
#include "build/inputfile.h"

#include "build/filesystempath.h"

#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace InputFile {

bool isReadableRegularFile(const QString &path, QString *reason)
{
    const auto refuse = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (path.isEmpty())
        return refuse(QStringLiteral("no file is named"));
    namespace fs = std::filesystem;
    const std::optional<fs::path> native = FileSystemPath::of(path);
    if (!native)
        return refuse(FileSystemPath::unencodableReason());
    std::error_code code;
    // The error_code overload keeps status from throwing. A missing file is not an error here but
    // comes back as the not_found type.
    const fs::file_status status = fs::status(*native, code);
    if (code)
        return refuse(QString::fromStdString(code.message()));
    switch (status.type()) {
    case fs::file_type::regular:
        break;
    case fs::file_type::not_found:
        return refuse(QString::fromStdString(
            std::make_error_code(std::errc::no_such_file_or_directory).message()));
    case fs::file_type::directory:
        return refuse(QStringLiteral("it is a folder, not a file"));
    case fs::file_type::fifo:
        return refuse(QStringLiteral("it is a named pipe, not a file"));
    case fs::file_type::character:
    case fs::file_type::block:
        return refuse(QStringLiteral("it is a device, not a file"));
    case fs::file_type::socket:
        return refuse(QStringLiteral("it is a socket, not a file"));
    default:
        return refuse(QStringLiteral("it is not a regular file"));
    }
    // Readability is asked of Qt only once the type is known, so a folder or pipe gets its own
    // reason rather than a permission one.
    if (!QFileInfo(path).isReadable())
        return refuse(
            QString::fromStdString(std::make_error_code(std::errc::permission_denied).message()));
    return true;
}

} // namespace InputFile
