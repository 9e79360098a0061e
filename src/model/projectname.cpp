/*
 * Checks whether a project name can serve as a single folder and file-name element. problem runs
 * its checks in a fixed order and returns the first reason it finds. The length check uses the
 * name with longestSuffix appended, encoded as the platform encodes file names, against the limit
 * that the projects folder's file system reports. problemInFile applies the same checks to a
 * parsed project file's name elements, using the folder its projectdir element gives.
 */
#include "model/projectname.h"

#include "model/projectfilereader.h"
#include "model/xmltext.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace ProjectName {

namespace {

// Used when the limit cannot be asked for: off Unix, for an empty folder, or when pathconf gives 0
// or -1.
constexpr long fallbackNameMax = 255;

// The longest file name, in bytes, that the folder's file system takes.
long nameMax(const QString &folder)
{
#ifdef Q_OS_UNIX
    if (!folder.isEmpty()) {
        const long max = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
        if (max > 0)
            return max;
    }
#else
    Q_UNUSED(folder);
#endif
    return fallbackNameMax;
}

bool isControl(char32_t code)
{
    // Covers the C0 controls below space, DEL and the C1 range; tab, line feed and carriage return
    // are refused here even though XML allows them.
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

} // namespace

std::optional<QString> problem(const QString &name, const QString &projectsFolder)
{
    if (name.isEmpty())
        return u"The project name is empty."_s;
    if (name == u"." || name == u"..")
        return u"The project name cannot be \".\" or \"..\"."_s;
    if (name.contains(u'/') || name.contains(u'\\'))
        return u"The project name cannot contain \"/\" or \"\\\": it names one folder inside "
               "the projects folder."_s;
    for (const char32_t code : name.toUcs4()) {
        // The name is also written into the project file, which cannot hold every character.
        if (isControl(code) || !XmlText::isAllowed(code))
            return u"The project name cannot contain control characters such as a line break, "
                   "a tab or NUL, nor characters that are not allowed in a project file."_s;
    }
#ifdef Q_OS_WIN
    static const QString windowsForbidden = u"<>:\"|?*"_s;
    for (const QChar c : windowsForbidden) {
        if (name.contains(c))
            return u"The project name cannot contain any of < > : \" | ? *."_s;
    }
#endif
    // The full longest file name is measured, not the bare name: with the 18-byte suffix, a
    // 237-byte name gives 255 and fits a 255-byte limit, while a 238-byte name does not.
    const QString longestFileName = name + QLatin1StringView(longestSuffix);
    const QByteArray encoded = QFile::encodeName(longestFileName);
    // If the round trip changes the text, the encoding lost a character the file system's encoding
    // cannot hold.
    if (QFile::decodeName(encoded) != longestFileName)
        return u"The project name holds characters that the file system cannot store."_s;
    const long max = nameMax(projectsFolder);
    if (encoded.size() > max)
        return u"The project name is too long: it takes %1 bytes, the files named after it "
               "up to %2 bytes, and the file system allows file names of at most %3 bytes."_s.arg(
                   QString::number(QFile::encodeName(name).size()), QString::number(encoded.size()),
                   QString::number(max));
    return std::nullopt;
}

std::optional<QString> problemInFile(const ProjectElement &root)
{
    // The last projectdir element wins; without one the folder stays empty and nameMax falls back
    // to 255.
    QString folder;
    for (const ProjectElement &element : root.children) {
        if (element.name == u"projectdir")
            folder = element.value;
    }
    // Every name element is checked and the first failing one decides; a file without a name
    // element gives none.
    for (const ProjectElement &element : root.children) {
        if (element.name != u"name")
            continue;
        if (std::optional<QString> reason = problem(element.value, folder))
            return reason;
    }
    return std::nullopt;
}

} // namespace ProjectName
