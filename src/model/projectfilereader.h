#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One element of a project file.
struct ProjectElement
{
    QString name;
    // All the character data between the element's tags, exactly as the writer held it:
    // references decoded, CDATA sections taken literally and joined with the text around
    // them, the text of nested elements included in document order, nothing trimmed.
    // An element without text gives the empty (never null) text.
    QString value;
    // The child elements in document order. Kept three levels below the root, which covers
    // project values, the slides' slide elements and their values; deeper ones are dropped.
    QList<ProjectElement> children;
};

// The outcome of reading a project file: the root element, or why there is none.
struct ProjectFileResult
{
    bool ok = false;
    ProjectElement root; // the document element, whatever its name; only when ok
    QString errorString; // why reading failed, fit for a message or a trace; empty when ok
    // 1-based position of the fault in the text; 0 when the fault is not in the text
    // (the file cannot be read).
    qint64 errorLine = 0;
    qint64 errorColumn = 0;
};

// Reads project files (*.brp): XML text in the platform's default character set.
// Anything that is not well-formed XML 1.0 is refused (undefined entity references such as
// &nbsp;, a NUL or another character XML does not allow, an attribute given twice, an XML
// declaration after anything else), so a value never comes back altered.
// Files far beyond any real project are refused too, so that reading one never takes more
// than a few hundred megabytes nor a long time, and never makes more cards than a window
// can hold.
namespace ProjectFileReader {

// The largest project file that is read, in bytes; a larger one is refused unread.
inline constexpr qint64 maxFileBytes = 16 * 1024 * 1024;
// The most slides (children of a "slides" element of the root) a project file may hold.
inline constexpr qsizetype maxSlides = 2000;
// The most attributes a project file may hold in all (the program writes none).
inline constexpr qsizetype maxAttributes = 1000;
// The most memory the parsed tree of elements, texts and attributes may take; a file that
// would take more is refused while it is parsed.
inline constexpr qint64 maxTreeBytes = 32 * 1024 * 1024;

// Reads and parses the file at path; an unreadable file gives QFile's reason.
ProjectFileResult read(const QString &path);

// Parses the bytes of a project file.
ProjectFileResult parse(const QByteArray &bytes);

} // namespace ProjectFileReader
