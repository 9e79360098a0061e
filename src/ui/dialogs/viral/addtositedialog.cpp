/*
 * Builds the add-to-site dialog from its record: a wrapping instruction box and an affiliate-id
 * field, each filled from the record. "Accept & Close" is wired to the accept listener and the
 * close box to the close listener. Both listeners are children of the dialog and keep the record
 * by reference, so the record must outlive the dialog.
 */
#include "ui/dialogs/viral/addtositedialog.h"

#include "model/addtositeconfig.h"
#include "ui/controls/plaintextbox.h"
#include "ui/dialogs/viral/addtositeacceptlistener.h"
#include "ui/dialogs/viral/addtositecloselistener.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextOption>

AddToSiteDialog::AddToSiteDialog(AddToSiteConfig &config, QWidget *owner)
    : ViralDialog(QStringLiteral("Configure Add To Site"), owner)
{
    textBox = new PlainTextBox(QSize(400, 300), this);
    textBox->setPlainText(config.getText());
    // The box wraps at its width and breaks lines between words.
    textBox->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    textBox->setWordWrapMode(QTextOption::WordWrap);
    affIdField = addLineField(config.getDefaultAffiliateID());
    // setRows creates the accept button after these rows, so it must run before acceptButton() is
    // used below.
    setRows({new QLabel(QStringLiteral("Specific Affiliate Instructions : "), this), textBox,
             new QLabel(QStringLiteral("Default Affiliate ID : "), this), affIdField});

    auto *acceptListener = new AddToSiteAcceptListener(config, textBox, affIdField, this);
    connect(acceptButton(), &QPushButton::clicked, acceptListener,
            &AddToSiteAcceptListener::actionPerformed);
    setCloseListener(new AddToSiteCloseListener(config, this));
}
