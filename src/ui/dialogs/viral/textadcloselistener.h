#pragma once

#include "model/textadconfig.h"
#include "ui/dialogs/viral/viralcloselistener.h"

// The close box of the text-ad dialog: a record that is not enabled switches the feature off.
class TextAdCloseListener final : public ViralCloseListener
{
public:
    TextAdCloseListener(const TextAdConfig &config, ViralDialog *dialog)
        : ViralCloseListener(dialog), config(config)
    {}

private:
    bool recordEnabled() const override { return config.isEnabled(); }

    const TextAdConfig &config;
};
