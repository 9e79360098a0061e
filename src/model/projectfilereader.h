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
namespace ProjectFileReader {

// Reads and parses the file at path; an unreadable file gives QFile's reason.
ProjectFileResult read(const QString &path);

// Parses the bytes of a project file.
ProjectFileResult parse(const QByteArray &bytes);

} // namespace ProjectFileReader
