#include "ui/dialogs/viral/textaddialog.h"

#include "model/textadconfig.h"
#include "ui/controls/lineedits.h"
#include "ui/dialogs/viral/textadacceptlistener.h"
#include "ui/dialogs/viral/textadcloselistener.h"
#include "ui/dialogs/viral/textaddocument.h"
#include "ui/dialogs/viral/textadedit.h"
#include "ui/widgets/verticalflowlayout.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TextAdDialog::TextAdDialog(TextAdConfig &config, QWidget *owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Configure Text Ads"));
    setModal(true);

    auto *panel = new VerticalFlowLayout(0, this);
    textBox = new TextAdEdit(this);
    // A stored text opens in full, even one beyond the limit (from a project file): emptying
    // the box would let the next "Accept & Close" erase it. The limit holds for every entry.
    textBox->textAdDocument()->setPlainText(config.getText());
    affiliateBox = new QCheckBox(
        QStringLiteral("Embed affiliate link when 'Added to Site' feature is used?"), this);
    affiliateBox->setChecked(config.getEmbed());
    urlField = new QLineEdit(this);
    LineEdits::liftLengthLimit(urlField);
    LineEdits::refuseForbiddenCharacters(urlField);
    urlField->setText(config.getUrl());
    // "&&" shows one ampersand; a single one would mark a mnemonic and vanish.
    acceptAndClose = new QPushButton(QStringLiteral("Accept && Close"), this);
    acceptAndClose->setAutoDefault(false);

    panel->addWidget(new QLabel(QStringLiteral("Text to Display : "), this));
    panel->addWidget(textBox);
    panel->addWidget(affiliateBox);
    panel->addWidget(new QLabel(QStringLiteral("Url : "), this));
    panel->addWidget(urlField);
    panel->addWidget(acceptAndClose);
    adjustSize();

    auto *acceptListener = new TextAdAcceptListener(config, textBox, urlField, affiliateBox, this);
    connect(acceptAndClose, &QPushButton::clicked, acceptListener,
            &TextAdAcceptListener::actionPerformed);
    closeListener = new TextAdCloseListener(config, this);
}

void TextAdDialog::switchOff()
{
    featureOff = true;
    Q_EMIT featureSwitchedOff();
}

void TextAdDialog::reject()
{
    closeListener->actionPerformed();
    QDialog::reject();
}
