/*
 * On "Accept & Close" of the text-ad dialog, writes the ad text, URL and embed flag into the
 * record, enables the record and accepts the dialog.
 */
#include "ui/dialogs/viral/textadacceptlistener.h"

#include "model/textadconfig.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>

TextAdAcceptListener::TextAdAcceptListener(TextAdConfig &config, QPlainTextEdit *textToDisplay,
                                           QLineEdit *url, QCheckBox *enableAffiliate,
                                           QDialog *dialog)
    : QObject(dialog), config(config), textToDisplay(textToDisplay), url(url),
      enableAffiliate(enableAffiliate), dialog(dialog)
{}

void TextAdAcceptListener::actionPerformed()
{
    const QString text = textToDisplay->toPlainText();
    QString address = url->text();
    // For example, with the box checked, "site?id=" becomes "site?id={affid}", while
    // "site?id={affid}" is left as it is.
    const QString marker = QStringLiteral("{affid}");
    // Clearing the check box never takes the marker off again.
    if (!address.endsWith(marker) && enableAffiliate->isChecked())
        address += marker;
    config.setText(text);
    config.setUrl(address);
    config.setEmbed(enableAffiliate->isChecked());
    config.setEnabled(true);
    dialog->accept();
}
