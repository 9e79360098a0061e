/*
 * Routes clicks from the menu and the link buttons to the window's project commands, and carries
 * out New, Open and Save. Open reads and checks the whole project file before it changes anything.
 * It then builds the cards, decodes their pictures together, passes each root value through its
 * setter and replaces the strip. Last, it rebuilds thisProject from the fields it has just
 * applied. Save hands saveThisProject a snapshot of the window's fields and cards, and reports
 * only failures that have not already shown a message of their own.
 */
#include "ui/window/frameloom.h"

#include "build/projectfolder.h"
#include "build/projectsave.h"
#include "model/brmproject.h"
#include "model/projectname.h"
#include "platform/browseropener.h"
#include "platform/console.h"
#include "ui/cards/cardpictures.h"
#include "ui/cards/imagepane.h"
#include "ui/cards/slidestrip.h"
#include "ui/controls/messageboxes.h"
#include "ui/controls/sharedchooser.h"
#include "ui/widgets/imagebutton.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QScopeGuard>

// The project commands: the dispatcher of the menu and the link buttons, New, Open, Save, the
// links, and the snapshot that a save or build takes.

namespace {

// Gives Frameloom::NONE for an empty text, so BRMProject is handed NONE instead of an empty string
// for an unset MP3 line; any other text comes back unchanged.
QString noneWhenEmpty(const QString &text)
{
    return text.isEmpty() ? Frameloom::NONE : text;
}

} // namespace

// Compares the sender against each known widget pointer in turn, and a source that matches none of
// them is ignored. The ad keys are shifted by one: adSpaceLabel opens ad1url, ad1 opens ad2url and
// ad2 opens ad3url. This matches the pictures ad1image, ad2image and ad3image that buildStartPage
// puts on those buttons.
void Frameloom::actionPerformed(QObject *source)
{
    if (source == exitMenu)
        exitProgram();
    else if (source == newProject)
        newProjectCommand();
    else if (source == openProject)
        openProjectCommand();
    else if (source == saveProject)
        saveProjectCommand();
    else if (source == tellAFriend)
        openLink(QStringLiteral("tellafriendurl"));
    else if (source == makeMoneyWithBRM)
        openLink(QStringLiteral("makemoneyurl"));
    else if (source == adSpaceLabel)
        openLink(QStringLiteral("ad1url"));
    else if (source == ad1)
        openLink(QStringLiteral("ad2url"));
    else if (source == ad2)
        openLink(QStringLiteral("ad3url"));
}

void Frameloom::newProjectCommand()
{
    // Decides whether the current project is thrown away. It starts true, so an empty strip is
    // replaced without asking.
    bool dropSlides = true;
    if (!imagePanes().isEmpty()) {
        const auto answer = MessageBoxes::question(
            this, QStringLiteral("Do you want to save the changes to current project before "
                                 "creating a new project?"));
        // Yes saves first and drops the slides only if that save succeeds. No drops them unsaved.
        // Any other answer keeps the project as it is.
        if (answer == QMessageBox::Yes)
            dropSlides = saveAndTell();
        else
            dropSlides = answer == QMessageBox::No;
    }
    if (dropSlides) {
        // Only the project object and the cards are replaced; fields such as projectName and the
        // value labels keep what they showed.
        thisProject = std::make_shared<BRMProject>(QString(), QString(), QString(), QString(),
                                                   QString(), QString());
        imagePanes().clear();
    }
    // Runs whether or not the project was dropped, so the strip and the movie length label are
    // refreshed in both cases.
    reLayout();
}

void Frameloom::openProjectCommand()
{
    // An empty optional means the chooser was closed without a file, and then nothing happens.
    const auto path = SharedChooser::chooseFile(*chooser, QStringLiteral("Select Project"),
                                                brmFileExtensionFilter);
    if (!path)
        return;
    QString message;
    // The boolean result is not needed here. The message is filled both when the open is refused
    // and when it succeeds but skips pictures, so a non-empty message covers both cases.
    openProjectFile(*path, &message);
    if (!message.isEmpty())
        showFailure(message);
}

