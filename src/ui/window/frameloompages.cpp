/*
 * Builds the start page and the configuration page onto the 800x600 background panel, and keeps
 * the slide strip and the movie length label in step. buildStartPage has to run first: it creates
 * screen, which screenThree is placed on, and takes the thumbs pane from strip. The later pages'
 * widgets are made hidden at fixed bounds. showPage hides one set and raises and shows another,
 * then pageRefresh re-lays the configuration page. Each card in the strip is connected so that a
 * change to its timing recomputes the total movie length.
 */
#include "ui/window/frameloom.h"

#include "model/textforms.h"
#include "ui/cards/imagepane.h"
#include "ui/cards/slidestrip.h"
#include "ui/controls/backgroundscrollpane.h"
#include "ui/controls/clickablelabel.h"
#include "ui/widgets/imagebutton.h"
#include "ui/widgets/imagepanel.h"
#include "ui/widgets/plaincombobox.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

// The three pages on the background panel, the slide strip and the movie length label. A
// page is no object of its own: a switch hides one set of the panel's children and shows
// another.

namespace {

// Heading sizes count one pixel per point, as the layout's fixed row heights assume; true
// points would make the headings a third larger on a 96 dpi screen and cut them off.
QFont headingFont(int points)
{
    // Copies the shared font, makes it bold and sizes it in pixels; for example, 20 gives text 20
    // pixels high.
    QFont f(Frameloom::font);
    f.setBold(true);
    f.setPixelSize(points);
    return f;
}

void makeWhite(QWidget *widget)
{
    // Only WindowText is changed; every other palette role keeps the widget's own colour.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    widget->setPalette(palette);
}

// One row of a configuration column: a blank of 3 pixels above and the indent on the left.
void indent(QWidget *row, int left)
{
    // For example, indent(label, 50) gives margins of 50 on the left, 3 at the top and none
    // elsewhere.
    row->setContentsMargins(left, 3, 0, 0);
}

} // namespace

void Frameloom::buildStartPage()
{
    // The children below are placed by absolute geometry inside it, so the panel's size is fixed
    // to keep those bounds in view.
    screen = new ImagePanel(nullptr, QStringLiteral("bg.png"));
    screen->setFixedSize(800, 600);

    // Each button is a child of screen, sitting at the bounds it is given.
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
    // ad1 shows ad2image and ad2 shows ad3image, matching the keys that actionPerformed opens for
    // them.
    ad1 = pictureButton(adPicture(QStringLiteral("ad2image")), {20, 250, 120, 240});
    ad2 = pictureButton(adPicture(QStringLiteral("ad3image")), {250, 250, 250, 250});
    showNextPane = pictureButton(QStringLiteral("std/next.png"), {634, 548, 153, 43});

    auto *adLayout = new QVBoxLayout;
    // No margins, so the one button fills the ad space panel.
    adLayout->setContentsMargins(0, 0, 0, 0);
    adSpacePanel = new ImagePanel(adLayout, QStringLiteral("adspace.png"), screen);
    adSpacePanel->setGeometry(562, 102, 221, 129);
    // It is made without a parent and gets one when it is added to adLayout.
    adSpaceLabel = new ImageButton(QPixmap(adPicture(QStringLiteral("ad1image"))));
    adLayout->addWidget(adSpaceLabel);

    // All five link buttons go through actionPerformed, which tells them apart by pointer.
    for (ImageButton *link : {tellAFriend, makeMoneyWithBRM, adSpaceLabel, ad1, ad2})
        connect(link, &ImageButton::clicked, this, [this, link] { actionPerformed(link); });

    // The later pages' buttons and panels stand on the panel with their bounds, hidden.
    haveVideoLine = pictureButton(QStringLiteral("std/videoline.png"), {290, 548, 310, 43});
    createVideo = pictureButton(QStringLiteral("std/create.png"), {626, 548, 159, 45});
    backToCreate = pictureButton(QStringLiteral("std/prev.png"), {446, 548, 153, 43});
    completeProject = pictureButton(QStringLiteral("std/complete.png"), {634, 548, 153, 43});
    // They stay hidden until showPage brings them in.
    for (QWidget *later : {haveVideoLine, createVideo, backToCreate, completeProject})
        later->hide();
    setCentralWidget(screen);

    // Shows the strip's thumbs pane and stays hidden until a page switch shows it.
    thumbScrollPane = new BackgroundScrollPane(QStringLiteral("std/scrollpanebg.png"), screen);
    thumbScrollPane->setGeometry(20, 246, 760, 295);
    thumbScrollPane->setBorder(QMargins(10, 5, 10, 0));
    thumbsPane = strip->getThumbsPane();
    thumbScrollPane->setView(thumbsPane);
    thumbScrollPane->hide();

    // The page buttons go to their listener objects, not to actionPerformed.
    connect(showNextPane, &ImageButton::clicked, this,
            [this] { nextButtonListener.actionPerformed(); });
    connect(createVideo, &ImageButton::clicked, this,
            [this] { createButtonListener.actionPerformed(); });
    connect(haveVideoLine, &ImageButton::clicked, this,
            [this] { movieLineButtonListener.actionPerformed(); });
}

