#pragma once

#include <QObject>

class QCheckBox;
class QDialog;
class QLineEdit;
class QPlainTextEdit;
class TextAdConfig;

// "Accept & Close" of the text-ad dialog: stores the ad text, the URL (with "{affid}" appended
// when the affiliate link is to be embedded and the URL does not end with it yet) and the
// embed flag, enables the record and closes the dialog.
class TextAdAcceptListener : public QObject
{
    Q_OBJECT

public:
    TextAdAcceptListener(TextAdConfig &config, QPlainTextEdit *textToDisplay, QLineEdit *url,
                         QCheckBox *enableAffiliate, QDialog *dialog);

public Q_SLOTS:
    void actionPerformed();

private:
    TextAdConfig &config;
    QPlainTextEdit *textToDisplay;
    QLineEdit *url;
    QCheckBox *enableAffiliate;
    QDialog *dialog;
};
