#pragma once

#include <QObject>

class AddToSiteConfig;
class AddToSiteDialog;

// The close box of the add-to-site dialog: a record that is not enabled switches the feature
// off.
class AddToSiteCloseListener : public QObject
{
    Q_OBJECT

public:
    AddToSiteCloseListener(const AddToSiteConfig &config, AddToSiteDialog *dialog);

    // Runs before the dialog closes.
    void actionPerformed();

private:
    const AddToSiteConfig &config;
    AddToSiteDialog *dialog;
};