// Needs screen from buildStartPage, and savingLabel and progressBar made beforehand. It lays two
// 390-pixel columns side by side, with a stretch between them, inside screenThree.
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
        // Ignored in both directions means a row's own size hint does not count, so the stretch
        // factor of 1 alone shares out the column's height.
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
        // The label, the combo and an empty label each take a third of the width, so the combo
        // ends two thirds of the way across.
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
    // Shows a length of 0 until computeAndDisplayTotalMovieLength rewrites it.
    yourVideoTime = plain(TextForms::populate(videoLengthTemplate, 0), 16, 50);
    addMp3Line = clickable(QStringLiteral("Add MP3 Lines"), 16, 50);
    // The MP3 labels start empty; setMp31Label and setMp32Label fill them.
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
    // The left column has eleven equal rows. The blank label at the end takes a share of the
    // height like any other row.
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
    // Each toggle starts unticked; the matching setter swaps in the tick icon.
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
    // They are hidden after being added, so their cells stay reserved.
    savingLabel->hide();
    progressBar->hide();

    columns->addWidget(left);
    columns->addStretch(1);
    columns->addWidget(right);
    // Hidden until the movie line listener or a page switch shows it.
    screenThree->hide();
}

QList<ImagePane *> &Frameloom::imagePanes()
{
    return strip->imagePanes();
}

void Frameloom::reLayout()
{
    // Every card is followed again after the strip is laid out; followCard makes that repetition
    // harmless.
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
    // reLayout calls this for every card each time it runs. Without UniqueConnection, one timing
    // change would trigger the recompute once per call made so far.
    connect(card, &ImagePane::timingChanged, this, &Frameloom::computeAndDisplayTotalMovieLength,
            Qt::UniqueConnection);
}

QWidget *Frameloom::getThumbsPane()
{
    return strip->getThumbsPane();
}
void Frameloom::showPage(std::initializer_list<QWidget *> removed,
                         std::initializer_list<QWidget *> added)
{
    // Everything of the old page is hidden before anything of the new page is shown.
    for (QWidget *widget : removed)
        widget->hide();
    for (QWidget *widget : added) {
        // raise lifts widgets that share bounds with others; for example, completeProject and
        // showNextPane both sit at 634,548.
        widget->raise();
        widget->show();
    }
    pageRefresh();
}

void Frameloom::pageRefresh()
{
    // Applies the layout at once, so rows shown or hidden take their places before the panel
    // repaints.
    if (QLayout *layout = screenThree->layout())
        layout->activate();
    screen->update();
}

void Frameloom::setMovieMode(bool movieMode)
{
    // In movie mode the MP3 rows and the length label are disabled and the own movie line label is
    // enabled; leaving movie mode does the reverse.
    alreadyHaveMovieLine = movieMode;
    for (QWidget *label :
         {static_cast<QWidget *>(yourVideoTime), static_cast<QWidget *>(addMp3Line),
          static_cast<QWidget *>(mp3Line1), static_cast<QWidget *>(mp3Line2)})
        label->setEnabled(!movieMode);
    ownMovieLineLabel->setEnabled(movieMode);
}

QList<Slide> Frameloom::cardSlides() const
{
    QList<Slide> slides;
    for (const ImagePane *card : strip->imagePanes())
        slides.append(card->getSlideEntry().slide);
    return slides;
}

void Frameloom::computeAndDisplayTotalMovieLength()
{
    if (!yourVideoTime)
        return; // the configuration page is not built yet
    // The total is taken from the slides of the cards now in the strip.
    const int seconds = TextForms::getTotalTime(cardSlides());
    const QString text = TextForms::populate(videoLengthTemplate, seconds);
    yourVideoTime->setText(text);
    yourVideoTime->setToolTip(text);
}
