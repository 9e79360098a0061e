/*
 * Holds the player's skin as plain values without checks: each getter returns what its setter last
 * stored. The three colours start invalid, which means unset, and the player size starts at 0 by
 * 0.
 */
#pragma once

#include <QColor>

// The player's look: three colours (an invalid QColor is unset) and its size in pixels.
class SkinConfig
{
public:
    void setPlayerWidth(int width) { playerWidth = width; }
    void setPlayerHeight(int height) { playerHeight = height; }
    void setMovieBgColor(const QColor &color) { movieBgColor = color; }
    void setFgColor(const QColor &color) { fgColor = color; }
    void setBgColor(const QColor &color) { bgColor = color; }

    int getPlayerWidth() const { return playerWidth; }
    int getPlayerHeight() const { return playerHeight; }
    QColor getMovieBgColor() const { return movieBgColor; }
    QColor getFgColor() const { return fgColor; }
    QColor getBgColor() const { return bgColor; }

private:
    QColor fgColor;
    QColor movieBgColor;
    QColor bgColor;
    int playerHeight = 0;
    int playerWidth = 0;
};
