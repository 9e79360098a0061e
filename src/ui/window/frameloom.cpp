/*
 * Builds the main window and runs its status channel and build thread. The constructor creates the
 * shared chooser, the slide strip, the menus, both pages and the listeners, then sizes the window
 * once and fixes that size. A build runs on one std::thread at a time. Its status calls are posted
 * to the GUI thread, where endBuilding leaves the building state. buildStop ties the thread to the
 * window's end: closing or Exit requests a stop, and the destructor joins the thread.
 */
#include "ui/window/frameloom.h"

#include "build/buildoutcome.h"
#include "build/moviebuild.h"
#include "model/brmproject.h"
#include "platform/browseropener.h"
#include "platform/console.h"
#include "ui/cards/slidestrip.h"
#include "ui/controls/clickablelabel.h"
#include "ui/controls/inputblocker.h"
#include "ui/controls/messageboxes.h"
#include "ui/controls/sharedchooser.h"
#include "ui/widgets/imagebutton.h"
#include "ui/widgets/imagepreviewpanel.h"
#include "ui/window/configlistener.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QThread>

// Construction, the status channel and the end of the program.

const QString Frameloom::NONE = QStringLiteral("none");
// A bold 20-pixel Arial until main() replaces it.
QFont Frameloom::font = [] {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(20);
    f.setBold(true);
    return f;
}();
bool Frameloom::DEBUG = false;

namespace {

// What the user is told when a build ended with failures or with pictures read incompletely;
// empty when it went well.
QString outcomeText(const BuildOutcome &outcome)
{
    // Undecoded pictures are listed in both cases: after the failures when the build failed, or on
    // their own when it succeeded.
    const QString pictures = outcome.undecodedPictures.join(u'\n');
    if (!outcome.succeeded()) {
        QString text = QStringLiteral("The build failed:\n") + outcome.failures.join(u'\n');
        if (!pictures.isEmpty())
            text += QStringLiteral("\n\nThese pictures could not be read completely; their slides "
                                   "show only what could be read:\n") +
                    pictures;
        return text;
    }
    if (!pictures.isEmpty())
        return QStringLiteral("The build completed, but these pictures could not be read "
                              "completely; their slides show only what could be read:\n") +
               pictures;
    // An empty text tells endBuilding to show no message.
    return QString();
}

} // namespace

Frameloom::Frameloom(const PropertiesFile &settings, QWidget *parent)
    : QMainWindow(parent), props(settings)
{
    setWindowTitle(QStringLiteral("Frameloom 2.0"));
    // Both the destructor and endBuilding turn the blocker off again.
    inputBlocker = new InputBlocker(this, this);
    defaultOpener = std::make_unique<BrowserOpener>();
    // opener starts at the owned default; setBrowserOpener falls back to the default when it is
    // given null.
    opener = defaultOpener.get();

    savingLabel = new QLabel(QStringLiteral("Saving..."));
    progressBar = new QProgressBar;
    progressBar->setOrientation(Qt::Horizontal);
    progressBar->setRange(0, 100);
    progressBar->setTextVisible(false);
    progressBar->setAutoFillBackground(false);

    // The one file chooser of the program, shared by the slide cards and the dialogs.
    chooser = new SharedChooser(this);
    // The strip takes the chooser, so the chooser must be created first.
    strip = std::make_unique<SlideStrip>(this, chooser);

    tick = QPixmap(QStringLiteral("std/tick.png"));
    noTick = QPixmap(QStringLiteral("std/notick.png"));
    mp3FileExtensionFilter =
        FileExtensionFilter(QStringLiteral("mp3"), QStringLiteral("MP3 Files"));
    brmFileExtensionFilter =
        FileExtensionFilter(QStringLiteral("brp"), QStringLiteral("Frameloom Project Files"));
    flvFileExtensionFilter =
        FileExtensionFilter(QStringLiteral("flv"), QStringLiteral("Flash Video Files"));
    setWindowIcon(QIcon(QStringLiteral("std/logo32.png")));

    buildMenus();

    preview = new ImagePreviewPanel;
    preview->attachTo(chooser);

    buildStartPage();
    buildConfigurationPage();

    // The labels must exist before they are connected here, so the listener is created after both
    // pages are built.
    configListener = new ConfigListener(this);
    // Each lambda captures its label, so mouseClicked can choose by it.
    for (ClickableLabel *label :
         {addMp3Line, mp3Line1, mp3Line2, ownMovieLineLabel, projectNameLabel, projectsFolderLabel,
          selectSkin, viralConfig, enableTellAFriend, enableAddToSite, enableTextAdLink}) {
        connect(
            label, &ClickableLabel::clicked, configListener,
            [this, label](Qt::MouseButton button) { configListener->mouseClicked(label, button); });
    }
    connect(backToCreate, &ImageButton::clicked, this,
            [this] { prevButtonListener.actionPerformed(); });
    connect(completeProject, &ImageButton::clicked, this,
            [this] { buildButtonListener.actionPerformed(); });

    // Fills the value labels from the initial editing state.
    setProjectNameLabel();
    setProjectsFolderLabel();
    setOwnMovieLineLabel();
    setMp31Label();
    setMp32Label();

    // The input blocker's overlay covers the whole window, menu bar included.
    glassPane = new QWidget(this);
    // Hidden until buildStarted sizes it to the window and raises it above the pages.
    glassPane->setAttribute(Qt::WA_NoSystemBackground);
    glassPane->setCursor(Qt::WaitCursor);
    glassPane->hide();

    adjustSize();
    // The window stays fixed at the size its contents asked for once everything was built.
    setFixedSize(size());
    // The frame's top-left corner at the screen's: a window manager honours a position set
    // before the window is first shown.
    move(0, 0);

    // A project of six empty strings; the build's save fills it.
    thisProject = std::make_shared<BRMProject>(QString(), QString(), QString(), QString(),
                                               QString(), QString());

    // Same defaults as ConfigListener::skin: a player 50 pixels taller than the movie, and black,
    // white and black wherever a colour is not valid.
    skinConfig.setPlayerWidth(movieWidth);
    skinConfig.setPlayerHeight(movieHeight + 50);
    if (!skinConfig.getMovieBgColor().isValid())
        skinConfig.setMovieBgColor(Qt::black);
    if (!skinConfig.getBgColor().isValid())
        skinConfig.setBgColor(Qt::white);
    if (!skinConfig.getFgColor().isValid())
        skinConfig.setFgColor(Qt::black);
}

