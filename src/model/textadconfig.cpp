/*
 * The marker "none" leaves the current text or address unchanged.
 */
#include "model/textadconfig.h"

void TextAdConfig::setText(const QString &value)
{
    if (value != u"none")
        text = value;
}

void TextAdConfig::setUrl(const QString &value)
{
    if (value != u"none")
        url = value;
}
