/*
 * When the add-to-site dialog is closed by its close box, the feature is marked off unless the
 * record has already been enabled, for example by an earlier accept.
 */
#include "ui/dialogs/viral/addtositecloselistener.h"

#include "model/addtositeconfig.h"
#include "ui/dialogs/viral/addtositedialog.h"

AddToSiteCloseListener::AddToSiteCloseListener(const AddToSiteConfig &config,
                                               AddToSiteDialog *dialog)
    : QObject(dialog), config(config), dialog(dialog)
{}

void AddToSiteCloseListener::actionPerformed()
{
    if (!config.isEnabled())
        dialog->switchOff();
}
