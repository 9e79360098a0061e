/*
 * Passes the field's current text, unchanged, to the dialog's selectName when "Set Name" is
 * clicked.
 */
#include "ui/setnamelistener.h"

#include "ui/projectnamedialog.h"

#include <QLineEdit>

SetNameListener::SetNameListener(QLineEdit *nameField, ProjectNameDialog *dialog)
    : QObject(dialog), nameField(nameField), dialog(dialog)
{}

void SetNameListener::actionPerformed()
{
    dialog->selectName(nameField->text());
}
