/*
 * Holds the add-to-site settings. The instruction text starts as a fixed default, and setText
 * replaces it unless the new value is the marker "none".
 */
#include "model/addtositeconfig.h"

AddToSiteConfig::AddToSiteConfig()
    : text(QStringLiteral(
          "You can configure the Video Codes below even further by embedding your affiliate ID. "
          "If you already have an affiliate ID, then replace the \"Paste your affiliate ID "
          "here\" inside the code with it. If you don't have your affiliate ID yet and are "
          "interested in making money by promoting our site, then follow this link : [here "
          "user will put the link to his affilite program]"))
{
}

void AddToSiteConfig::setText(const QString &value)
{
    // The comparison is whole and case-sensitive, so "None" or " none" becomes the text.
    if (value != u"none")
        text = value;
}
