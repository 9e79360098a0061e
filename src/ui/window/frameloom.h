#pragma once

#include "build/buildstatuslistener.h"
#include "build/buildstop.h"
#include "build/usernotifier.h"
#include "model/addtositeconfig.h"
#include "model/projectcontent.h"
#include "model/projectfilereader.h"
#include "model/projectsnapshot.h"
#include "model/skinconfig.h"
#include "model/textadconfig.h"
#include "platform/propertiesfile.h"
#include "ui/cards/slidestriphost.h"
#include "ui/widgets/fileextensionfilter.h"
#include "ui/window/buildbuttonlistener.h"
#include "ui/window/createbuttonlistener.h"
#include "ui/window/movielinebuttonlistener.h"
#include "ui/window/nextbuttonlistener.h"
#include "ui/window/prevbuttonlistener.h"

#include <QFont>
#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <QVariantMap>
#include <initializer_list>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

class BRMProject;
class BackgroundScrollPane;
class BrowserOpener;
class ClickableLabel;
class ConfigListener;
class ImageButton;
class ImagePanel;
class ImagePane;
class ImagePreviewPanel;
class SlideStrip;
class InputBlocker;
class QAction;
class QComboBox;
class QFileDialog;
class QLabel;
class QMenu;
class QMenuBar;
class QProgressBar;

