/*
 * Forwards both path fields' texts to the dialog when Select Lines is clicked. It is parented to
 * the dialog and is deleted with it.
 */
#include "ui/dialogs/musiclines/selectlineslistener.h"

#include "ui/dialogs/musiclines/musiclinedialog.h"

#include <QLineEdit>

SelectLinesListener::SelectLinesListener(QLineEdit *line1Field, QLineEdit *line2Field,
                                         MusicLineDialog *dialog)
    : QObject(dialog), line1Field(line1Field), line2Field(line2Field), dialog(dialog)
{}

void SelectLinesListener::actionPerformed()
{
    dialog->selectPaths(line1Field->text(), line2Field->text());
}
