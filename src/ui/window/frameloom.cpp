#include "ui/window/frameloom.h"

#include "build/moviebuild.h"
#include "build/numberformaterror.h"
#include "build/projectfolder.h"
#include "build/projectsave.h"
#include "build/textforms.h"
#include "model/brmproject.h"
#include "model/projectname.h"
#include "platform/browseropener.h"
#include "platform/fontsfolder.h"
#include "ui/cards/cardpictures.h"
#include "ui/cards/durationspinner.h"
#include "ui/cards/imagepane.h"
#include "ui/cards/slidestrip.h"
#include "ui/controls/backgroundscrollpane.h"
#include "ui/controls/clickablelabel.h"
#include "ui/controls/inputblocker.h"
#include "ui/controls/messageboxes.h"
#include "ui/controls/sharedchooser.h"
#include "ui/controls/tooltips.h"
#include "ui/dialogs/viral/addtositedialog.h"
#include "ui/dialogs/viral/textaddialog.h"
#include "ui/widgets/imagebutton.h"
#include "ui/widgets/imagepanel.h"
#include "ui/widgets/imagepreviewpanel.h"
#include "ui/widgets/plaincombobox.h"
#include "ui/window/configlistener.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QScopeGuard>
#include <QThread>
#include <QVBoxLayout>
#include <cstdio>
#include <limits>
#include <optional>
#include <stdexcept>

const QString Frameloom::NONE = QStringLiteral("none");
QFont Frameloom::font = [] {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(20);
    f.setBold(true);
    return f;
}();
bool Frameloom::DEBUG = false;

namespace {

const QString questionTitle = QStringLiteral("Select an Option");
const QString messageTitle = QStringLiteral("Message");

// Heading sizes count one pixel per point, as the layout's fixed row heights assume; true
// points would make the headings a third larger on a 96 dpi screen and cut them off.
QFont headingFont(int points)
{
    QFont f(Frameloom::font);
    f.setBold(true);
    f.setPixelSize(points);
    return f;
}

void makeWhite(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    widget->setPalette(palette);
}

// One row of a configuration column: a blank of 3 pixels above and the indent on the left.
void indent(QWidget *row, int left)
{
    row->setContentsMargins(left, 3, 0, 0);
}

QString noneWhenEmpty(const QString &text)
{
    return text.isEmpty() ? Frameloom::NONE : text;
}

void trace(const QString &text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::fflush(stderr);
}

bool isUnset(const QString &text)
{
    return text == Frameloom::NONE || text.isEmpty();
}

// A value of a project file that cannot be taken; what() is in words for the user (UTF-8).
class UnreadableValue : public std::runtime_error
{
public:
    explicit UnreadableValue(const QString &text) : std::runtime_error(text.toStdString()) {}
};

UnreadableValue unreadable(const QString &element, const QString &value)
{
    const bool colour = element == u"textcolor" || element.startsWith(u"color");
    return UnreadableValue(
        QStringLiteral("the value \"%1\" of %2 is not %3")
            .arg(value, element,
                 colour ? QStringLiteral("a colour") : QStringLiteral("a whole number")));
}

// What the user is told when a build ended with failures or with pictures read incompletely;
// empty when it went well.
QString outcomeText(const BuildOutcome &outcome)
{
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
    return QString();
}

} // namespace

Frameloom::Frameloom(const PropertiesFile &settings, QWidget *parent)
    : QMainWindow(parent), props(settings)
{
    setWindowTitle(QStringLiteral("Frameloom 2.0"));
    inputBlocker = new InputBlocker(this, this);
    defaultOpener = std::make_unique<BrowserOpener>();
    opener = defaultOpener.get();

    savingLabel = new QLabel(QStringLiteral("Saving..."));
    progressBar = new QProgressBar;
    progressBar->setOrientation(Qt::Horizontal);
    progressBar->setRange(0, 100);
    progressBar->setTextVisible(false);
    progressBar->setAutoFillBackground(false);

    // The one file chooser of the program, shared by the slide cards and the dialogs.
    chooser = new SharedChooser(this);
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

    configListener = new ConfigListener(this);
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

    setProjectNameLabel();
    setProjectsFolderLabel();
    setOwnMovieLineLabel();
    setMp31Label();
    setMp32Label();

    // The input blocker's overlay covers the whole window, menu bar included.
    glassPane = new QWidget(this);
    glassPane->setAttribute(Qt::WA_NoSystemBackground);
    glassPane->setCursor(Qt::WaitCursor);
    glassPane->hide();

    adjustSize();
    setFixedSize(size());
    // The frame's top-left corner at the screen's: a window manager honours a position set
    // before the window is first shown.
    move(0, 0);

    thisProject = std::make_shared<BRMProject>(QString(), QString(), QString(), QString(),
                                               QString(), QString());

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
    buildStop.request();
    if (buildThread.joinable())
        buildThread.join();
    inputBlocker->setBlocking(false);
}

