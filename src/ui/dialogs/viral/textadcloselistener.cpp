/*
 * When the text-ad dialog is closed by its close box, the feature is marked off unless the record
 * has already been enabled.
 */
#include "ui/dialogs/viral/textadcloselistener.h"

#include "model/textadconfig.h"
#include "ui/dialogs/viral/textaddialog.h"

TextAdCloseListener::TextAdCloseListener(const TextAdConfig &config, TextAdDialog *dialog)
    : QObject(dialog), config(config), dialog(dialog)
{}

void TextAdCloseListener::actionPerformed()
{
    if (!config.isEnabled())
        dialog->switchOff();
}
