#pragma once

#include <QString>

// The text-ad link of the player. The text setters ignore the marker "none".
class TextAdConfig
{
public:
    void setText(const QString &value);
    void setUrl(const QString &value);
    void setEmbed(bool value) { embed = value; }
    void setEnabled(bool value) { enabled = value; }

    QString getText() const { return text; }
    QString getUrl() const { return url; }
    bool getEmbed() const { return embed; }
    bool isEnabled() const { return enabled; }

private:
    QString text = QStringLiteral("[Enter text here]");
    QString url = QStringLiteral("[Enter url here]");
    bool embed = false;
    bool enabled = false;
};