PropertiesFile Frameloom::readSettings()
{
    PropertiesFile settings;
    if (!settings.load(QStringLiteral("std/adconfig.ini")))
        trace(QStringLiteral("Frameloom : reading settings failed: ") + settings.errorString());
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

void Frameloom::buildStartPage()
{
    screen = new ImagePanel(nullptr, QStringLiteral("bg.png"));
    screen->setFixedSize(800, 600);

    auto pictureButton = [this](const QString &path, const QRect &bounds) {
        auto *button = new ImageButton(QPixmap(path), screen);
        button->setGeometry(bounds);
        return button;
    };
    // An absent key gives the path "std/", which names no picture.
    auto adPicture = [this](const QString &key) -> QString {
        return QStringLiteral("std/") + getProperty(key).value_or(QString());
    };

    tellAFriend = pictureButton(QStringLiteral("std/tellafriend.png"), {10, 144, 249, 37});
    makeMoneyWithBRM = pictureButton(QStringLiteral("std/makemoney.png"), {10, 186, 249, 37});
    mainNoteLabel = new QLabel(screen);
    mainNoteLabel->setPixmap(QPixmap(QStringLiteral("std/mainnote.png")));
    mainNoteLabel->setAlignment(Qt::AlignCenter);
    mainNoteLabel->setGeometry(14, 518, 352, 74);
    ad1 = pictureButton(adPicture(QStringLiteral("ad2image")), {20, 250, 120, 240});
    ad2 = pictureButton(adPicture(QStringLiteral("ad3image")), {250, 250, 250, 250});
    showNextPane = pictureButton(QStringLiteral("std/next.png"), {634, 548, 153, 43});

    auto *adLayout = new QVBoxLayout;
    adLayout->setContentsMargins(0, 0, 0, 0);
    adSpacePanel = new ImagePanel(adLayout, QStringLiteral("adspace.png"), screen);
    adSpacePanel->setGeometry(562, 102, 221, 129);
    adSpaceLabel = new ImageButton(QPixmap(adPicture(QStringLiteral("ad1image"))));
    adLayout->addWidget(adSpaceLabel);

    for (ImageButton *link : {tellAFriend, makeMoneyWithBRM, adSpaceLabel, ad1, ad2})
        connect(link, &ImageButton::clicked, this, [this, link] { actionPerformed(link); });

    // The later pages' buttons and panels stand on the panel with their bounds, hidden.
    haveVideoLine = pictureButton(QStringLiteral("std/videoline.png"), {290, 548, 310, 43});
    createVideo = pictureButton(QStringLiteral("std/create.png"), {626, 548, 159, 45});
    backToCreate = pictureButton(QStringLiteral("std/prev.png"), {446, 548, 153, 43});
    completeProject = pictureButton(QStringLiteral("std/complete.png"), {634, 548, 153, 43});
    for (QWidget *later : {haveVideoLine, createVideo, backToCreate, completeProject})
        later->hide();
    setCentralWidget(screen);

    thumbScrollPane = new BackgroundScrollPane(QStringLiteral("std/scrollpanebg.png"), screen);
    thumbScrollPane->setGeometry(20, 246, 760, 295);
    thumbScrollPane->setBorder(QMargins(10, 5, 10, 0));
    thumbsPane = strip->getThumbsPane();
    thumbScrollPane->setView(thumbsPane);
    thumbScrollPane->hide();

    connect(showNextPane, &ImageButton::clicked, this,
            [this] { nextButtonListener.actionPerformed(); });
    connect(createVideo, &ImageButton::clicked, this,
            [this] { createButtonListener.actionPerformed(); });
    connect(haveVideoLine, &ImageButton::clicked, this,
            [this] { movieLineButtonListener.actionPerformed(); });
}

void Frameloom::buildConfigurationPage()
{
    screenThree = new QWidget(screen);
    screenThree->setGeometry(14, 236, 780, 305);
    auto *columns = new QHBoxLayout(screenThree);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);

    // Each column is a grid of equal rows; hidden rows keep their cell.
    auto makeColumn = [](QMargins margins) {
        auto *rows = new QVBoxLayout;
        rows->setSpacing(0);
        auto *column = new ImagePanel(rows, QStringLiteral("panelback.png"));
        column->setAutoFillBackground(false);
        column->setFixedWidth(390);
        column->setContentsMargins(margins);
        rows->setContentsMargins(0, 0, 0, 0);
        return column;
    };
    auto addRow = [](QWidget *column, QWidget *row) {
        QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        policy.setRetainSizeWhenHidden(true);
        row->setSizePolicy(policy);
        static_cast<QVBoxLayout *>(column->layout())->addWidget(row, 1);
    };
    auto clickable = [](const QString &text, int points, int left) {
        auto *label = new ClickableLabel(text);
        label->setFont(headingFont(points));
        indent(label, left);
        return label;
    };
    auto plain = [](const QString &text, int points, int left) {
        auto *label = new QLabel(text);
        label->setFont(headingFont(points));
        if (left > 0)
            indent(label, left);
        return label;
    };
    auto choiceRow = [](QLabel *label, QComboBox *combo) {
        auto *row = new QWidget;
        auto *cells = new QHBoxLayout(row);
        cells->setContentsMargins(0, 0, 0, 0);
        cells->setSpacing(0);
        QSizePolicy equal(QSizePolicy::Ignored, QSizePolicy::Preferred);
        for (QWidget *cell : {static_cast<QWidget *>(label), static_cast<QWidget *>(combo),
                              static_cast<QWidget *>(new QLabel)}) {
            cell->setSizePolicy(equal);
            cells->addWidget(cell, 1);
        }
        indent(row, 50);
        return row;
    };

    QWidget *left = makeColumn(QMargins(10, 2, 10, 2));
    configureVideo = plain(QStringLiteral("Configure Video"), 20, 30);
    makeWhite(configureVideo);
    yourVideoTime = plain(TextForms::populate(videoLengthTemplate, 0), 16, 50);
    addMp3Line = clickable(QStringLiteral("Add MP3 Lines"), 16, 50);
    mp3Line1 = clickable(QString(), 16, 70);
    mp3Line2 = clickable(QString(), 16, 70);
    ownMovieLineLabel = clickable(QString(), 16, 50);
    projectNameLabel = clickable(QString(), 16, 50);
    projectsFolderLabel = clickable(QString(), 16, 50);
    sizeLabel = plain(QStringLiteral("Size"), 16, 0);
    sizeCombo = new PlainComboBox(
        {QStringLiteral("320x240"), QStringLiteral("425x350"), QStringLiteral("640x480")});
    sizeCombo->setFont(headingFont(14));
    qualityLabel = plain(QStringLiteral("Quality"), 14, 0);
    qualityCombo = new PlainComboBox(
        {QStringLiteral("High"), QStringLiteral("Medium"), QStringLiteral("Low")});
    qualityCombo->setFont(headingFont(14));
    for (QWidget *row :
         {static_cast<QWidget *>(configureVideo), static_cast<QWidget *>(yourVideoTime),
          static_cast<QWidget *>(addMp3Line), static_cast<QWidget *>(mp3Line1),
          static_cast<QWidget *>(mp3Line2), static_cast<QWidget *>(ownMovieLineLabel),
          static_cast<QWidget *>(projectNameLabel), static_cast<QWidget *>(projectsFolderLabel),
          choiceRow(sizeLabel, sizeCombo), choiceRow(qualityLabel, qualityCombo),
          static_cast<QWidget *>(new QLabel)})
        addRow(left, row);

    QWidget *right = makeColumn(QMargins(10, 2, 15, 2));
    configurePlayer = plain(QStringLiteral("Configure Player"), 20, 30);
    makeWhite(configurePlayer);
    selectSkin = clickable(QStringLiteral("Select a Skin"), 16, 50);
    viralConfig = clickable(QStringLiteral("Viral Configuration"), 16, 50);
    enableTellAFriend = clickable(QStringLiteral("Enable Tell A Friend"), 16, 50);
    enableAddToSite = clickable(QStringLiteral("Enable \"Add To Site\""), 16, 50);
    enableTextAdLink = clickable(QStringLiteral("Enable Text Ad Link"), 16, 50);
    for (ClickableLabel *toggle : {enableTellAFriend, enableAddToSite, enableTextAdLink}) {
        makeWhite(toggle);
        toggle->setIcon(&noTick);
    }
    savingLabel->setFont(headingFont(20));
    for (QWidget *row :
         {static_cast<QWidget *>(configurePlayer), static_cast<QWidget *>(selectSkin),
          static_cast<QWidget *>(viralConfig), static_cast<QWidget *>(enableTellAFriend),
          static_cast<QWidget *>(enableAddToSite), static_cast<QWidget *>(enableTextAdLink),
          static_cast<QWidget *>(new QLabel), static_cast<QWidget *>(savingLabel),
          static_cast<QWidget *>(progressBar), static_cast<QWidget *>(new QLabel)})
        addRow(right, row);
    savingLabel->hide();
    progressBar->hide();

    columns->addWidget(left);
    columns->addStretch(1);
    columns->addWidget(right);
    screenThree->hide();
}

