#include "ui/textadedit.h"

#include "ui/textaddocument.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

TextAdEdit::TextAdEdit(QWidget *parent)
    : PlainTextBox(QSize(400, 200), parent), adDocument(new TextAdDocument(this))
{
    setDocument(adDocument);
    setLineWrapMode(NoWrap);
}

void TextAdEdit::keyPressEvent(QKeyEvent *event)
{
    if (isReadOnly()) {
        PlainTextBox::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        enter(QStringLiteral("\n"));
        event->accept();
        return;
    }
    // What the editor itself would insert for the key: printable text or a tab, without the
    // Control key (its shortcuts carry control characters or none).
    const QString text = event->text();
    const bool typed = !text.isEmpty() && (text.at(0).isPrint() || text.at(0) == u'\t') &&
                       !(event->modifiers() & Qt::ControlModifier);
    if (typed) {
        enter(text);
        event->accept();
        return;
    }
    PlainTextBox::keyPressEvent(event);
}

void TextAdEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (isReadOnly() || event->commitString().isEmpty()) {
        PlainTextBox::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent rest(event->preeditString(), event->attributes());
    enter(event->commitString());
    PlainTextBox::inputMethodEvent(&rest);
    event->accept();
}

void TextAdEdit::insertFromMimeData(const QMimeData *source)
{
    if (source && source->hasText())
        enter(source->text());
}

void TextAdEdit::enter(const QString &text)
{
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    // A cursor at the insertion point moves past the inserted text.
    adDocument->insertString(cursor.position(), text);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}
