#include "ui/dialogs/viral/addtositedialog.h"

#include "model/addtositeconfig.h"
#include "ui/controls/lineedits.h"
#include "ui/controls/plaintextbox.h"
#include "ui/dialogs/viral/addtositeacceptlistener.h"
#include "ui/dialogs/viral/addtositecloselistener.h"
#include "ui/widgets/verticalflowlayout.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextOption>

AddToSiteDialog::AddToSiteDialog(AddToSiteConfig &config, QWidget *owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Configure Add To Site"));
    setModal(true);

    auto *panel = new VerticalFlowLayout(0, this);
    textBox = new PlainTextBox(QSize(400, 300), this);
    textBox->setPlainText(config.getText());
    textBox->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    textBox->setWordWrapMode(QTextOption::WordWrap);
    affIdField = new QLineEdit(this);
    LineEdits::liftLengthLimit(affIdField);
    LineEdits::refuseForbiddenCharacters(affIdField);
    affIdField->setText(config.getDefaultAffiliateID());
    // "&&" shows one ampersand; a single one would mark a mnemonic and vanish.
    acceptAndClose = new QPushButton(QStringLiteral("Accept && Close"), this);
    acceptAndClose->setAutoDefault(false);

    panel->addWidget(new QLabel(QStringLiteral("Specific Affiliate Instructions : "), this));
    panel->addWidget(textBox);
    panel->addWidget(new QLabel(QStringLiteral("Default Affiliate ID : "), this));
    panel->addWidget(affIdField);
    panel->addWidget(acceptAndClose);
    adjustSize();

    auto *acceptListener = new AddToSiteAcceptListener(config, textBox, affIdField, this);
    connect(acceptAndClose, &QPushButton::clicked, acceptListener,
            &AddToSiteAcceptListener::actionPerformed);
    closeListener = new AddToSiteCloseListener(config, this);
}

void AddToSiteDialog::switchOff()
{
    featureOff = true;
    Q_EMIT featureSwitchedOff();
}

void AddToSiteDialog::reject()
{
    closeListener->actionPerformed();
    QDialog::reject();
}