std::optional<QString> Frameloom::getProperty(const QString &key) const
{
    return props.value(key);
}

QList<ImagePane *> &Frameloom::imagePanes()
{
    return strip->imagePanes();
}

void Frameloom::reLayout()
{
    strip->reLayout();
    for (ImagePane *card : strip->imagePanes())
        followCard(card);
    computeAndDisplayTotalMovieLength();
}

void Frameloom::addImagePane(ImagePane *card)
{
    strip->addImagePane(card);
    followCard(card);
}

void Frameloom::followCard(ImagePane *card)
{
    connect(card->controls().durationSpinner, &QSpinBox::valueChanged, this,
            &Frameloom::computeAndDisplayTotalMovieLength, Qt::UniqueConnection);
    connect(card->controls().transitionSpeed, &QComboBox::currentIndexChanged, this,
            &Frameloom::computeAndDisplayTotalMovieLength, Qt::UniqueConnection);
}

QWidget *Frameloom::getThumbsPane()
{
    return strip->getThumbsPane();
}

// Status channel ------------------------------------------------------------------------------

void Frameloom::showMessage(const QString &text)
{
    QMetaObject::invokeMethod(
        this, [this, text] { savingLabel->setText(text); }, Qt::QueuedConnection);
}

void Frameloom::buildStarted()
{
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
    progressBar->setRange(0, 0);
}

