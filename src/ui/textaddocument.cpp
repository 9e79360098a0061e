#include "ui/textaddocument.h"

#include <QPlainTextDocumentLayout>
#include <QTextCursor>

TextAdDocument::TextAdDocument(QObject *parent) : QTextDocument(parent)
{
    setDocumentLayout(new QPlainTextDocumentLayout(this));
}

int TextAdDocument::length() const
{
    // characterCount() includes the paragraph separator that ends the last block.
    return characterCount() - 1;
}

bool TextAdDocument::insertString(int offset, const QString &given)
{
    // "\r\n" and a lone "\r" each become one block break, so count them as one "\n".
    QString text = given;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    const int current = length();
    if (current >= LIMIT || current + text.size() > LIMIT)
        return false;
    if (offset < 0 || offset > current)
        return false;
    QTextCursor cursor(this);
    cursor.setPosition(offset);
    // Each "\n" becomes a block break: one character, as counted above.
    cursor.insertText(text);
    return true;
}
