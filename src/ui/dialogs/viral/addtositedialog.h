#pragma once

#include "ui/dialogs/viral/viraldialog.h"

class AddToSiteConfig;
class QLineEdit;
class QPlainTextEdit;

// The "Configure Add To Site" dialog on an AddToSiteConfig: the affiliate instructions
// (wrapped at word boundaries) and the default affiliate id. "Accept & Close" stores them
// through the record's setters, enables the record and accepts the dialog. The close box (or
// Escape) stores nothing, and switches the feature off when the record is not enabled.
class AddToSiteDialog : public ViralDialog
{
    Q_OBJECT

public:
    AddToSiteDialog(AddToSiteConfig &config, QWidget *owner);

    QPlainTextEdit *textToDisplay() const { return textBox; }
    QLineEdit *defaultAffId() const { return affIdField; }

private:
    QPlainTextEdit *textBox = nullptr;
    QLineEdit *affIdField = nullptr;
};
