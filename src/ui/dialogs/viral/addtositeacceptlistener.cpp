/*
 * Saves the add-to-site dialog's instruction text and default affiliate id into the record on
 * "Accept & Close", enables the record and accepts the dialog.
 */
#include "ui/dialogs/viral/addtositeacceptlistener.h"

#include "model/addtositeconfig.h"

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>

AddToSiteAcceptListener::AddToSiteAcceptListener(AddToSiteConfig &config,
                                                 QPlainTextEdit *textToDisplay,
                                                 QLineEdit *defaultAffId, QDialog *dialog)
    : QObject(dialog), config(config), textToDisplay(textToDisplay), defaultAffId(defaultAffId),
      dialog(dialog)
{}

void AddToSiteAcceptListener::actionPerformed()
{
    config.setText(textToDisplay->toPlainText());
    config.setDefaultAffiliateID(defaultAffId->text());
    // Once the record is enabled, the close listener no longer switches the feature off.
    config.setEnabled(true);
    dialog->accept();
}
