#pragma once

#include <QDialog>
#include <QList>

class QLineEdit;
class QPushButton;
class ViralCloseListener;

// What the text-ad and add-to-site dialogs share: a modal dialog whose rows stand top to
// bottom, each as wide as the dialog, ending in "Accept & Close". Its close box (or Escape)
// runs the close listener before the dialog closes; the listener switches the feature off
// when its record is still not enabled, and the window then shows the feature off.
class ViralDialog : public QDialog
{
    Q_OBJECT

public:
    // Whether the close box switched the feature off.
    bool switchedOff() const { return featureOff; }

    QPushButton *acceptButton() const { return acceptAndClose; }

    // Marks the feature to be switched off (the close listener).
    void switchOff() { featureOff = true; }

    // The close box and Escape: the close listener runs, then the dialog closes.
    void reject() override;

protected:
    ViralDialog(const QString &title, QWidget *owner);

    // A one-line field holding text, for text of any length, that leaves out the characters
    // XML does not allow.
    QLineEdit *addLineField(const QString &text);
    // Stacks the rows and then "Accept & Close" (made here, so that it comes last in the
    // focus chain) and sizes the dialog to them.
    void setRows(const QList<QWidget *> &rows);
    // The listener of the close box; a child of the dialog.
    void setCloseListener(ViralCloseListener *listener) { closeListener = listener; }

private:
    QPushButton *acceptAndClose = nullptr;
    ViralCloseListener *closeListener = nullptr;
    bool featureOff = false;
};
