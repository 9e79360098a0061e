#include "platform/fontscanner.h"

#include "platform/console.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

namespace {

void scanFolder(FT_Library library, const QDir &root, const QString &folder,
                FontScanner::Result &result)
{
    // The folder's own listing order: the font list is never sorted.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        const QString path = entry.filePath();
        if (entry.isDir()) {
            if (!entry.isSymLink())
                scanFolder(library, root, path, result);
            continue;
        }
        FT_Face face = nullptr;
        if (FT_New_Face(library, QFile::encodeName(path).constData(), 0, &face) != 0)
            continue;
        const char *name = FT_IS_SFNT(face) ? FT_Get_Postscript_Name(face) : nullptr;
        if (name != nullptr && *name != '\0') {
            result.postscriptNames.append(QString::fromLatin1(name));
            result.fileNames.append(root.relativeFilePath(path));
        }
        if (const FT_Error error = FT_Done_Face(face); error != 0)
            Console::trace(
                QStringLiteral("FontScanner : cannot close font file %1 (FreeType error %2)")
                    .arg(path)
                    .arg(int(error)));
    }
}

} // namespace

FontScanner::Result FontScanner::scan(const QString &folder)
{
    Result result;
    FT_Library library = nullptr;
    if (const FT_Error error = FT_Init_FreeType(&library); error != 0) {
        Console::trace(
            QStringLiteral("FontScanner : cannot start FreeType (error %1); no fonts listed")
                .arg(int(error)));
        return result;
    }
    // Only TrueType and OpenType files can be listed: without the drivers of the other
    // formats FreeType turns those files down at their first bytes (a gzipped bitmap font
    // would otherwise be unpacked whole just to be passed over).
    for (const char *driver : {"type1", "t1cid", "type42", "pfr", "winfonts", "pcf", "bdf"}) {
        if (FT_Module module = FT_Get_Module(library, driver))
            FT_Remove_Module(library, module);
    }
    scanFolder(library, QDir(folder), folder, result);
    FT_Done_FreeType(library);
    return result;
}
