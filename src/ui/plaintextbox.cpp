/*
 * Keeps the owner's preferred size for sizeHint and shows scroll bars only when the text
 * overflows.
 */
#include "ui/plaintextbox.h"

PlainTextBox::PlainTextBox(QSize preferredSize, QWidget *parent)
    : QPlainTextEdit(parent), preferred(preferredSize)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}