// Returns false with nothing applied when the path is not a regular file, the file cannot be read,
// its project name is refused or its content cannot be read. Otherwise it applies everything and
// returns true, possibly with a message that lists skipped pictures. message may be null.
bool Frameloom::openProjectFile(const QString &path, QString *message)
{
    if (message)
        message->clear();
    // Traces the reason, fills the message when there is one and yields false, so that each check
    // can simply return its result.
    const auto refuse = [&path, message](const QString &why) {
        Console::trace(QStringLiteral("Frameloom : open %1 failed: %2").arg(path, why));
        if (message)
            *message = QStringLiteral("The project could not be opened:\n") + why;
        return false;
    };

    // Opening many large pictures takes a while: show it, and paint what the closed chooser
    // uncovered before the work starts.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard restores the cursor on every return, including the early refusals.
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    if (isVisible())
        repaint();
    // Excluding user input lets the repaint and the cursor change appear without letting clicks
    // reach the window during the open.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // A FIFO would block the read until a writer comes, a device would be read without end.
    const QFileInfo file(path);
    // A path that does not exist passes this check and is left for the reader to report.
    if (file.exists() && !file.isFile())
        return refuse(QStringLiteral("%1 is not a regular file").arg(path));
    const ProjectFileResult result = ProjectFileReader::read(path);
    if (!result.ok)
        return refuse(result.errorString);
    // A name that cannot name the project's folder is refused before anything is applied.
    if (const std::optional<QString> problem = ProjectName::problemInFile(result.root))
        return refuse(*problem);

    QString unreadable;
    // When read gives no content, unreadable holds the reason, and the refusal prefixes it with
    // the path.
    const std::optional<ProjectContent> content =
        ProjectContentReader::read(result.root, &unreadable);
    if (!content)
        return refuse(path + QStringLiteral(": ") + unreadable);

    // Everything is read and checked: from here on the file is applied, all of it.
    std::vector<std::unique_ptr<ImagePane>> cards;
    // Collects each picture path that exists but is not a regular file, each one listed once,
    // however many slides use it.
    QStringList notRegular;
    // With no slides element the strip is left untouched. With one, even an empty one, the strip
    // is replaced.
    if (content->slides) {
        QStringList named;
        for (const ProjectContent::SlideValues &slide : std::as_const(*content->slides)) {
            cards.push_back(makeCard(slide));
            // A slide without a picture still gets its card; only slides that name a picture go
            // into named for decoding.
            if (slide.image.isNull())
                continue;
            named.append(slide.image);
            const QFileInfo info(slide.image);
            // A non-regular picture stays in named; it is only collected here so it can be
            // reported.
            if (info.exists() && !info.isFile() && !notRegular.contains(slide.image))
                notRegular.append(slide.image);
        }
        // The pictures are decoded together, on several threads.
        const QList<QImage> pictures = CardPictures::decodeAll(named);
        // next walks the decoded pictures in the order of named, which skips slides without a
        // picture. For example, slides A (picture), B (none) and C (picture) give named [A, C]:
        // card 0 takes pictures[0], card 1 takes nothing and card 2 takes pictures[1]. This relies
        // on decodeAll returning one image per name, in order.
        qsizetype next = 0;
        for (size_t i = 0; i < cards.size(); ++i) {
            const QString &picture = content->slides->at(qsizetype(i)).image;
            if (!picture.isNull())
                cards[i]->setImageFullPath(picture, pictures.at(next++));
        }
    }

    // From here on the window changes. The parsed root is kept in xml, then each root value goes
    // through its setter in the order of content->values.
    xml = result.root;
    for (const ProjectContent::RootValue &value : std::as_const(content->values))
        applyProjectValue(value);
    if (content->slides)
        applySlides(cards);
    // Built after the values are applied, so it takes the size and quality the combos now show,
    // and the MP3 paths with empty ones turned into NONE.
    thisProject = std::make_shared<BRMProject>(
        projectName, projectsFolder, sizeCombo->currentText(), noneWhenEmpty(mp3Path1),
        noneWhenEmpty(mp3Path2), qualityCombo->currentText());
    reLayout();

    // The open has already succeeded; the message only reports the skipped pictures, one per line.
    if (!notRegular.isEmpty()) {
        Console::trace(
            QStringLiteral("Frameloom : open %1: pictures that are not regular files: %2")
                .arg(path, notRegular.join(QStringLiteral(", "))));
        if (message)
            *message = QStringLiteral("These pictures are not regular files and were not "
                                      "read:\n") +
                       notRegular.join(u'\n');
    }
    return true;
}

// Text elements pass value.text and the three player colours pass value.colour. An element absent
// from content->values leaves that setting as it was before the open.
void Frameloom::applyProjectValue(const ProjectContent::RootValue &value)
{
    using Root = ProjectContent::Root;
    switch (value.element) {
    case Root::ProjectName:
        return setProjectName(value.text);
    case Root::ProjectsFolder:
        return setProjectsFolder(value.text);
    case Root::Size:
        return setSize(value.text);
    case Root::MovieLine:
        return setMovieLine(value.text);
    case Root::EnableAddToSite:
        return setEnableAddToSite(value.text);
    case Root::AddToSiteText:
        return setAddToSiteText(value.text);
    case Root::AddToSiteAffid:
        return setAddToSiteAffid(value.text);
    case Root::EnableTextAd:
        return setEnableTextAd(value.text);
    case Root::EnableTextEmbed:
        return setEnableTextEmbed(value.text);
    case Root::TextAdText:
        return setTextAdText(value.text);
    case Root::TextAdUrl:
        return setTextAdUrl(value.text);
    case Root::EnableTellAFriend:
        return setEnableTellAFriend(value.text);
    case Root::PlayerColor1:
        return setPlayerColor1(value.colour);
    case Root::PlayerColor2:
        return setPlayerColor2(value.colour);
    case Root::PlayerColor3:
        return setPlayerColor3(value.colour);
    case Root::Mp31:
        return setMp31(value.text);
    case Root::Mp32:
        return setMp32(value.text);
    case Root::Quality:
        return setQuality(value.text);
    }
}

