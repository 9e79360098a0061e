/*
 * Holds the setters through which applyProjectValue writes a project file's values into the
 * window's fields, value labels, combos and viral configurations. It also holds the dialogs that
 * edit the text ad and the add-to-site settings. Each path or name setter stores its value, then
 * redraws its label with the full text in the tool tip.
 */
#include "ui/window/frameloom.h"

#include "ui/controls/clickablelabel.h"
#include "ui/controls/tooltips.h"
#include "ui/dialogs/viral/addtositedialog.h"
#include "ui/dialogs/viral/textaddialog.h"

#include <QComboBox>

// The value labels, the setters through which a project file is applied, and the viral
// switches' dialogs.

namespace {

// The tool tip holds the whole value; a value too long for the label is shortened there.
void setValueLabel(ClickableLabel *label, const QString &prefix, const QString &value,
                   ClickableLabel::Shortening shortening)
{
    label->setText(prefix, value, shortening);
    label->setToolTip(ToolTips::plain(prefix + value));
}

// A path gives up its leading folders first: the file's or folder's own name stays in view.
constexpr ClickableLabel::Shortening pathElision = ClickableLabel::Shortening::AsPath;

// Case-insensitive, so "YES" counts as on; any other text, including an empty one, counts as off.
bool isYes(const QString &text)
{
    return text.compare(u"yes", Qt::CaseInsensitive) == 0;
}

void selectItem(QComboBox *combo, const QString &text)
{
    // The match is exact and case-sensitive. A value that names no item leaves the current
    // selection as it was.
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

} // namespace

void Frameloom::setProjectNameLabel()
{
    // A name is cut at its end, while the paths below lose their leading folders.
    setValueLabel(projectNameLabel, QStringLiteral("Project Name: "), projectName,
                  ClickableLabel::Shortening::AtEnd);
}

void Frameloom::setProjectsFolderLabel()
{
    setValueLabel(projectsFolderLabel, QStringLiteral("Folder: "), projectsFolder, pathElision);
}

void Frameloom::setOwnMovieLineLabel()
{
    setValueLabel(ownMovieLineLabel, QStringLiteral("Own Movie Line: "), movieLine, pathElision);
}

void Frameloom::setMp31Label()
{
    setValueLabel(mp3Line1, QStringLiteral("Line1: "), mp3Path1, pathElision);
}

void Frameloom::setMp32Label()
{
    setValueLabel(mp3Line2, QStringLiteral("Line2: "), mp3Path2, pathElision);
}

void Frameloom::setProjectName(const QString &value)
{
    projectName = value;
    setProjectNameLabel();
}

void Frameloom::setProjectsFolder(const QString &value)
{
    projectsFolder = value;
    setProjectsFolderLabel();
}

void Frameloom::setMovieLine(const QString &value)
{
    movieLine = value;
    setOwnMovieLineLabel();
}

void Frameloom::setMp31(const QString &value)
{
    mp3Path1 = value;
    setMp31Label();
}

void Frameloom::setMp32(const QString &value)
{
    mp3Path2 = value;
    setMp32Label();
}

void Frameloom::setSize(const QString &value)
{
    selectItem(sizeCombo, value);
}

void Frameloom::setQuality(const QString &value)
{
    selectItem(qualityCombo, value);
}

void Frameloom::setEnableTextAd(const QString &value)
{
    // The tick icon, the player flag and the configuration's enabled state are set together, so
    // they agree.
    const bool on = isYes(value);
    enableTextAdLink->setIcon(on ? &tick : &noTick);
    playerCanShowTextAd = on;
    textAdConfig.setEnabled(on);
}

void Frameloom::setEnableAddToSite(const QString &value)
{
    const bool on = isYes(value);
    enableAddToSite->setIcon(on ? &tick : &noTick);
    playerCanBeAddedToSite = on;
    addToSiteConfig.setEnabled(on);
}

void Frameloom::setEnableTellAFriend(const QString &value)
{
    // Unlike the other two switches, this one has no configuration object to enable.
    const bool on = isYes(value);
    enableTellAFriend->setIcon(on ? &tick : &noTick);
    playerCanTellAFriend = on;
}

void Frameloom::setEnableTextEmbed(const QString &value)
{
    // This value is compared with "true", not "yes" like the switches.
    textAdConfig.setEmbed(value.compare(u"true", Qt::CaseInsensitive) == 0);
}

void Frameloom::setTextAdText(const QString &value)
{
    textAdConfig.setText(value);
}

void Frameloom::setTextAdUrl(const QString &value)
{
    textAdConfig.setUrl(value);
}

void Frameloom::setAddToSiteText(const QString &value)
{
    addToSiteConfig.setText(value);
}

void Frameloom::setAddToSiteAffid(const QString &value)
{
    addToSiteConfig.setDefaultAffiliateID(value);
}

void Frameloom::setPlayerColor1(const QColor &colour)
{
    skinConfig.setMovieBgColor(colour);
}

void Frameloom::setPlayerColor2(const QColor &colour)
{
    skinConfig.setBgColor(colour);
}

void Frameloom::setPlayerColor3(const QColor &colour)
{
    skinConfig.setFgColor(colour);
}

// The viral dialogs ---------------------------------------------------------------------------

void Frameloom::configTextAd()
{
    TextAdDialog dialog(textAdConfig, this);
    dialog.exec();
    // Switching off in the dialog clears the tick and the flag. A dialog closed without switching
    // off changes neither.
    if (dialog.switchedOff()) {
        enableTextAdLink->setIcon(&noTick);
        playerCanShowTextAd = false;
    }
}

void Frameloom::configAddToSite()
{
    AddToSiteDialog dialog(addToSiteConfig, this);
    dialog.exec();
    if (dialog.switchedOff()) {
        enableAddToSite->setIcon(&noTick);
        playerCanBeAddedToSite = false;
    }
}
