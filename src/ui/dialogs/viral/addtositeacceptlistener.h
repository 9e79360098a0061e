#pragma once

#include <QObject>

class AddToSiteConfig;
class QDialog;
class QLineEdit;
class QPlainTextEdit;

// "Accept & Close" of the add-to-site dialog: stores the instructions and the default
// affiliate id, enables the record and closes the dialog.
class AddToSiteAcceptListener : public QObject
{
    Q_OBJECT

public:
    AddToSiteAcceptListener(AddToSiteConfig &config, QPlainTextEdit *textToDisplay,
                            QLineEdit *defaultAffId, QDialog *dialog);

public Q_SLOTS:
    void actionPerformed();

private:
    AddToSiteConfig &config;
    QPlainTextEdit *textToDisplay;
    QLineEdit *defaultAffId;
    QDialog *dialog;
};
