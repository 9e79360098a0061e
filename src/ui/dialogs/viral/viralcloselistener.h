#pragma once

#include <QObject>

class ViralDialog;

// The close box of a viral feature's dialog: when the feature's record is still not enabled,
// the feature is switched off again.
class ViralCloseListener : public QObject
{
public:
    // Runs before the dialog closes.
    void actionPerformed();

protected:
    explicit ViralCloseListener(ViralDialog *dialog);

    // Whether the feature's record is enabled.
    virtual bool recordEnabled() const = 0;

private:
    ViralDialog *dialog;
};
