/*
 * Saves a project and publishes its web files. saveThisProject runs save inside handlers, so no
 * exception leaves it. save first checks that the project, name and projects folder are given and
 * that ProjectValues finds no problem. It then fills the BRMProject, generates its text, ensures
 * the folder and writes the .brp file. After that it writes playerConfig.xml, the HTML page,
 * js/index.php, addtosite.php, tellafriend.php and tell.php in that order, posting a status text
 * before and after most of them. Each step stops at the first failure through fail; files written
 * earlier stay.
 */
#include "build/projectsave.h"

#include "build/buildstatuslistener.h"
#include "build/htmlpage.h"
#include "build/outputfile.h"
#include "build/phpscripts.h"
#include "build/playerconfig.h"
#include "build/projectfolder.h"
#include "build/usernotifier.h"
#include "model/brmproject.h"
#include "model/projectsnapshot.h"
#include "model/projectvalues.h"
#include "model/textforms.h"
#include "platform/charsets.h"
#include "platform/console.h"

#include <QDir>
#include <QFileInfo>
#include <exception>

using namespace Qt::StringLiterals;

namespace {

QString yesNo(bool value)
{
    return value ? u"yes"_s : u"no"_s;
}

void trace(const QString &text)
{
    Console::trace(u"Frameloom : saveThisProject : "_s + text);
}

// Traces why the save stops and hands the same words to the caller; always false.
bool fail(QString *failure, const QString &text)
{
    trace(text);
    if (failure)
        *failure = text;
    return false;
}

// Copies the snapshot into the project. Stops at the first skin colour that is unset
// (the colours cannot be written then); the earlier values stay set.
bool fillProject(BRMProject &project, const ProjectSnapshot &snapshot, QString *failure)
{
    project.setSlides(snapshot.slides);
    project.projectName = snapshot.projectName;
    project.projectDir = snapshot.projectsFolder;
    project.projectSize = snapshot.sizeText;
    // An empty MP3 path is stored as "none".
    project.projectMp31 = snapshot.mp3Path1.isEmpty() ? u"none"_s : snapshot.mp3Path1;
    project.projectMp32 = snapshot.mp3Path2.isEmpty() ? u"none"_s : snapshot.mp3Path2;
    project.projectQuality = snapshot.qualityText;

    const AddToSiteConfig &addToSite = snapshot.addToSiteConfig;
    const TextAdConfig &textAd = snapshot.textAdConfig;
    project.setProjectMovieLine(snapshot.movieLine);
    project.setProjectAddToSiteEnable(yesNo(snapshot.playerCanBeAddedToSite));
    project.setProjectAddToSite(addToSite.getText());
    project.setProjectAddToSiteAffid(addToSite.getDefaultAffiliateID());
    project.setProjectTextAdEnable(yesNo(snapshot.playerCanShowTextAd));
    // The embed flag is stored as "true" or "false", unlike the "yes" and "no" switches around it.
    project.setProjectTextAdEmbed(textAd.getEmbed() ? u"true"_s : u"false"_s);
    project.setProjectTextAdAdText(textAd.getText());
    project.setProjectTextAdUrl(textAd.getUrl());
    project.setProjectTellAFriendEnable(yesNo(snapshot.playerCanTellAFriend));

    const SkinConfig &skin = snapshot.skinConfig;
    // Each colour is paired with the setter it feeds and its name for the message, so one loop
    // checks and sets all three in this order. For example, an unset player background leaves the
    // movie background already set in the project and the foreground untouched.
    const struct
    {
        QColor colour;
        void (BRMProject::*setter)(const QString &);
        const char16_t *what;
    } colours[] = {
        {skin.getMovieBgColor(), &BRMProject::setProjectPlayerColor1, u"movie background"},
        {skin.getBgColor(), &BRMProject::setProjectPlayerColor2, u"player background"},
        {skin.getFgColor(), &BRMProject::setProjectPlayerColor3, u"player foreground"},
    };
    for (const auto &entry : colours) {
        if (!entry.colour.isValid()) {
            return fail(failure,
                        u"Cannot save %1: the %2 colour is not set"_s.arg(
                            ProjectFolder::path(snapshot.projectsFolder, snapshot.projectName),
                            QString::fromUtf16(entry.what)));
        }
        (project.*entry.setter)(TextForms::getColor(entry.colour));
    }
    return true;
}

// Makes the project's folder when it is missing, one level inside the projects folder.
bool ensureProjectFolder(const ProjectSnapshot &snapshot, QString *failure)
{
    const QString folder = ProjectFolder::path(snapshot.projectsFolder, snapshot.projectName);
    QString reason;
    if (ProjectFolder::ensure(snapshot.projectsFolder, snapshot.projectName, &reason))
        return true;
    return fail(failure, u"Cannot make the project's folder %1: %2"_s.arg(folder, reason));
}

bool ensureSubfolder(const QString &folder, const QString &name, QString *failure)
{
    QString reason;
    if (ProjectFolder::ensure(folder, name, &reason))
        return true;
    return fail(failure,
                u"Cannot make the folder %1: %2"_s.arg(ProjectFolder::path(folder, name), reason));
}

bool writeFile(const QString &path, const QByteArray &data, QString *failure)
{
    QString error;
    if (OutputFile::write(path, data, &error))
        return true;
    return fail(failure, error);
}

bool save(BRMProject *project, const ProjectSnapshot &snapshot, BuildStatusListener &listener,
          UserNotifier *notifier, QString *failure)
{
    // This refusal posts nothing and traces nothing, and it leaves failure unset; only the
    // notifier, when given, tells the user.
    if (!project || ProjectSnapshot::isUnset(snapshot.projectName) ||
        ProjectSnapshot::isUnset(snapshot.projectsFolder)) {
        if (notifier)
            notifier->showInformation(
                u"You have not entered either Project Name or Project Folder!!!"_s);
        return false;
    }
    // Whoever hands the values over, the name must name one folder inside the projects
    // folder, and every value must reach the files as it is.
    if (const std::optional<QString> problem = ProjectValues::problem(snapshot)) {
        trace(u"cannot save the project: %1"_s.arg(*problem));
        if (failure)
            *failure = *problem;
        return false;
    }

    listener.showMessage(u"Saving Project..."_s);
    // Filling must come first: generateProject reads what fillProject set.
    if (!fillProject(*project, snapshot, failure))
        return false;
    // The project text is generated before the folder is made, so nothing on disk changes until
    // the colours have passed.
    const QString projectText = project->generateProject();
    if (!ensureProjectFolder(snapshot, failure))
        return false;
    const QString folder = ProjectFolder::path(snapshot.projectsFolder, snapshot.projectName);
    const auto inFolder = [&folder](const QString &name) -> QString {
        return folder + QDir::separator() + name;
    };
    // The project file and the PHP files are encoded in the system character set, and
    // playerConfig.xml in UTF-8 to match its XML declaration. The HTML page is encoded in Latin-1,
    // with references for what Latin-1 cannot hold.
    if (!writeFile(inFolder(snapshot.projectName + u".brp"_s), Charsets::toSystem(projectText),
                   failure))
        return false;
    listener.showMessage(u"Project saved successfully..."_s);

    // Every remaining text is built from the snapshot before the next file is written.
    const QString htmlText = HtmlPage::text(snapshot);
    const QString embedText = PhpScripts::embedScript(snapshot);
    const QString addToSiteText = PhpScripts::addToSitePage(snapshot);
    const QString tellAFriendText = PhpScripts::tellAFriendPage();
    const QString tellText = PhpScripts::tellScript();
    const QString playerConfigText = PlayerConfig::text(snapshot);

    listener.showMessage(u"Saving Player Configuration..."_s);
    if (!writeFile(inFolder(u"playerConfig.xml"_s), Charsets::toUtf8(playerConfigText), failure))
        return false;

    listener.showMessage(u"Writing HTML Code..."_s);
    if (!writeFile(inFolder(snapshot.projectName + u".html"_s),
                   Charsets::toLatin1WithReferences(htmlText), failure))
        return false;
    listener.showMessage(u"HTML Code Successfully Written..."_s);

    listener.showMessage(u"Writing JS Code..."_s);
    // The js subfolder is ensured just before index.php goes into it; when the folder fails, the
    // short circuit skips the write.
    if (!ensureSubfolder(folder, u"js"_s, failure) ||
        !writeFile(inFolder(u"js"_s) + QDir::separator() + u"index.php"_s,
                   Charsets::toSystem(embedText), failure))
        return false;
    listener.showMessage(u"JS Code Successfully Written..."_s);

    listener.showMessage(u"Writing Add to Site Code..."_s);
    if (!writeFile(inFolder(u"addtosite.php"_s), Charsets::toSystem(addToSiteText), failure))
        return false;
    listener.showMessage(u"Add To Site Code Successfully Written..."_s);

    listener.showMessage(u"Writing Tell A Friend Code..."_s);
    if (!writeFile(inFolder(u"tellafriend.php"_s), Charsets::toSystem(tellAFriendText), failure))
        return false;
    listener.showMessage(u"Tell A Friend Code Successfully Written..."_s);

    listener.showMessage(u"Writing Teller Code..."_s);
    if (!writeFile(inFolder(u"tell.php"_s), Charsets::toSystem(tellText), failure))
        return false;
    listener.showMessage(u"Teller Code Successfully Written..."_s);
    return true;
}

} // namespace

// Every path out returns a bool. A failure caught here is traced and handed to failure like any
// other.
bool saveThisProject(BRMProject *project, const ProjectSnapshot &snapshot,
                     BuildStatusListener &listener, UserNotifier *notifier, QString *failure)
{
    // Nothing is thrown past the save: Save in the window has no handler of its own.
    try {
        return save(project, snapshot, listener, notifier, failure);
    } catch (const std::exception &e) {
        // The exception's text is read in the local 8-bit encoding.
        return fail(failure, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return fail(failure, u"unexpected error"_s);
    }
}