// The card stays owned by the returned pointer until applySlides hands it to the strip. Duration
// is the only value that reads value.duration and Textcolor the only one that reads value.colour.
// The picture is set afterwards by openProjectFile.
std::unique_ptr<ImagePane> Frameloom::makeCard(const ProjectContent::SlideValues &slide)
{
    auto card = std::make_unique<ImagePane>(this, chooser);
    using Slide = ProjectContent::Slide;
    for (const ProjectContent::SlideValue &value : slide.values) {
        switch (value.element) {
        case Slide::Transition:
            card->setTransition(value.text);
            break;
        case Slide::Duration:
            card->setDuration(value.duration);
            break;
        case Slide::Text:
            card->setText(value.text);
            break;
        case Slide::TextTransition:
            card->setTextTransition(value.text);
            break;
        case Slide::Textposition:
            card->setTextposition(value.text);
            break;
        case Slide::Textfont:
            card->setTextfont(value.text);
            break;
        case Slide::Textstyle:
            card->setTextstyle(value.text);
            break;
        case Slide::Textcolor:
            card->setTextcolor(value.colour);
            break;
        case Slide::Textsize:
            card->setTextsize(value.text);
            break;
        case Slide::Transitionspeed:
            card->setTransitionspeed(value.text);
            break;
        case Slide::Textspeed:
            card->setTextspeed(value.text);
            break;
        }
    }
    return card;
}

void Frameloom::applySlides(std::vector<std::unique_ptr<ImagePane>> &cards)
{
    // The old cards are cleared first. Each new one is released to addImagePane, which leaves
    // cards holding null pointers. The placeholder is added last, so it ends the strip.
    strip->clear();
    for (std::unique_ptr<ImagePane> &card : cards)
        addImagePane(card.release());
    strip->addPlaceholder();
}

void Frameloom::saveProjectCommand()
{
    // The result is ignored, because saveAndTell has already shown any failure.
    saveAndTell();
}

// Returns true only when saveThisProject succeeds. newProjectCommand uses that result to decide
// whether the slides may be dropped.
bool Frameloom::saveAndTell()
{
    QString failure;
    // The snapshot is taken at the moment of the call, so the save sees the current fields, combos
    // and cards.
    if (saveThisProject(thisProject.get(), takeSnapshot(), *this, this, &failure))
        return true;
    // A save refused for a missing name or folder has shown its own message.
    if (ProjectSnapshot::isUnset(projectName) || ProjectSnapshot::isUnset(projectsFolder))
        return false;
    // A save that failed without giving a reason is reported with the project folder it tried to
    // write into.
    if (failure.isEmpty())
        failure = QStringLiteral("Nothing could be written into %1.")
                      .arg(ProjectFolder::path(projectsFolder, projectName));
    showFailure(QStringLiteral("The project could not be saved:\n") + failure);
    return false;
}

void Frameloom::openLink(const QString &key)
{
    // An empty optional means the key is absent from the configuration, and then the click is only
    // traced.
    const std::optional<QString> address = getProperty(key);
    if (!address) {
        Console::trace(
            QStringLiteral("Frameloom : no address for %1 in std/adconfig.ini").arg(key));
        return;
    }
    opener->open(*address);
}

// Copies the window's fields into a value that a save or build can use without reading the window.
// The cards give their slide entries in strip order. The two plugin addresses are set only when
// their keys exist; otherwise the snapshot keeps its defaults.
ProjectSnapshot Frameloom::takeSnapshot() const
{
    ProjectSnapshot snapshot;
    snapshot.projectName = projectName;
    snapshot.projectsFolder = projectsFolder;
    snapshot.sizeText = sizeCombo->currentText();
    snapshot.qualityText = qualityCombo->currentText();
    snapshot.mp3Path1 = mp3Path1;
    snapshot.mp3Path2 = mp3Path2;
    snapshot.movieLine = movieLine;
    snapshot.alreadyHaveMovieLine = alreadyHaveMovieLine;
    snapshot.playerCanTellAFriend = playerCanTellAFriend;
    snapshot.playerCanBeAddedToSite = playerCanBeAddedToSite;
    snapshot.playerCanShowTextAd = playerCanShowTextAd;
    snapshot.skinConfig = skinConfig;
    snapshot.textAdConfig = textAdConfig;
    snapshot.addToSiteConfig = addToSiteConfig;
    snapshot.movieWidth = movieWidth;
    snapshot.movieHeight = movieHeight;
    snapshot.frameRate = frameRate;
    for (const ImagePane *card : strip->imagePanes())
        snapshot.slides.append(card->getSlideEntry());
    if (const auto url = getProperty(QStringLiteral("plugininstallerurl")))
        snapshot.pluginInstallerUrl = *url;
    if (const auto url = getProperty(QStringLiteral("plugindownloadpageurl")))
        snapshot.pluginDownloadPageUrl = *url;
    return snapshot;
}