void Frameloom::buildEnded(const BuildOutcome &outcome)
{
    QMetaObject::invokeMethod(
        this,
        [this, outcome] {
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
        },
        Qt::QueuedConnection);
}

bool Frameloom::isBuilding() const
{
    return inputBlocker->isBlocking();
}

void Frameloom::showInformation(const QString &text)
{
    MessageBoxes::information(this, messageTitle, text);
}

void Frameloom::showFailure(const QString &text)
{
    MessageBoxes::warning(this, messageTitle, text);
}

void Frameloom::setBrowserOpener(BrowserOpener *replacement)
{
    opener = replacement ? replacement : defaultOpener.get();
}

void Frameloom::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (!DEBUG)
        exitProgram();
}

void Frameloom::exitProgram()
{
    buildStop.request();
    QCoreApplication::exit(0);
}

void Frameloom::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (glassPane)
        glassPane->setGeometry(rect());
}

// Project commands ------------------------------------------------------------------------------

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
    bool dropSlides = true;
    if (!imagePanes().isEmpty()) {
        const auto answer = QMessageBox::question(
            this, questionTitle,
            QStringLiteral("Do you want to save the changes to current project before "
                           "creating a new project?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Yes)
            dropSlides = saveAndTell();
        else
            dropSlides = answer == QMessageBox::No;
    }
    if (dropSlides) {
        thisProject = std::make_shared<BRMProject>(QString(), QString(), QString(), QString(),
                                                   QString(), QString());
        imagePanes().clear();
    }
    reLayout();
}

void Frameloom::openProjectCommand()
{
    const auto path = SharedChooser::chooseFile(*chooser, QStringLiteral("Select Project"),
                                                brmFileExtensionFilter);
    if (!path)
        return;
    QString message;
    openProjectFile(*path, &message);
    if (!message.isEmpty())
        showFailure(message);
}

bool Frameloom::openProjectFile(const QString &path, QString *message)
{
    if (message)
        message->clear();
    const auto refuse = [&path, message](const QString &why) {
        trace(QStringLiteral("Frameloom : open %1 failed: %2").arg(path, why));
        if (message)
            *message = QStringLiteral("The project could not be opened:\n") + why;
        return false;
    };

    // Opening many large pictures takes a while: show it, and paint what the closed chooser
    // uncovered before the work starts.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    if (isVisible())
        repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // A FIFO would block the read until a writer comes, a device would be read without end.
    const QFileInfo file(path);
    if (file.exists() && !file.isFile())
        return refuse(QStringLiteral("%1 is not a regular file").arg(path));
    const ProjectFileResult result = ProjectFileReader::read(path);
    if (!result.ok)
        return refuse(result.errorString);
    // A name that cannot name the project's folder is refused before anything is applied.
    if (const std::optional<QString> problem = ProjectName::problemInFile(result.root))
        return refuse(*problem);

    // Everything is read and checked before anything is applied.
    std::optional<PreparedSlides> slides;
    try {
        for (const ProjectElement &element : result.root.children) {
            if (element.name == u"slides")
                slides = prepareSlides(element); // a later slides element replaces an earlier
            else
                checkProjectElement(element);
        }
    } catch (const std::exception &error) {
        return refuse(path + QStringLiteral(": ") + QString::fromUtf8(error.what()));
    }

    QStringList notRegular;
    if (slides) {
        QStringList named;
        for (const QString &picture : std::as_const(slides->picturePaths)) {
            if (picture.isNull())
                continue;
            named.append(picture);
            const QFileInfo info(picture);
            if (info.exists() && !info.isFile() && !notRegular.contains(picture))
                notRegular.append(picture);
        }
        const QList<QImage> pictures = CardPictures::decodeAll(named);
        qsizetype next = 0;
        for (size_t i = 0; i < slides->cards.size(); ++i) {
            const QString &picture = slides->picturePaths.at(qsizetype(i));
            if (!picture.isNull())
                slides->cards[i]->setImageFullPath(picture, pictures.at(next++));
        }
    }

    xml = result.root;
    for (const ProjectElement &element : std::as_const(xml.children)) {
        if (element.name != u"slides")
            applyProjectElement(element);
    }
    if (slides)
        applySlides(*slides);
    thisProject = std::make_shared<BRMProject>(
        projectName, projectsFolder, sizeCombo->currentText(), noneWhenEmpty(mp3Path1),
        noneWhenEmpty(mp3Path2), qualityCombo->currentText());
    reLayout();

    if (!notRegular.isEmpty()) {
        trace(QStringLiteral("Frameloom : open %1: pictures that are not regular files: %2")
                  .arg(path, notRegular.join(QStringLiteral(", "))));
        if (message)
            *message = QStringLiteral("These pictures are not regular files and were not "
                                      "read:\n") +
                       notRegular.join(u'\n');
    }
    return true;
}

void Frameloom::checkProjectElement(const ProjectElement &element)
{
    if (element.name != u"color1" && element.name != u"color2" && element.name != u"color3")
        return;
    try {
        getColor(element.value);
    } catch (const NumberFormatError &) {
        throw unreadable(element.name, element.value);
    }
}

Frameloom::PreparedSlides Frameloom::prepareSlides(const ProjectElement &slides)
{
    using Setter = void (ImagePane::*)(const QString &);
    static const QHash<QString, Setter> setters = {
        {QStringLiteral("transition"), &ImagePane::setTransition},
        {QStringLiteral("duration"), &ImagePane::setDuration},
        {QStringLiteral("text"), &ImagePane::setText},
        {QStringLiteral("texttransition"), &ImagePane::setTextTransition},
        {QStringLiteral("textposition"), &ImagePane::setTextposition},
        {QStringLiteral("textfont"), &ImagePane::setTextfont},
        {QStringLiteral("textstyle"), &ImagePane::setTextstyle},
        {QStringLiteral("textcolor"), &ImagePane::setTextcolor},
        {QStringLiteral("textsize"), &ImagePane::setTextsize},
        {QStringLiteral("transitionspeed"), &ImagePane::setTransitionspeed},
        {QStringLiteral("textspeed"), &ImagePane::setTextspeed},
    };
    PreparedSlides prepared;
    int number = 0;
    for (const ProjectElement &slide : slides.children) {
        ++number;
        auto card = std::make_unique<ImagePane>(this, chooser);
        QString picture; // null: the slide names no picture
        for (const ProjectElement &value : slide.children) {
            // The picture is decoded later, together with the other cards' pictures.
            if (value.name == u"image") {
                picture = value.value;
                continue;
            }
            const auto it = setters.constFind(value.name);
            if (it == setters.constEnd())
                continue;
            try {
                (card.get()->*(*it))(value.value);
            } catch (const NumberFormatError &) {
                throw UnreadableValue(
                    QStringLiteral("slide %1: ").arg(number) +
                    QString::fromUtf8(unreadable(value.name, value.value).what()));
            }
        }
        prepared.cards.push_back(std::move(card));
        prepared.picturePaths.append(picture);
    }
    return prepared;
}

void Frameloom::applyProjectElement(const ProjectElement &element)
{
    using Setter = void (Frameloom::*)(const QString &);
    static const QHash<QString, Setter> setters = {
        {QStringLiteral("name"), &Frameloom::setProjectName},
        {QStringLiteral("projectdir"), &Frameloom::setProjectsFolder},
        {QStringLiteral("size"), &Frameloom::setSize},
        {QStringLiteral("movieline"), &Frameloom::setMovieLine},
        {QStringLiteral("addtosite"), &Frameloom::setEnableAddToSite},
        {QStringLiteral("addtositetext"), &Frameloom::setAddToSiteText},
        {QStringLiteral("addtositeaffid"), &Frameloom::setAddToSiteAffid},
        {QStringLiteral("textad"), &Frameloom::setEnableTextAd},
        {QStringLiteral("textadembed"), &Frameloom::setEnableTextEmbed},
        {QStringLiteral("textadtext"), &Frameloom::setTextAdText},
        {QStringLiteral("textadurl"), &Frameloom::setTextAdUrl},
        {QStringLiteral("tellafriend"), &Frameloom::setEnableTellAFriend},
        {QStringLiteral("color1"), &Frameloom::setPlayerColor1},
        {QStringLiteral("color2"), &Frameloom::setPlayerColor2},
        {QStringLiteral("color3"), &Frameloom::setPlayerColor3},
        {QStringLiteral("mp31"), &Frameloom::setMp31},
        {QStringLiteral("mp32"), &Frameloom::setMp32},
        {QStringLiteral("quality"), &Frameloom::setQuality},
    };
    const auto it = setters.constFind(element.name);
    if (it != setters.constEnd())
        (this->*(*it))(element.value);
}

void Frameloom::applySlides(PreparedSlides &slides)
{
    strip->clear();
    for (std::unique_ptr<ImagePane> &card : slides.cards)
        addImagePane(card.release());
    strip->addPlaceholder();
}

void Frameloom::saveProjectCommand()
{
    saveAndTell();
}

bool Frameloom::saveAndTell()
{
    QString failure;
    if (saveThisProject(thisProject.get(), takeSnapshot(), *this, this, &failure))
        return true;
    // A save refused for a missing name or folder has shown its own message.
    if (isUnset(projectName) || isUnset(projectsFolder))
        return false;
    if (failure.isEmpty())
        failure = QStringLiteral("Nothing could be written into %1.")
                      .arg(ProjectFolder::path(projectsFolder, projectName));
    showFailure(QStringLiteral("The project could not be saved:\n") + failure);
    return false;
}

void Frameloom::openLink(const QString &key)
{
    const std::optional<QString> address = getProperty(key);
    if (!address) {
        trace(QStringLiteral("Frameloom : no address for %1 in std/adconfig.ini").arg(key));
        return;
    }
    opener->open(*address);
}

QList<Slide> Frameloom::cardSlides() const
{
    QList<Slide> slides;
    for (const ImagePane *card : strip->imagePanes())
        slides.append(card->getSlideEntry().slide);
    return slides;
}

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

QColor Frameloom::getColor(const QString &text)
{
    if (text.isNull() || text.compare(u"null", Qt::CaseInsensitive) == 0 || text.size() < 2)
        return QColor(Qt::black);
    const qsizetype x = text.indexOf(u'x');
    const QString number = x >= 0 ? text.mid(x + 1) : text;
    qsizetype i = number.startsWith(u'-') ? 1 : 0;
    const bool negative = i == 1;
    if (i == number.size())
        throw NumberFormatError("For input string: \"" + number.toStdString() + "\"");
    qint64 value = 0;
    for (; i < number.size(); ++i) {
        const char16_t c = number[i].unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        if (digit < 0)
            throw NumberFormatError("For input string: \"" + number.toStdString() + "\"");
        value = value * 16 + digit;
        if (value > qint64(std::numeric_limits<qint32>::max()) + 1)
            throw NumberFormatError("For input string: \"" + number.toStdString() + "\"");
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<qint32>::max() || value < std::numeric_limits<qint32>::min())
        throw NumberFormatError("For input string: \"" + number.toStdString() + "\"");
    const quint32 bits = quint32(qint32(value));
    return QColor::fromRgb((bits >> 16) & 0xff, (bits >> 8) & 0xff, bits & 0xff);
}

// Label setters and project-file setters --------------------------------------------------------

namespace {

// The tool tip holds the whole value; a value too long for the label is shortened there.
void setValueLabel(ClickableLabel *label, const QString &prefix, const QString &value,
                   Qt::TextElideMode mode)
{
    label->setText(prefix, value, mode);
    label->setToolTip(ToolTips::plain(prefix + value));
}

// A path is shortened in its middle: its start and its last names, the file's or folder's
// own, stay in view.
constexpr Qt::TextElideMode pathElision = Qt::ElideMiddle;

bool isYes(const QString &text)
{
    return text.compare(u"yes", Qt::CaseInsensitive) == 0;
}

void selectItem(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

} // namespace

void Frameloom::setProjectNameLabel()
{
    setValueLabel(projectNameLabel, QStringLiteral("Project Name: "), projectName, Qt::ElideRight);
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
    const bool on = isYes(value);
    enableTellAFriend->setIcon(on ? &tick : &noTick);
    playerCanTellAFriend = on;
}

void Frameloom::setEnableTextEmbed(const QString &value)
{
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

void Frameloom::setPlayerColor1(const QString &value)
{
    skinConfig.setMovieBgColor(getColor(value));
}

void Frameloom::setPlayerColor2(const QString &value)
{
    skinConfig.setBgColor(getColor(value));
}

void Frameloom::setPlayerColor3(const QString &value)
{
    skinConfig.setFgColor(getColor(value));
}

// Wizard pages ---------------------------------------------------------------------------------

void Frameloom::showPage(std::initializer_list<QWidget *> removed,
                         std::initializer_list<QWidget *> added)
{
    for (QWidget *widget : removed)
        widget->hide();
    for (QWidget *widget : added) {
        widget->raise();
        widget->show();
    }
    pageRefresh();
}

void Frameloom::pageRefresh()
{
    if (QLayout *layout = screenThree->layout())
        layout->activate();
    screen->update();
}

void Frameloom::setMovieMode(bool movieMode)
{
    alreadyHaveMovieLine = movieMode;
    for (QWidget *label :
         {static_cast<QWidget *>(yourVideoTime), static_cast<QWidget *>(addMp3Line),
          static_cast<QWidget *>(mp3Line1), static_cast<QWidget *>(mp3Line2)})
        label->setEnabled(!movieMode);
    ownMovieLineLabel->setEnabled(movieMode);
}

void Frameloom::computeAndDisplayTotalMovieLength()
{
    if (!yourVideoTime)
        return; // the configuration page is not built yet
    const int seconds = TextForms::getTotalTime(cardSlides());
    const QString text = TextForms::populate(videoLengthTemplate, seconds);
    yourVideoTime->setText(text);
    yourVideoTime->setToolTip(text);
}

void Frameloom::NextButtonListener::actionPerformed()
{
    Frameloom *w = window;
    w->showPage({w->showNextPane, w->mainNoteLabel, w->ad1, w->ad2},
                {w->haveVideoLine, w->createVideo, w->thumbScrollPane});
}

void Frameloom::CreateButtonListener::actionPerformed()
{
    Frameloom *w = window;
    if (w->imagePanes().isEmpty()) {
        w->showInformation(QStringLiteral("No Images Added!"));
        return;
    }
    w->setMovieMode(false);
    w->showPage({w->haveVideoLine, w->thumbScrollPane, w->createVideo},
                {w->backToCreate, w->screenThree, w->completeProject});
    w->computeAndDisplayTotalMovieLength();
}

void Frameloom::MovieLineButtonListener::actionPerformed()
{
    Frameloom *w = window;
    if (!w->imagePanes().isEmpty()) {
        const auto answer = QMessageBox::question(
            w, questionTitle,
            QStringLiteral("You have added images, these images will be cleared if you continue "
                           "with your own movieline!!! \nDo you want to continue?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer != QMessageBox::Yes)
            return;
    }
    w->imagePanes().clear();
    w->reLayout();
    w->setMovieMode(true);
    w->showPage({w->haveVideoLine, w->thumbScrollPane, w->createVideo},
                {w->backToCreate, w->screenThree, w->completeProject});
}

void Frameloom::PrevButtonListener::actionPerformed()
{
    Frameloom *w = window;
    w->showPage({w->backToCreate, w->completeProject, w->screenThree},
                {w->thumbScrollPane, w->haveVideoLine, w->createVideo});
}

void Frameloom::BuildButtonListener::actionPerformed()
{
    Frameloom *w = window;
    if (isUnset(w->projectName) || isUnset(w->projectsFolder)) {
        w->showInformation(QStringLiteral("File Name/Folder is empty!"));
        return;
    }
    // Every slide's text names a font file; without one the compiler cannot build the movie.
    if (!w->imagePanes().isEmpty() && ImagePane::fontPaths().isEmpty()) {
        w->showFailure(QStringLiteral("No font was found in the fonts folder %1, so the slides' "
                                      "texts cannot be built. Put TrueType fonts into that "
                                      "folder and start Frameloom again.")
                           .arg(QDir::toNativeSeparators(FontsFolder::path())));
        return;
    }
    TextForms::applySizeChoice(w->sizeCombo->currentIndex(), w->movieWidth, w->movieHeight);
    w->buildStarted();
    ProjectSnapshot snapshot = w->takeSnapshot();
    if (w->buildThread.joinable())
        w->buildThread.join();
    w->buildStop.reset();
    // BuildWorker: the build runs on a thread of its own with the project as it stands now.
    w->buildThread = std::thread([project = w->thisProject, snapshot = std::move(snapshot), w] {
        try {
            ::createVideo(project.get(), snapshot, *w, &w->buildStop);
        } catch (const std::exception &error) {
            trace(QStringLiteral("Frameloom : build failed: ") +
                  QString::fromLocal8Bit(error.what()));
            w->buildEnded(BuildOutcome{{QString::fromLocal8Bit(error.what())}, {}});
        }
    });
}

// Viral dialogs ----------------------------------------------------------------------------------

void Frameloom::configTextAd()
{
    TextAdDialog dialog(textAdConfig, this);
    dialog.exec();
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
