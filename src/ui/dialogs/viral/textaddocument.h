#pragma once

#include <QString>
#include <QTextDocument>

// The plain text of a text ad, never more than LIMIT characters (a line break counts as one).
// An insertion that would go beyond the limit is refused whole, silently. A character is a
// Unicode character: one outside the Basic Multilingual Plane (an emoji) counts once, and so
// does an invisible one such as a zero-width space or a soft hyphen.
class TextAdDocument : public QTextDocument
{
    Q_OBJECT

public:
    static constexpr int LIMIT = 35;

    explicit TextAdDocument(QObject *parent = nullptr);

    // The number of characters of a text as the limit counts them.
    static qsizetype countOf(const QString &text);

    // The number of characters, line breaks included.
    qsizetype length() const;
    // Inserts text at offset (in UTF-16 positions, as a cursor gives them) unless the
    // document already holds LIMIT characters or more, or would then hold more than LIMIT.
    // Characters XML does not allow are left out first. An offset outside the text inserts
    // nothing. Returns whether the text was inserted.
    bool insertString(int offset, const QString &text);
};
