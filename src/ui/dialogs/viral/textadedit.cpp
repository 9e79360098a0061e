#include "ui/dialogs/viral/textadedit.h"

#include "ui/dialogs/viral/textaddocument.h"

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

namespace {

// Whether the editor itself would insert the key's text: everything but control characters
// (a tab excepted) and the shortcuts of the Control key. Characters that are not printable
// by themselves (half of a surrogate pair, a zero-width space, a soft hyphen) count as text.
bool insertsText(const QKeyEvent &event)
{
    const QString text = event.text();
    if (text.isEmpty())
        return false;
    const QChar first = text.at(0);
    if (first.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return first.category() != QChar::Other_Control || first == u'\t';
}

} // namespace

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
    if (insertsText(*event)) {
        enter(event->text());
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
