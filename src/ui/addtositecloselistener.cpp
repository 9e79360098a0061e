/*
 * Parented to the dialog, so it is destroyed with it; when the action fires and the config is not
 * enabled, the dialog is switched off.
 */
#include "ui/addtositecloselistener.h"

#include "model/addtositeconfig.h"
#include "ui/addtositedialog.h"

AddToSiteCloseListener::AddToSiteCloseListener(const AddToSiteConfig &config,
                                               AddToSiteDialog *dialog)
    : QObject(dialog), config(config), dialog(dialog)
{}

void AddToSiteCloseListener::actionPerformed()
{
    if (!config.isEnabled())
        dialog->switchOff();
}
