#include "ui/dialogs/viral/textaddialog.h"

#include "model/textadconfig.h"
#include "ui/dialogs/viral/textadacceptlistener.h"
#include "ui/dialogs/viral/textadcloselistener.h"
#include "ui/dialogs/viral/textaddocument.h"
#include "ui/dialogs/viral/textadedit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TextAdDialog::TextAdDialog(TextAdConfig &config, QWidget *owner)
    : ViralDialog(QStringLiteral("Configure Text Ads"), owner)
{
    textBox = new TextAdEdit(this);
    // A stored text opens in full, even one beyond the limit (from a project file): emptying
    // the box would let the next "Accept & Close" erase it. The limit holds for every entry.
    textBox->textAdDocument()->setPlainText(config.getText());
    affiliateBox = new QCheckBox(
        QStringLiteral("Embed affiliate link when 'Added to Site' feature is used?"), this);
    affiliateBox->setChecked(config.getEmbed());
    urlField = addLineField(config.getUrl());
    setRows({new QLabel(QStringLiteral("Text to Display : "), this), textBox, affiliateBox,
             new QLabel(QStringLiteral("Url : "), this), urlField});

    auto *acceptListener = new TextAdAcceptListener(config, textBox, urlField, affiliateBox, this);
    connect(acceptButton(), &QPushButton::clicked, acceptListener,
            &TextAdAcceptListener::actionPerformed);
    setCloseListener(new TextAdCloseListener(config, this));
}
