#pragma once

#include <QString>
#include <QTextDocument>

// The plain text of a text ad, never more than LIMIT characters (a line break counts as one).
// An insertion that would go beyond the limit is refused whole, silently.
class TextAdDocument : public QTextDocument
{
    Q_OBJECT

public:
    static constexpr int LIMIT = 35;

    explicit TextAdDocument(QObject *parent = nullptr);

    // The number of characters, line breaks included.
    int length() const;
    // Inserts text at offset unless the document already holds LIMIT characters or more, or
    // would then hold more than LIMIT. An offset outside the text inserts nothing. Returns
    // whether the text was inserted.
    bool insertString(int offset, const QString &text);
};
