/*
 * Helpers for save tests: listeners that record what a save reports, a listing of a folder tree, a
 * file reader and snapshot builders. RecordingListener and RecordingNotifier keep each message in
 * the order it arrives, so a test can compare the whole sequence. everything() is meant to be
 * called before and after a save and the two lists compared. trickySnapshot() builds a full
 * ProjectSnapshot, its two slides made by makeSlide(), and leaves only the projects folder to the
 * caller.
 */
#pragma once

#include "build/buildoutcome.h"
#include "build/buildstatuslistener.h"
#include "build/usernotifier.h"
#include "model/projectsnapshot.h"
#include "savestatustexts.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>

// Records what a save reports, in order.
class RecordingListener final : public BuildStatusListener
{
public:
    void showMessage(const QString &text) override { messages.append(text); }
    // Counting the endings lets a test check that buildEnded was called exactly once, since
    // outcome alone would hide a second call.
    void buildEnded(const BuildOutcome &ended) override
    {
        ++endings;
        outcome = ended;
    }

    QStringList messages;
    int endings = 0;
    BuildOutcome outcome; // the last one
};

// Collects the informational texts a save shows the user, in order.
class RecordingNotifier final : public UserNotifier
{
public:
    void showInformation(const QString &text) override { messages.append(text); }

    QStringList messages;
};

// Every path below root, relative to it, with its size, sorted: what a refused save must
// leave unchanged.
inline QStringList everything(const QString &root)
{
    QStringList paths;
    // Hidden and System bring dot files and special entries into the listing, so a save that
    // leaves one behind still changes the list; NoDotAndDotDot keeps "." and ".." out.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Cutting root.size() characters leaves the path below root with its leading slash: for
        // root "/tmp/r" and a 12-byte file "/tmp/r/a/b.txt" the entry is "/a/b.txt 12".
        paths.append(path.mid(root.size()) + u' ' + QString::number(it.fileInfo().size()));
    }
    // The iterator gives no fixed order, so sorting makes two listings of the same tree compare
    // equal.
    paths.sort();
    return paths;
}

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Only the duration and the transition speed vary between slides; every other field is fixed.
inline Slide makeSlide(const QString &duration, const QString &transitionSpeed)
{
    Slide slide;
    slide.image = QStringLiteral("/pictures/a.jpg");
    slide.transition = QStringLiteral("Zoom In");
    slide.duration = duration;
    slide.text = QStringLiteral("Hello");
    slide.texttransition = QStringLiteral("Typewriter");
    slide.textposition = QStringLiteral("Middle");
    slide.textfont = QStringLiteral("DejaVuSans");
    slide.textstyle = QStringLiteral("Bold");
    slide.textcolor = QStringLiteral("0xff0000");
    slide.textsize = QStringLiteral("30");
    slide.textspeed = QStringLiteral("Very Slow");
    slide.transitionspeed = transitionSpeed;
    return slide;
}

// A snapshot whose values need escaping in every kind of file the save writes.
inline ProjectSnapshot trickySnapshot(const QString &projectsFolder)
{
    ProjectSnapshot s;
    s.projectName = QStringLiteral("Tom & Jerry's Caf\u00e9 \u03a9");
    s.projectsFolder = projectsFolder;
    s.sizeText = QStringLiteral("640x480");
    s.qualityText = QStringLiteral("Medium");
    // The first music path is null while the second is set, so the save meets both an absent and a
    // present track.
    s.mp3Path1 = QString();
    s.mp3Path2 = QStringLiteral("/music/b.mp3");
    s.movieLine = QStringLiteral("none");
    s.alreadyHaveMovieLine = false;
    s.playerCanTellAFriend = true;
    s.playerCanBeAddedToSite = true;
    s.playerCanShowTextAd = false;
    s.skinConfig.setMovieBgColor(QColor(10, 128, 255));
    s.skinConfig.setBgColor(QColor(255, 255, 255));
    s.skinConfig.setFgColor(QColor(0, 0, 10));
    // The text carries markup, an ampersand, double quotes and a non-ASCII sign; the address
    // carries "&", "=" and braces.
    s.textAdConfig.setText(QStringLiteral("Buy <b>now</b> & \"save\" \u20ac5"));
    s.textAdConfig.setUrl(QStringLiteral("http://ads.example/go?a=1&b=2&id={affid}"));
    s.textAdConfig.setEmbed(true);
    // A line break and markup in the add-to-site text, and a quote and "&" in the affiliate id.
    s.addToSiteConfig.setText(QStringLiteral("Paste <i>your</i> code\nbelow & enjoy"));
    s.addToSiteConfig.setDefaultAffiliateID(QStringLiteral("aff\"7&x"));
    s.addToSiteConfig.setEnabled(true);
    s.movieWidth = 640;
    s.movieHeight = 480;
    // Two slides share the same picture and font file names and differ only in duration and
    // transition speed.
    s.slides = {SlideEntry{makeSlide(QStringLiteral("5"), QStringLiteral("Fast")),
                           QStringLiteral("a.jpg"), QStringLiteral("DejaVuSans.ttf")},
                SlideEntry{makeSlide(QStringLiteral("7"), QStringLiteral("Slow")),
                           QStringLiteral("a.jpg"), QStringLiteral("DejaVuSans.ttf")}};
    s.pluginInstallerUrl =
        QStringLiteral("http://plugins.example/pub/shockwave/cabs/flash/swflash.cab");
    s.pluginDownloadPageUrl = QStringLiteral("http://plugins.example/go/getflashplayer?x=1&y=2");
    return s;
}
