/*
 * Switches the dialog's feature off on close unless the subclass reports its record enabled.
 */
#include "ui/dialogs/viral/viralcloselistener.h"

#include "ui/dialogs/viral/viraldialog.h"

ViralCloseListener::ViralCloseListener(ViralDialog *dialog) : QObject(dialog), dialog(dialog) {}

void ViralCloseListener::actionPerformed()
{
    if (!recordEnabled())
        dialog->switchOff();
}
