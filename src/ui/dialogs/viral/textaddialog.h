#pragma once

#include "ui/dialogs/viral/viraldialog.h"

class QCheckBox;
class QLineEdit;
class TextAdConfig;
class TextAdEdit;

// The "Configure Text Ads" dialog on a TextAdConfig: the ad text (at most 35 characters), the
// "embed affiliate link" check box and the URL. "Accept & Close" stores them through the
// record's setters, enables the record and accepts the dialog. The close box (or Escape)
// stores nothing, and switches the feature off when the record is not enabled.
class TextAdDialog : public ViralDialog
{
    Q_OBJECT

public:
    TextAdDialog(TextAdConfig &config, QWidget *owner);

    TextAdEdit *textToDisplay() const { return textBox; }
    QCheckBox *enableAffiliate() const { return affiliateBox; }
    QLineEdit *url() const { return urlField; }

private:
    TextAdEdit *textBox = nullptr;
    QCheckBox *affiliateBox = nullptr;
    QLineEdit *urlField = nullptr;
};
