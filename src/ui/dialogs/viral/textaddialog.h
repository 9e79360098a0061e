#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TextAdCloseListener;
class TextAdConfig;
class TextAdEdit;

// The "Configure Text Ads" dialog on a TextAdConfig: the ad text (at most 35 characters), the
// "embed affiliate link" check box and the URL. "Accept & Close" stores them through the
// record's setters, enables the record and accepts the dialog. The close box (or Escape)
// stores nothing; when the record is then not enabled, the feature is to be switched off
// again: switchedOff() turns true and featureSwitchedOff() is emitted before the dialog
// closes. The window shows noTick on its label and clears its flag in that case:
//     TextAdDialog dialog(textAdConfig, window);
//     dialog.exec();
//     if (dialog.switchedOff()) { enableTextAdLink->setPixmap(noTick); playerCanShowTextAd = false;
//     }
class TextAdDialog : public QDialog
{
    Q_OBJECT

public:
    TextAdDialog(TextAdConfig &config, QWidget *owner);

    bool switchedOff() const { return featureOff; }

    TextAdEdit *textToDisplay() const { return textBox; }
    QCheckBox *enableAffiliate() const { return affiliateBox; }
    QLineEdit *url() const { return urlField; }
    QPushButton *acceptButton() const { return acceptAndClose; }

    // Marks the feature to be switched off (TextAdCloseListener).
    void switchOff();

    // The close box and Escape: the close handler runs, then the dialog closes.
    void reject() override;

Q_SIGNALS:
    void featureSwitchedOff();

private:
    TextAdEdit *textBox = nullptr;
    QCheckBox *affiliateBox = nullptr;
    QLineEdit *urlField = nullptr;
    QPushButton *acceptAndClose = nullptr;
    TextAdCloseListener *closeListener = nullptr;
    bool featureOff = false;
};
