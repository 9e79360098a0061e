/*
 * Sets up a plain-text editor with a fixed preferred size and strips XML-forbidden characters from
 * pasted or dropped text before inserting it.
 */
#include "ui/controls/plaintextbox.h"

#include "model/xmltext.h"

#include <QMimeData>

PlainTextBox::PlainTextBox(QSize preferredSize, QWidget *parent)
    : QPlainTextEdit(parent), preferred(preferredSize)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void PlainTextBox::insertFromMimeData(const QMimeData *source)
{
    if (source && source->hasText())
        insertPlainText(XmlText::withoutForbidden(source->text()));
}
