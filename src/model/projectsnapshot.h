#pragma once

#include "model/addtositeconfig.h"
#include "model/skinconfig.h"
#include "model/slide.h"
#include "model/textadconfig.h"

#include <QList>
#include <QString>

// One slide of a snapshot: its values plus the file names the build needs.
struct SlideEntry
{
    Slide slide;
    QString imagePath;    // file name of the picture, the last element of slide.image
    QString textfontpath; // file name of the font in the system fonts folder
};

// A copy of the editor's state, taken on the GUI thread for one save or build and
// only read afterwards, so edits in the window never reach a save under way.
struct ProjectSnapshot
{
    QString projectName = QStringLiteral("none");
    QString projectsFolder = QStringLiteral("none");
    QString sizeText;
    QString qualityText;
    QString mp3Path1 = QStringLiteral("none");
    QString mp3Path2 = QStringLiteral("none");
    QString movieLine = QStringLiteral("none");
    bool alreadyHaveMovieLine = false;
    bool playerCanTellAFriend = false;
    bool playerCanBeAddedToSite = false;
    bool playerCanShowTextAd = false;
    SkinConfig skinConfig;
    TextAdConfig textAdConfig;
    AddToSiteConfig addToSiteConfig;
    int movieWidth = 400;
    int movieHeight = 300;
    int frameRate = 30;
    QList<SlideEntry> slides;

    // Addresses of the player plug-in that the web page names; settings of the window.
    QString pluginInstallerUrl =
        QStringLiteral("https://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab");
    QString pluginDownloadPageUrl = QStringLiteral("https://www.macromedia.com/go/getflashplayer");

    // Whether a name, folder, music line or movie line is unset: "none" or the empty text.
    static bool isUnset(const QString &value) { return value.isEmpty() || value == u"none"; }
};
