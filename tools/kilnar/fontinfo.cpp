/*
 * Opens font bytes with a FreeType library created for this call alone, and reads the first face's
 * family name and its bold and italic flags. The face reads straight from bytes, so they must stay
 * alive until FT_Done_Face. The face and library are released on the success path, and the library
 * on the error path, before returning or throwing.
 */
#include "fontinfo.h"

#include "compileerror.h"

#include <QFileInfo>
#include <ft2build.h>
#include FT_FREETYPE_H

FontInfo FontInfo::read(const QString &path, const QByteArray &bytes)
{
    const auto fail = [&](const QString &reason) {
        throw CompileError(u"cannot load the font \""_qs + path + u"\": "_qs + reason);
    };

    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        fail(u"FreeType could not be initialised"_qs);
    FT_Face face = nullptr;
    const FT_Error error =
        FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte *>(bytes.constData()),
                           FT_Long(bytes.size()), 0, &face);
    if (error != 0) {
        // Freed before fail, because fail throws and nothing after it runs.
        FT_Done_FreeType(library);
        // Debian's FreeType has no error strings, so name the common cases here.
        QString detail = u"FreeType error "_qs + QString::number(error);
        if (error == FT_Err_Unknown_File_Format)
            detail = u"unknown file format"_qs;
        else if (error == FT_Err_Invalid_File_Format)
            detail = u"broken file"_qs;
        fail(u"not a font file FreeType can load ("_qs + detail + u')');
    }

    FontInfo info;
    // A face without a family name falls back to the file name cut at its last dot, so
    // "Serif.Bold.ttf" gives "Serif.Bold".
    info.family = face->family_name ? QString::fromUtf8(face->family_name)
                                    : QFileInfo(path).completeBaseName();
    info.bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    info.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return info;
}
