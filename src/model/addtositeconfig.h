#pragma once

#include <QString>

// The add-to-site feature: instructions for the page and the default affiliate id.
class AddToSiteConfig
{
public:
    AddToSiteConfig();

    // Ignores the marker "none"; the affiliate id is stored whatever it is.
    void setText(const QString &value);
    void setDefaultAffiliateID(const QString &value) { defaultAffiliateID = value; }
    void setEnabled(bool value) { enabled = value; }

    QString getText() const { return text; }
    QString getDefaultAffiliateID() const { return defaultAffiliateID; }
    bool isEnabled() const { return enabled; }

private:
    QString text;
    QString defaultAffiliateID = QStringLiteral("put_your_affid_here");
    bool enabled = false;
};
