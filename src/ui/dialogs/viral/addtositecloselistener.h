#pragma once

#include "model/addtositeconfig.h"
#include "ui/dialogs/viral/viralcloselistener.h"

// The close box of the add-to-site dialog: a record that is not enabled switches the feature
// off.
class AddToSiteCloseListener final : public ViralCloseListener
{
public:
    AddToSiteCloseListener(const AddToSiteConfig &config, ViralDialog *dialog)
        : ViralCloseListener(dialog), config(config)
    {}

private:
    bool recordEnabled() const override { return config.isEnabled(); }

    const AddToSiteConfig &config;
};
