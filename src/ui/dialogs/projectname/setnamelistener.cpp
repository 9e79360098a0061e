/*
 * Passes the name field's text to the dialog's selectName when Set Name is clicked, and the dialog
 * may refuse it.
 */
#include "ui/dialogs/projectname/setnamelistener.h"

#include "ui/dialogs/projectname/projectnamedialog.h"

#include <QLineEdit>

SetNameListener::SetNameListener(QLineEdit *nameField, ProjectNameDialog *dialog)
    : QObject(dialog), nameField(nameField), dialog(dialog)
{}

void SetNameListener::actionPerformed()
{
    dialog->selectName(nameField->text());
}
