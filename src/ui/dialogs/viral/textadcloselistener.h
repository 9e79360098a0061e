#pragma once

#include <QObject>

class TextAdConfig;
class TextAdDialog;

// The close box of the text-ad dialog: a record that is not enabled switches the feature off.
class TextAdCloseListener : public QObject
{
    Q_OBJECT

public:
    TextAdCloseListener(const TextAdConfig &config, TextAdDialog *dialog);

    // Runs before the dialog closes.
    void actionPerformed();

private:
    const TextAdConfig &config;
    TextAdDialog *dialog;
};
