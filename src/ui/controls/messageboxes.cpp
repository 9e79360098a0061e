/*
 * Shows modal message boxes that have one OK button and plain-text format, and asks Yes/No/Cancel
 * questions under a fixed title.
 */
#include "ui/controls/messageboxes.h"

namespace MessageBoxes {

namespace {

void show(QMessageBox::Icon icon, QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    // exec blocks until the box is closed, and the box lives on the stack, so it is gone when show
    // returns.
    box.exec();
}

} // namespace

void information(QWidget *parent, const QString &title, const QString &text)
{
    show(QMessageBox::Information, parent, title, text);
}

void warning(QWidget *parent, const QString &title, const QString &text)
{
    show(QMessageBox::Warning, parent, title, text);
}

QMessageBox::StandardButton question(QWidget *parent, const QString &text)
{
    return QMessageBox::question(parent, questionTitle, text,
                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

} // namespace MessageBoxes
