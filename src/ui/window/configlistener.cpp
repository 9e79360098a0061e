/*
 * Sends clicks on the configuration page's labels to a dialog, chooser or toggle. Each one writes
 * its result into the window's editing state and refreshes the label that shows it. The music-line
 * lengths measured by one dialog are kept here and passed into the next one, so they survive
 * between openings.
 */
#include "ui/window/configlistener.h"

#include "model/textforms.h"
#include "ui/controls/clickablelabel.h"
#include "ui/window/frameloom.h"

#include "ui/controls/sharedchooser.h"
#include "ui/dialogs/musiclines/musiclinedialog.h"
#include "ui/dialogs/projectname/projectnamedialog.h"
#include "ui/dialogs/skin/skinner.h"

#include <QComboBox>

// Parented to the window, so the window deletes it.
ConfigListener::ConfigListener(Frameloom *window) : QObject(window), window(window) {}

void ConfigListener::mouseClicked(ClickableLabel *label, Qt::MouseButton button)
{
    if (button != Qt::LeftButton || !label->isEnabled())
        return;
    Frameloom *w = window;
    // All three music-line labels open the same dialog.
    if (label == w->addMp3Line || label == w->mp3Line1 || label == w->mp3Line2)
        musicLineDialog();
    else if (label == w->ownMovieLineLabel)
        movieLineChooser();
    else if (label == w->projectNameLabel)
        projectNameDialog();
    else if (label == w->projectsFolderLabel)
        folderChooser();
    else if (label == w->selectSkin)
        skin();
    else if (label == w->enableTellAFriend)
        toggleTellAFriend();
    else if (label == w->enableAddToSite)
        toggleAddToSite();
    else if (label == w->enableTextAdLink)
        toggleTextAd();
}

void ConfigListener::musicLineDialog()
{
    Frameloom *w = window;
    // The dialog starts from the current paths and from the lengths it measured last time.
    MusicLineDialog dialog(w->chooser, w->mp3FileExtensionFilter, w->mp3Path1, w->mp3Path2,
                           line1Length, line2Length, w);
    dialog.exec();
    // Measured lengths count however the dialog closed; the paths only through "Select Lines".
    line1Length = dialog.line1Length();
    line2Length = dialog.line2Length();
    // Audio info is copied only when the dialog has some; otherwise the earlier info stays.
    if (dialog.audioInfo())
        w->audioInfo = *dialog.audioInfo();
    if (dialog.result() == QDialog::Accepted) {
        w->mp3Path1 = dialog.mp3Path1();
        w->mp3Path2 = dialog.mp3Path2();
        w->setMp31Label();
        w->setMp32Label();
    }
}

void ConfigListener::projectNameDialog()
{
    ProjectNameDialog dialog(window->projectName, window->projectsFolder, window);
    if (dialog.exec() == QDialog::Accepted) {
        window->projectName = dialog.projectName();
        window->setProjectNameLabel();
    }
}

void ConfigListener::folderChooser()
{
    // With no folder returned, the state and the label stay as they were.
    if (const auto folder = SharedChooser::chooseProjectsFolder(*window->chooser)) {
        window->projectsFolder = *folder;
        window->setProjectsFolderLabel();
    }
}

void ConfigListener::movieLineChooser()
{
    if (const auto path =
            SharedChooser::chooseMovieLine(*window->chooser, window->flvFileExtensionFilter)) {
        window->movieLine = *path;
        window->setOwnMovieLineLabel();
    }
}

void ConfigListener::skin()
{
    Frameloom *w = window;
    // The player follows the current size choice and is 50 pixels taller than the movie: the
    // default 400 by 300 gives a 400 by 350 player.
    TextForms::applySizeChoice(w->sizeCombo->currentIndex(), w->movieWidth, w->movieHeight);
    w->skinConfig.setPlayerWidth(w->movieWidth);
    w->skinConfig.setPlayerHeight(w->movieHeight + 50);
    // Colours that are not yet valid get defaults (black movie background, white player
    // background, black foreground); valid ones are kept.
    if (!w->skinConfig.getMovieBgColor().isValid())
        w->skinConfig.setMovieBgColor(Qt::black);
    if (!w->skinConfig.getBgColor().isValid())
        w->skinConfig.setBgColor(Qt::white);
    if (!w->skinConfig.getFgColor().isValid())
        w->skinConfig.setFgColor(Qt::black);
    Skinner skinner;
    skinner.configure(w->skinConfig, w);
}

void ConfigListener::toggleTellAFriend()
{
    // The icon holds the state: the label counts as off only while it shows noTick, compared by
    // the pixmap's address.
    const bool off = window->enableTellAFriend->icon() == &window->noTick;
    window->enableTellAFriend->setIcon(off ? &window->tick : &window->noTick);
    window->playerCanTellAFriend = off;
}

void ConfigListener::toggleAddToSite()
{
    Frameloom *w = window;
    // Turning the feature on opens its dialog at once; turning it off only disables its
    // configuration.
    if (w->enableAddToSite->icon() == &w->noTick) {
        w->enableAddToSite->setIcon(&w->tick);
        w->playerCanBeAddedToSite = true;
        w->configAddToSite();
    } else {
        w->enableAddToSite->setIcon(&w->noTick);
        w->playerCanBeAddedToSite = false;
        w->addToSiteConfig.setEnabled(false);
    }
}

void ConfigListener::toggleTextAd()
{
    Frameloom *w = window;
    // Same pattern as toggleAddToSite: on opens the text-ad dialog, off disables the text-ad
    // configuration.
    if (w->enableTextAdLink->icon() == &w->noTick) {
        w->enableTextAdLink->setIcon(&w->tick);
        w->playerCanShowTextAd = true;
        w->configTextAd();
    } else {
        w->enableTextAdLink->setIcon(&w->noTick);
        w->playerCanShowTextAd = false;
        w->textAdConfig.setEnabled(false);
    }
}
