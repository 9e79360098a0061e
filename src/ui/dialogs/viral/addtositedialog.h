#pragma once

#include <QDialog>

class AddToSiteCloseListener;
class AddToSiteConfig;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The "Configure Add To Site" dialog on an AddToSiteConfig: the affiliate instructions
// (wrapped at word boundaries) and the default affiliate id. "Accept & Close" stores them
// through the record's setters, enables the record and accepts the dialog. The close box (or
// Escape) stores nothing; when the record is then not enabled, switchedOff() turns true and
// featureSwitchedOff() is emitted before the dialog closes, and the window shows the feature
// off:
//     AddToSiteDialog dialog(addToSiteConfig, window);
//     dialog.exec();
//     if (dialog.switchedOff()) { enableAddToSite->setPixmap(noTick); playerCanBeAddedToSite =
//     false; }
class AddToSiteDialog : public QDialog
{
    Q_OBJECT

public:
    AddToSiteDialog(AddToSiteConfig &config, QWidget *owner);

    bool switchedOff() const { return featureOff; }

    QPlainTextEdit *textToDisplay() const { return textBox; }
    QLineEdit *defaultAffId() const { return affIdField; }
    QPushButton *acceptButton() const { return acceptAndClose; }

    // Marks the feature to be switched off (AddToSiteCloseListener).
    void switchOff();

    // The close box and Escape: the close handler runs, then the dialog closes.
    void reject() override;

Q_SIGNALS:
    void featureSwitchedOff();

private:
    QPlainTextEdit *textBox = nullptr;
    QLineEdit *affIdField = nullptr;
    QPushButton *acceptAndClose = nullptr;
    AddToSiteCloseListener *closeListener = nullptr;
    bool featureOff = false;
};