Frameloom::~Frameloom()
{
    // The stop is requested before the join, so a running build ends early and the destructor does
    // not wait for a full build.
    buildStop.request();
    if (buildThread.joinable())
        buildThread.join();
    // Unblocks input in case the window goes away while a build is running.
    inputBlocker->setBlocking(false);
}

PropertiesFile Frameloom::readSettings()
{
    PropertiesFile settings;
    // A failed load still returns the settings object, so every lookup then finds nothing.
    if (!settings.load(QStringLiteral("std/adconfig.ini")))
        Console::trace(QStringLiteral("Frameloom : reading settings failed: ") +
                       settings.errorString());
    return settings;
}

void Frameloom::buildMenus()
{
    menuBar = new QMenuBar(this);
    projectMenu = new QMenu(QStringLiteral("Project"), menuBar);
    newProject = projectMenu->addAction(QStringLiteral("New Project..."));
    openProject = projectMenu->addAction(QStringLiteral("Open Project..."));
    saveProject = projectMenu->addAction(QStringLiteral("Save..."));
    exitMenu = projectMenu->addAction(QStringLiteral("Exit"));
    for (QAction *item : {newProject, openProject, saveProject, exitMenu})
        connect(item, &QAction::triggered, this, [this, item] { actionPerformed(item); });
    menuBar->addMenu(projectMenu);
    setMenuBar(menuBar);
}

std::optional<QString> Frameloom::getProperty(const QString &key) const
{
    return props.value(key);
}

// Status channel ------------------------------------------------------------------------------

void Frameloom::showMessage(const QString &text)
{
    // The call is queued even on the GUI thread, so the label changes on a later pass of the event
    // loop, in the order the texts were posted.
    QMetaObject::invokeMethod(
        this, [this, text] { savingLabel->setText(text); }, Qt::QueuedConnection);
}

void Frameloom::buildStarted()
{
    // Posting instead of running here keeps every widget call on the GUI thread.
    if (thread() != QThread::currentThread()) {
        QMetaObject::invokeMethod(
            this, [this] { buildStarted(); }, Qt::QueuedConnection);
        return;
    }
    inputBlocker->setBlocking(true);
    glassPane->setGeometry(rect());
    glassPane->raise();
    glassPane->show();
    setCursor(Qt::WaitCursor);
    savingLabel->show();
    progressBar->show();
    // A range of 0 to 0 makes the bar show a busy indicator with no percentage; endBuilding
    // restores 0 to 100.
    progressBar->setRange(0, 0);
}

void Frameloom::buildEnded(const BuildOutcome &outcome)
{
    // The lambda holds its own copy of the outcome, because the caller's object may be gone by the
    // time the queued call runs.
    QMetaObject::invokeMethod(
        this, [this, outcome] { endBuilding(outcome); }, Qt::QueuedConnection);
}

void Frameloom::endBuilding(const BuildOutcome &outcome)
{
    // Undoes each step of buildStarted: cursor, status line, bar, overlay and input blocking.
    unsetCursor();
    savingLabel->hide();
    progressBar->hide();
    progressBar->setRange(0, 100);
    glassPane->hide();
    inputBlocker->setBlocking(false);
    // A build that went well stays quiet; anything else is told once, here.
    const QString text = outcomeText(outcome);
    if (!text.isEmpty())
        showFailure(text);
}

void Frameloom::startBuildWorker(ProjectSnapshot snapshot)
{
    // Joining first keeps at most one build thread; assigning to a std::thread that is still
    // joinable would call std::terminate.
    if (buildThread.joinable())
        buildThread.join();
    // Clears an earlier stop request so the new build does not start out stopped.
    buildStop.reset();
    // The window is the build's listener: the build calls showMessage and buildEnded on its
    // thread, and each posts its call on to the GUI thread, where they run in that order.
    // (createVideo alone would name the window's create button.)
    buildThread = std::thread([this, project = thisProject, snapshot = std::move(snapshot)] {
        ::createVideo(project.get(), snapshot, *this, &buildStop);
    });
}

void Frameloom::showInformation(const QString &text)
{
    MessageBoxes::information(this, MessageBoxes::messageTitle, text);
}

void Frameloom::showFailure(const QString &text)
{
    MessageBoxes::warning(this, MessageBoxes::messageTitle, text);
}

void Frameloom::setBrowserOpener(BrowserOpener *replacement)
{
    opener = replacement ? replacement : defaultOpener.get();
}

void Frameloom::closeEvent(QCloseEvent *event)
{
    // The close is always accepted; with DEBUG set, only the window goes away and the event loop
    // keeps running.
    event->accept();
    if (!DEBUG)
        exitProgram();
}

void Frameloom::exitProgram()
{
    buildStop.request();
    // Ends the event loop with exit code 0; the build thread is joined later, in the destructor.
    QCoreApplication::exit(0);
}

void Frameloom::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The check covers resize events that arrive before the glass pane exists.
    if (glassPane)
        glassPane->setGeometry(rect());
}