// The one main window: it owns the editing state, builds the three wizard pages, runs the
// project commands and the build start, and is the window's side of the status channel.
// Its members are the editor's state; the handler classes and the tests reach them directly.
// A page is no object of its own, so the class is one, its definition split by concern:
// frameloom.cpp (construction, status channel, the build's thread), frameloompages.cpp
// (pages, slide strip, movie length), frameloomcommands.cpp (menu, links, New, Open, Save)
// and frameloomsetters.cpp (setters, value labels, viral dialogs).
class Frameloom : public QMainWindow,
                  public BuildStatusListener,
                  public UserNotifier,
                  public SlideStripHost
{
    Q_OBJECT

public:
    // Marks an unset name, folder, music line or movie line.
    static const QString NONE;
    // The title font every heading derives from; main() replaces it with the loaded font.
    static QFont font;
    // When set, closing the window only disposes of it instead of ending the program.
    static bool DEBUG;

    // Builds the window on the GUI thread from the settings read at start-up.
    explicit Frameloom(const PropertiesFile &settings, QWidget *parent = nullptr);
    ~Frameloom() override;

    // Reads std/adconfig.ini from the working directory; a trace on standard error when it
    // cannot be read (every key then reads as absent).
    static PropertiesFile readSettings();

    // The value of a key of the settings file, or none.
    std::optional<QString> getProperty(const QString &key) const;

    // Status channel: the build calls both on its worker thread, a save outside a build calls
    // showMessage on the GUI thread. Each only posts its call to the GUI thread, which runs
    // them in the order posted: the texts in order, the end of a build after its last text.
    void showMessage(const QString &text) override;
    void buildEnded(const BuildOutcome &outcome) override;
    // Enters the building state: input blocked, wait cursor, status line and bar shown. The
    // build start calls it on the GUI thread; called on another thread, it posts itself there.
    void buildStarted();

    // A modal information message owned by the window.
    void showInformation(const QString &text) override;

    // Replaces the opener of the link buttons (tests record the addresses); not owned.
    void setBrowserOpener(BrowserOpener *opener);

    // The dispatcher of the menu items and link buttons, choosing by the source.
    void actionPerformed(QObject *source);

    // Reads a project file into the editing state and new slide cards (the Open command
    // after the chooser). The whole file is read and checked first and applied only when
    // every value can be taken, so a file that fails changes nothing; false then, with a
    // trace. message (if given) receives what to tell the user: why the file was refused, or
    // which pictures of an opened project were not read; empty when there is nothing to tell.
    bool openProjectFile(const QString &path, QString *message = nullptr);

    // The editing state as one snapshot for a save or build.
    ProjectSnapshot takeSnapshot() const;

    // Label refreshers and the setters through which a project file is applied.
    void setProjectNameLabel();
    void setProjectsFolderLabel();
    void setOwnMovieLineLabel();
    void setMp31Label();
    void setMp32Label();
    void setProjectName(const QString &value);
    void setProjectsFolder(const QString &value);
    void setMovieLine(const QString &value);
    void setMp31(const QString &value);
    void setMp32(const QString &value);
    void setSize(const QString &value);
    void setQuality(const QString &value);
    void setEnableTextAd(const QString &value);
    void setEnableAddToSite(const QString &value);
    void setEnableTellAFriend(const QString &value);
    void setEnableTextEmbed(const QString &value);
    void setTextAdText(const QString &value);
    void setTextAdUrl(const QString &value);
    void setAddToSiteText(const QString &value);
    void setAddToSiteAffid(const QString &value);
    // The player colours: movie background, player background, foreground.
    void setPlayerColor1(const QColor &colour);
    void setPlayerColor2(const QColor &colour);
    void setPlayerColor3(const QColor &colour);

    // The slide strip (kept by the SlideStrip): the cards in slide order, the placeholder
    // never among them; reLayout() rebuilds the strip and ends it with a fresh placeholder.
    QList<ImagePane *> &imagePanes() override;
    void reLayout() override;
    void addImagePane(ImagePane *card) override;
    QWidget *getThumbsPane() override;
    QFont titleFont() const override { return font; }

    // The movie length label, filled from the cards as they stand. It follows every change of
    // the slides: the strip's layout, and each card's duration and transition speed.
    void computeAndDisplayTotalMovieLength();

    // One modal message that says what failed and why.
    void showFailure(const QString &text);

    // The viral dialogs; each returns when its dialog has closed.
    void configTextAd();
    void configAddToSite();

    // Editing state.
    std::shared_ptr<BRMProject> thisProject;
    QString projectName = NONE;
    QString projectsFolder = NONE;
    QString mp3Path1 = NONE;
    QString mp3Path2 = NONE;
    QString movieLine = NONE;
    int movieWidth = 400;
    int movieHeight = 300;
    int frameRate = 30;
    bool alreadyHaveMovieLine = false;
    bool playerCanTellAFriend = false;
    bool playerCanBeAddedToSite = false;
    bool playerCanShowTextAd = false;
    SkinConfig skinConfig;
    AddToSiteConfig addToSiteConfig;
    TextAdConfig textAdConfig;
    QVariantMap audioInfo;
    PropertiesFile props;
    ProjectElement xml;
    const QString videoLengthTemplate = QStringLiteral("Your video will last {0} seconds");

    // Widgets.
    QMenuBar *menuBar = nullptr;
    QMenu *projectMenu = nullptr;
    QAction *newProject = nullptr;
    QAction *openProject = nullptr;
    QAction *saveProject = nullptr;
    QAction *exitMenu = nullptr;

    ImagePanel *screen = nullptr;
    ImageButton *tellAFriend = nullptr;
    ImageButton *makeMoneyWithBRM = nullptr;
    QLabel *mainNoteLabel = nullptr;
    ImageButton *ad1 = nullptr;
    ImageButton *ad2 = nullptr;
    ImageButton *showNextPane = nullptr;
    ImagePanel *adSpacePanel = nullptr;
    ImageButton *adSpaceLabel = nullptr;
    ImageButton *haveVideoLine = nullptr;
    ImageButton *createVideo = nullptr;
    ImageButton *backToCreate = nullptr;
    ImageButton *completeProject = nullptr;

    BackgroundScrollPane *thumbScrollPane = nullptr;
    QWidget *thumbsPane = nullptr;

    QWidget *screenThree = nullptr;
    QLabel *configureVideo = nullptr;
    QLabel *yourVideoTime = nullptr;
    ClickableLabel *addMp3Line = nullptr;
    ClickableLabel *mp3Line1 = nullptr;
    ClickableLabel *mp3Line2 = nullptr;
    ClickableLabel *ownMovieLineLabel = nullptr;
    ClickableLabel *projectNameLabel = nullptr;
    ClickableLabel *projectsFolderLabel = nullptr;
    QLabel *sizeLabel = nullptr; // "Size"
    QComboBox *sizeCombo = nullptr;
    QLabel *qualityLabel = nullptr; // "Quality"
    QComboBox *qualityCombo = nullptr;
    QLabel *configurePlayer = nullptr;
    ClickableLabel *selectSkin = nullptr;
    ClickableLabel *viralConfig = nullptr;
    ClickableLabel *enableTellAFriend = nullptr;
    ClickableLabel *enableAddToSite = nullptr;
    ClickableLabel *enableTextAdLink = nullptr;
    QLabel *savingLabel = nullptr;
    QProgressBar *progressBar = nullptr;
    QPixmap tick;
    QPixmap noTick;

    // A SharedChooser; its static uses set it up for each purpose.
    QFileDialog *chooser = nullptr;
    ImagePreviewPanel *preview = nullptr;
    FileExtensionFilter mp3FileExtensionFilter;
    FileExtensionFilter brmFileExtensionFilter;
    FileExtensionFilter flvFileExtensionFilter;

    QWidget *glassPane = nullptr;
    ConfigListener *configListener = nullptr;
    std::unique_ptr<SlideStrip> strip;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildStartPage();
    void buildConfigurationPage();
    void buildMenus();
    void pageRefresh();
    void showPage(std::initializer_list<QWidget *> removed, std::initializer_list<QWidget *> added);
    void newProjectCommand();
    void openProjectCommand();
    void saveProjectCommand();
    void openLink(const QString &key);
    // Applies one value of a project file's root through its setter.
    void applyProjectValue(const ProjectContent::RootValue &value);
    // A new card, not yet shown, with a slide's values set through the card's setters; its
    // picture is set later, when all the cards' pictures are decoded.
    std::unique_ptr<ImagePane> makeCard(const ProjectContent::SlideValues &slide);
    // Replaces the strip's cards by the given ones and a new placeholder.
    void applySlides(std::vector<std::unique_ptr<ImagePane>> &cards);
    // Saves through saveThisProject and tells the user when the save failed.
    bool saveAndTell();
    // Keeps the movie length label following the card's duration and transition speed.
    void followCard(ImagePane *card);
    // Movie mode enables only the movie-line label; slide mode the length and music labels.
    void setMovieMode(bool movieMode);
    // The cards' slides in slide order, as a snapshot takes them.
    QList<Slide> cardSlides() const;
    // Runs the build of the snapshot on a worker thread of its own, after the previous build's
    // thread has ended, with the window as the build's listener. The build's save fills the
    // current project, which it is handed. The window must be in its building state.
    void startBuildWorker(ProjectSnapshot snapshot);
    // buildEnded's work on the GUI thread: leaves the building state and tells the user what
    // went wrong, if anything.
    void endBuilding(const BuildOutcome &outcome);
    // Stops a running build and ends the event loop; the destructor then waits for the
    // build's thread, which ends within a few seconds.
    void exitProgram();

    InputBlocker *inputBlocker = nullptr;
    std::unique_ptr<BrowserOpener> defaultOpener;
    BrowserOpener *opener = nullptr;
    std::thread buildThread;
    // Set when the window closes or Exit is chosen: the running build kills its compiler,
    // removes its temporary files and ends, so the process can end promptly.
    BuildStop buildStop;
    NextButtonListener nextButtonListener{this};
    CreateButtonListener createButtonListener{this};
    MovieLineButtonListener movieLineButtonListener{this};
    PrevButtonListener prevButtonListener{this};
    BuildButtonListener buildButtonListener{this};

    // The wizard buttons' handlers switch pages and start builds through the private parts.
    friend class NextButtonListener;
    friend class CreateButtonListener;
    friend class MovieLineButtonListener;
    friend class PrevButtonListener;
    friend class BuildButtonListener;
};
