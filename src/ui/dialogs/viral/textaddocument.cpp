#include "ui/dialogs/viral/textaddocument.h"

#include "model/xmltext.h"

#include <QPlainTextDocumentLayout>
#include <QTextCursor>

TextAdDocument::TextAdDocument(QObject *parent) : QTextDocument(parent)
{
    setDocumentLayout(new QPlainTextDocumentLayout(this));
}

qsizetype TextAdDocument::countOf(const QString &text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++count;
    }
    return count;
}

qsizetype TextAdDocument::length() const
{
    return countOf(toPlainText());
}

bool TextAdDocument::insertString(int offset, const QString &given)
{
    // "\r\n" and a lone "\r" each become one block break, so count them as one "\n".
    QString text = XmlText::withoutForbidden(given);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    const qsizetype current = length();
    if (current >= LIMIT || current + countOf(text) > LIMIT)
        return false;
    // characterCount() includes the paragraph separator that ends the last block.
    if (offset < 0 || offset > characterCount() - 1)
        return false;
    QTextCursor cursor(this);
    cursor.setPosition(offset);
    // Each "\n" becomes a block break: one character, as counted above.
    cursor.insertText(text);
    return true;
}
