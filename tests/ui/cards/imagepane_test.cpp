/*
 * Tests the slide card `ImagePane` with Qt Test, one slot per behaviour. initTestCase runs once:
 * it builds a temporary folder holding font copies, a non-font file and a four-colour background,
 * makes that folder the current directory, and loads the fonts for the whole run. Before each test
 * function, init makes a fresh `StripHost` and card; cleanup deletes them. The tests check what
 * the getters report, the items and geometry of the controls, how pictures are scaled, and the
 * modal text dialog. `standardOutputOf` redirects the process's standard output so the line that
 * setTextfont prints can be compared or kept out of the log.
 */
#include "droppedrows.h"
#include "picturefixtures.h"
#include "slidesfixture.h"

#include "ui/cards/durationspinner.h"
#include "ui/widgets/colorcombobox.h"
#include "ui/widgets/imagebutton.h"
#include "ui/widgets/mycombobox.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Reads the item texts from row 0 up to count()-1. Comparing this list after attempted edits shows
// what the combo really holds, not what was asked of it.
QStringList itemsOf(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

// Everything the card writes on standard output while the action runs.
template<typename Action> QByteArray standardOutputOf(Action action)
{
    // Flushes before redirecting so that output already buffered is not written into the capture
    // file.
    std::fflush(stdout);
    // If the temporary file cannot be opened, a marker text is returned instead; it fails any
    // comparison against expected output.
    QTemporaryFile capture;
    if (!capture.open())
        return "cannot capture";
    // Keeps a duplicate of the real standard output descriptor so it can be restored after the
    // action.
    const int saved = dup(STDOUT_FILENO);
    // Points descriptor 1 at the capture file, so anything written to stdout during the action
    // lands there.
    dup2(capture.handle(), STDOUT_FILENO);
    action();
    // Flushes again so text the action left in the stdio buffer reaches the file before the
    // descriptor is switched back.
    std::fflush(stdout);
    // Restores the real standard output. The saved duplicate is then closed so each call leaves no
    // extra descriptor open.
    dup2(saved, STDOUT_FILENO);
    close(saved);
    // The dup2'd descriptor shares the file offset, so the writes left it at the end; reading
    // needs a rewind to the start.
    capture.seek(0);
    return capture.readAll();
}

} // namespace

// Fixture state falls into two groups. `dir`, `fontFiles` and `fontNames` are filled once in
// initTestCase and read by many tests. `host` and `card` are rebuilt before every test function,
// so setter calls never leak into the next test.
class ImagePaneTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all tests. It needs the DejaVu fonts at the system path shown below; if the
    // copies fail, the run stops here.
    void initTestCase();
    // Makes a new host and a new card for each test function, including each data row.
    void init();
    // Deletes the card before the host is reset, so the card never outlives the host it was built
    // with.
    void cleanup();

    void newCardStartsWithItsInitialValues();
    void choicesOfferTheirItemsInOrder();
    void everyListDropsDownAtMostEightRows();
    void fontListFollowsTheFolderListing();
    void cardsShowOneFontListEachWithItsOwnChoice();
    void placeholderShowsItsTextAndHidesItsRows();
    void cardAndFormsHaveTheirSizes();
    void textConfigIsBuiltHiddenWithItsForm();

    void choiceSettersTakeOnlyExactItems_data();
    void choiceSettersTakeOnlyExactItems();
    void setTextAndSetTextsizeTakeAnyText_data();
    void setTextAndSetTextsizeTakeAnyText();
    void setDurationTakesAnyWholeNumber_data();
    void setDurationTakesAnyWholeNumber();
    void durationArrowsStayInsideTheRange();
    void setTextcolorSelectsOnlyOfferedColours_data();
    void setTextcolorSelectsOnlyOfferedColours();
    void getTextcolorWritesSixLowerCaseDigits();
    void setTextfontWritesItsLineAndSelectsTheFirstMatch_data();
    void setTextfontWritesItsLineAndSelectsTheFirstMatch();

    void pictureIsShownScaled_data();
    void pictureIsShownScaled();
    void pictureIsScaledFastNotSmoothly_data();
    void pictureIsScaledFastNotSmoothly();
    void cardPictureIsUprightAtItsSize_data();
    void cardPictureIsUprightAtItsSize();
    void largePictureReachesItsCard();
    void unreadablePictureStillMakesASlide();
    void setImageFullPathSplitsAtTheLastSeparator_data();
    void setImageFullPathSplitsAtTheLastSeparator();

    void textDialogEditsTheCardsValues();
    void backgroundIsStretchedOverTheCard();
    void slideEntryCarriesEveryGetter();

private:
    // Makes the card a slide with a picture in the strip, and shows the strip.
    bool showCardAsSlide();

    // The working folder for the run. It holds fonts/, fonts/extra/ and std/imagebg.png, and it
    // becomes the current directory. The background test expects that picture's four colours on
    // the card.
    QTemporaryDir dir;
    QString previousDir;
    // Listing order matters: the card's default font is whichever file the scan meets first, so
    // expectations are built from the same listing.
    QStringList fontFiles; // the fixture's fonts in listing order
    QStringList fontNames; // their PostScript names
    // Passed to every card as its host, along with its chooser; `reset` in cleanup runs only after
    // the card has been deleted.
    std::unique_ptr<StripHost> host;
    // Raw pointer created in init and deleted explicitly in cleanup, then set to null.
    ImagePane *card = nullptr;
};

void ImagePaneTest::initTestCase()
{
    // Every later step writes into this folder, so nothing can proceed if it failed.
    QVERIFY(dir.isValid());
    const QDir root(dir.path());
    // A nested folder, so the scan has to go depth-first into it.
    QVERIFY(root.mkpath(u"fonts/extra"_s));
    QVERIFY(root.mkpath(u"std"_s));
    const QString dejavu = u"/usr/share/fonts/truetype/dejavu/"_s;
    // Two files carry the same font; readme.ttf is none.
    QVERIFY(QFile::copy(dejavu + u"DejaVuSans.ttf"_s, root.filePath(u"fonts/Sans.ttf"_s)));
    // Bold is the only file whose PostScript name differs from the others.
    QVERIFY(QFile::copy(dejavu + u"DejaVuSans-Bold.ttf"_s, root.filePath(u"fonts/Bold.ttf"_s)));
    // The same font file again one level deeper. Two entries therefore share the name DejaVuSans,
    // which the first-match rule of setTextfont depends on.
    QVERIFY(QFile::copy(dejavu + u"DejaVuSans.ttf"_s, root.filePath(u"fonts/extra/Again.ttf"_s)));
    // A .ttf name with text content. The scan must skip it, so it is also left out of the expected
    // lists.
    QFile notAFont(root.filePath(u"fonts/readme.ttf"_s));
    QVERIFY(notAFont.open(QIODevice::WriteOnly));
    notAFont.write("not a font\n");
    notAFont.close();
    // The font list follows the folder's own listing order, whatever it is.
    for (const QString &file : readdirOrder(root.filePath(u"fonts"_s))) {
        // Keeps the expected lists to real fonts only, mirroring what the card's scan should keep.
        if (file == u"readme.ttf")
            continue;
        fontFiles.append(file);
        // Maps each file to its PostScript name: Bold.ttf gives DejaVuSans-Bold, and both plain
        // copies give DejaVuSans.
        fontNames.append(file == u"Bold.ttf" ? u"DejaVuSans-Bold"_s : u"DejaVuSans"_s);
    }
    // Three fonts: the two plain copies and Bold. readme.ttf is not counted.
    QCOMPARE(fontFiles.size(), 3);

    // Four quadrants: red, green / blue, yellow.
    QImage background(2, 2, QImage::Format_RGB32);
    // A 2x2 picture. Stretched over a card, each pixel becomes one quarter of it.
    background.setPixelColor(0, 0, Qt::red);
    background.setPixelColor(1, 0, Qt::green);
    background.setPixelColor(0, 1, Qt::blue);
    background.setPixelColor(1, 1, Qt::yellow);
    QVERIFY(background.save(root.filePath(u"std/imagebg.png"_s)));

    // The current directory before the test moves it.
    previousDir = QDir::currentPath();
    // Moving into the temporary folder puts std/imagebg.png at that relative path for the card.
    QVERIFY(QDir::setCurrent(dir.path()));
    // Loads fonts once for the whole run. fontListFollowsTheFolderListing shows that any later
    // call leaves the list as this first scan made it.
    ImagePane::loadFonts(root.filePath(u"fonts"_s));
}

void ImagePaneTest::init()
{
    // The host is made first because the card's constructor is given both the host and its
    // chooser.
    host = std::make_unique<StripHost>();
    card = new ImagePane(host.get(), &host->chooser);
}

void ImagePaneTest::cleanup()
{
    // The card goes before the host: reversing these would leave the card holding a destroyed
    // host.
    delete card;
    card = nullptr;
    host.reset();
}

// Builds a visible slide in three steps. The card is appended to the host's list of panes, the
// host is laid out again, and a 64x48 picture is set. Callers wrap the returned exposure result in
// QVERIFY, because dialogs and clicks need a shown window.
bool ImagePaneTest::showCardAsSlide()
{
    host->imagePanes().append(card);
    host->reLayout();
    card->setImageFullPath(writePicture(QDir(dir.path()), u"slide.png"_s, 64, 48));
    host->window.show();
    return QTest::qWaitForWindowExposed(&host->window);
}

// Checks every getter on a card that no setter has touched.
void ImagePaneTest::newCardStartsWithItsInitialValues()
{
    // With no picture set, both the full path and the bare file name are empty.
    QCOMPARE(card->getImageFullPath(), QString());
    QCOMPARE(card->getImagePath(), QString());
    QCOMPARE(card->getDuration(), u"1"_s);
    QCOMPARE(card->getTransition(), u"Zoom In"_s);
    QCOMPARE(card->getTransitionspeed(), u"Very Slow"_s);
    QCOMPARE(card->getTextTransition(), u"Zoom In"_s);
    QCOMPARE(card->getText(), u"Enter Text To Display!!!"_s);
    QCOMPARE(card->getTextposition(), u"Middle"_s);
    // The default font is the first font in the folder's listing order, not the first one
    // alphabetically.
    QCOMPARE(card->getTextfont(), fontNames.at(0));
    QCOMPARE(card->getTextfontpath(), fontFiles.at(0));
    QCOMPARE(card->getTextstyle(), u"Normal"_s);
    QCOMPARE(card->getTextsize(), u"30"_s);
    // Colours are reported as "0x" followed by six hex digits.
    QCOMPARE(card->getTextcolor(), u"0x000000"_s);
    QCOMPARE(card->getTextspeed(), u"Very Slow"_s);
}

// Checks the item lists, their order, and which combos accept typed text.
void ImagePaneTest::choicesOfferTheirItemsInOrder()
{
    const ImagePane::Controls &ui = card->controls();
    const QStringList transitions = {
        u"Zoom In"_s,
        u"Zoom In From Top-Left"_s,
        u"Zoom In From Top-Right"_s,
        u"Zoom In From Bottom-Left"_s,
        u"Zoom In From Bottom-Right"_s,
        u"Zoom In From Bottom-Center"_s,
        u"Zoom In From Top-Center"_s,
        u"Zoom In From Mid-Left"_s,
        u"Zoom In From Mid-Right"_s,
        u"Zoom Out"_s,
        u"Slide In From Top"_s,
        u"Slide In From Bottom"_s,
        u"Slide In From Left"_s,
        u"Slide In From Right"_s,
        u"Slide In From Top-Left"_s,
        u"Slide In From Bottom-Left"_s,
        u"Slide In From Top-Right"_s,
        u"Slide In From Bottom-Right"_s,
        u"Uncover to Left"_s,
        u"Uncover to Right"_s,
        u"Uncover to Top"_s,
        u"Uncover to Bottom"_s,
        u"Uncover to Top-Left"_s,
        u"Uncover to Bottom-Left"_s,
        u"Uncover to Top-Right"_s,
        u"Uncover to Bottom-Right"_s,
        u"Push Down"_s,
        u"Push Up"_s,
        u"Push Left"_s,
        u"Push Right"_s,
        u"Fade-in"_s,
        u"Fade-out"_s,
        u"Cube Rotate"_s,
        u"Flip"_s,
        u"Reflection"_s,
        u"Swap"_s,
        u"None"_s,
    };
    QCOMPARE(itemsOf(ui.transition), transitions);
    // The transition popup is 200 pixels wide, twice the 100-pixel width the combo gets in the
    // form.
    QCOMPARE(ui.transition->getPopupSize().width(), 200);
    QCOMPARE(
        itemsOf(ui.textEffect),
        (QStringList{u"Zoom In"_s, u"Zoom Out"_s, u"Slide In From Top"_s, u"Slide In From Bottom"_s,
                     u"Slide In From Left"_s, u"Slide In From Right"_s, u"Typewriter"_s,
                     u"Fade-in"_s, u"Fade-out"_s, u"None"_s}));
    // Transition speed and text speed share one list of five items.
    const QStringList speeds = {u"Very Slow"_s, u"Slow"_s, u"Medium"_s, u"Fast"_s, u"Very Fast"_s};
    QCOMPARE(itemsOf(ui.transitionSpeed), speeds);
    QCOMPARE(itemsOf(ui.textSpeed), speeds);
    QCOMPARE(itemsOf(ui.textposition), (QStringList{u"Top"_s, u"Middle"_s, u"Bottom"_s}));
    QCOMPARE(itemsOf(ui.textstyle),
             (QStringList{u"Normal"_s, u"Bold"_s, u"Italic"_s, u"Bold + Italic"_s}));
    QCOMPARE(itemsOf(ui.textsize),
             (QStringList{u"10"_s, u"12"_s, u"14"_s, u"18"_s, u"24"_s, u"48"_s, u"72"_s, u"96"_s}));
    // The font combo shows exactly the static font list, in the same order.
    QCOMPARE(itemsOf(ui.textfont), ImagePane::fontMap());
    // 64 colours. This matches the channel levels used elsewhere in these tests (0, 128, 192,
    // 255): four levels per channel, 4×4×4.
    QCOMPARE(ui.textcolor->count(), 64);
    // The arrows work in 1–90 in steps of 1. setDuration itself accepts values outside this range,
    // as later tests show.
    QCOMPARE(ui.durationSpinner->minimum(), 1);
    QCOMPARE(ui.durationSpinner->maximum(), 90);
    QCOMPARE(ui.durationSpinner->singleStep(), 1);

    // Only the size can be typed into.
    for (const QComboBox *combo : {ui.textEffect, static_cast<QComboBox *>(ui.transition),
                                   ui.transitionSpeed, ui.textposition, ui.textfont, ui.textstyle,
                                   static_cast<QComboBox *>(ui.textcolor), ui.textSpeed})
        QVERIFY(!combo->isEditable());
    // Only the size combo is editable, so sizes not in the list can be typed in.
    QVERIFY(ui.textsize->isEditable());
}

// The dialog is shown as well, so that the combos inside it are laid out when their popups are
// measured.
void ImagePaneTest::everyListDropsDownAtMostEightRows()
{
    QVERIFY(showCardAsSlide());
    const ImagePane::Controls &ui = card->controls();
    ui.textConfig->show();
    QVERIFY(QTest::qWaitForWindowExposed(ui.textConfig));

    // A fonts folder can hold thousands of fonts; each list is given more items than it shows.
    // The font list, which every card shows and none changes, is replaced by a long one.
    QStringList manyFonts;
    // Forty made-up font names, five times the eight rows a popup may show.
    for (int i = 0; i < 40; ++i)
        manyFonts.append(u"Font %1"_s.arg(i));
    QStringListModel manyFontsModel(manyFonts);
    ui.textfont->setModel(&manyFontsModel);
    for (QComboBox *combo : {ui.textEffect, static_cast<QComboBox *>(ui.transition),
                             ui.transitionSpeed, ui.textposition, ui.textfont, ui.textstyle,
                             ui.textsize, static_cast<QComboBox *>(ui.textcolor), ui.textSpeed}) {
        // Pads every other combo to 40 items. The font combo already has 40 rows from its new
        // model, so this loop adds nothing to it.
        while (combo->count() < 40)
            combo->addItem(u"Extra %1"_s.arg(combo->count()));
        // However many items there are, a popup shows exactly eight whole rows.
        QCOMPARE(rowsShownWhole(combo), 8);
    }
    // Hidden again so the dialog does not stay open into later steps.
    ui.textConfig->hide();
}

void ImagePaneTest::fontListFollowsTheFolderListing()
{
    // Depth-first in the folder's listing order, unsorted; readme.ttf is no font.
    QCOMPARE(ImagePane::fontMap(), fontNames);
    // File paths follow the same order as the names, so index i in one list matches index i in the
    // other.
    QCOMPARE(ImagePane::fontPaths(), fontFiles);
    // Only the first scan counts.
    ImagePane::loadFonts(dir.filePath(u"fonts/extra"_s));
    QCOMPARE(ImagePane::fontPaths().size(), 3);
}

// Every card's font combo shows the one font list, not a copy of its own (an opened project of
// hundreds of slides would hold its cards times its fonts), and no card can change it; each
// card keeps its own choice in it.
void ImagePaneTest::cardsShowOneFontListEachWithItsOwnChoice()
{
    // A second card on the stack, built with the same host. It is destroyed when the function
    // returns, before cleanup deletes `card`.
    ImagePane other(host.get(), &host->chooser);
    QComboBox *mine = card->controls().textfont;
    QComboBox *theirs = other.controls().textfont;
    // Both combos point at the same model object, so the font list exists once, not once per card.
    QCOMPARE(mine->model(), theirs->model());

    // Tries three kinds of edit through one card: add, remove and rename. Afterwards both lists
    // still equal fontMap, so each edit left the shared list unchanged.
    mine->addItem(u"Added"_s);
    mine->removeItem(0);
    mine->setItemText(1, u"Renamed"_s);
    QCOMPARE(itemsOf(mine), ImagePane::fontMap());
    QCOMPARE(itemsOf(theirs), ImagePane::fontMap());

    // Output is captured here only to keep setTextfont's printed line out of the test log.
    standardOutputOf([&] { card->setTextfont(u"DejaVuSans-Bold"_s); });
    QCOMPARE(card->getTextfont(), u"DejaVuSans-Bold"_s);
    // The chosen name maps to its file, Bold.ttf.
    QCOMPARE(card->getTextfontpath(), u"Bold.ttf"_s);
    QCOMPARE(other.getTextfont(), fontNames.at(0));
    QCOMPARE(other.getTextfontpath(), fontFiles.at(0));
    // Changing the other card's selection does not move this card's, because the current index
    // belongs to each combo, not to the shared model.
    theirs->setCurrentIndex(2);
    QCOMPARE(card->getTextfont(), u"DejaVuSans-Bold"_s);
    // The other card's path follows its own new index, the third file in the listing.
    QCOMPARE(other.getTextfontpath(), fontFiles.at(2));
}

// A card without a picture shows a rich-text prompt. Its form rows stay hidden.
void ImagePaneTest::placeholderShowsItsTextAndHidesItsRows()
{
    const ImagePane::Controls &ui = card->controls();
    QCOMPARE(ui.image->text(),
             u"<html><center>Click Here To<br> Add A New Image!</center></html>"_s);
    QCOMPARE(ui.image->textFormat(), Qt::RichText);
    QVERIFY(ui.image->wordWrap()); // the bold text is wider than the card
    QVERIFY(ui.image->pixmap().isNull());
    QVERIFY(ui.image->alignment() & Qt::AlignHCenter);
    QVERIFY(ui.image->font().bold());
    // Bold, 16 pixels, in the same family as the host's title font, drawn in black.
    QCOMPARE(ui.image->font().pixelSize(), 16);
    QCOMPARE(ui.image->font().family(), host->title.family());
    QCOMPARE(ui.image->palette().color(QPalette::WindowText), QColor(Qt::black));
    // Both the button row and the form stay hidden until a picture is loaded.
    QVERIFY(ui.panel1->isHidden());
    QVERIFY(ui.panel->isHidden());

    QCOMPARE(ui.moveLeft->text(), u"<"_s);
    QCOMPARE(ui.moveLeft->toolTip(), u"Move Left"_s);
    QCOMPARE(ui.removeSlide->text(), u" X "_s);
    QCOMPARE(ui.removeSlide->toolTip(), u"Remove Slide"_s);
    QCOMPARE(ui.moveRight->text(), u">"_s);
    QCOMPARE(ui.moveRight->toolTip(), u"Move Right"_s);
    // This button opens the text dialog, as textDialogEditsTheCardsValues shows.
    QCOMPARE(ui.textToDisplay->text(), u"Click Here!"_s);
}

// Lays out a card that has a picture at its own size hint, then checks pixel positions.
void ImagePaneTest::cardAndFormsHaveTheirSizes()
{
    // A picture is needed so that the button row and the form are shown and take space.
    card->setImageFullPath(writePicture(QDir(dir.path()), u"form.png"_s, 40, 30));
    card->resize(card->sizeHint());
    card->show();
    QVERIFY(QTest::qWaitForWindowExposed(card));
    // 220 = 200 inside + 2×10 side border; 260 = 244 inside + 2×8 top and bottom border.
    QCOMPARE(card->size(), QSize(220, 260));
    const ImagePane::Controls &ui = card->controls();

    // The button row on top, the form at the bottom, inside the 8/10 pixel border.
    QCOMPARE(ui.panel1->geometry().top(), 8);
    QCOMPARE(ui.panel1->geometry().left(), 10);
    QCOMPARE(ui.panel1->width(), 200);
    // The form is 100 pixels high and sits on the bottom border: its top is 260 - 8 - 100 = 152.
    QCOMPARE(ui.panel->geometry(), QRect(10, 260 - 8 - 100, 200, 100));
    QCOMPARE(ui.moveLeft->width(), ui.moveRight->width());
    // QRect::right() is x + width - 1, so this difference is the empty gap between the buttons: 2
    // pixels.
    QCOMPARE(ui.removeSlide->x() - ui.moveLeft->geometry().right() - 1, 2);
    // The picture fills the band between the bottom of the button row and the top of the form.
    QCOMPARE(ui.image->geometry(), QRect(10, ui.panel1->geometry().bottom() + 1, 200,
                                         ui.panel->y() - ui.panel1->geometry().bottom() - 1));

    const QList<std::pair<QString, QWidget *>> rows = {
        {u"Duration: "_s, ui.durationSpinner},         {u"Text to Display: "_s, ui.textToDisplay},
        {u"Text Effect: "_s, ui.textEffect},           {u"Transition: "_s, ui.transition},
        {u"Transition Speed: "_s, ui.transitionSpeed},
    };
    // findChildren returns the labels in the order they were added, which the row list follows.
    const QList<QLabel *> labels = ui.panel->findChildren<QLabel *>();
    QCOMPARE(labels.size(), rows.size());
    for (int row = 0; row < rows.size(); ++row) {
        QCOMPARE(labels.at(row)->text(), rows.at(row).first);
        // Rows are 20 pixels high: the label is on the left 100 pixels, the control on the right
        // 100. Five rows × 20 = 100 fills the form exactly.
        QCOMPARE(labels.at(row)->geometry(), QRect(0, row * 20, 100, 20));
        QCOMPARE(rows.at(row).second->geometry(), QRect(100, row * 20, 100, 20));
    }

    // Without a picture the label takes the whole inside.
    auto *placeholder = new ImagePane(host.get(), &host->chooser);
    placeholder->resize(placeholder->sizeHint());
    placeholder->show();
    QVERIFY(QTest::qWaitForWindowExposed(placeholder));
    // With both panels hidden, the label fills the whole inside: 200×(260 - 2×8) = 200×244.
    QCOMPARE(placeholder->controls().image->geometry(), QRect(10, 8, 200, 244));
    delete placeholder;
}

// The dialog is built with the card and stays hidden until it is asked for.
void ImagePaneTest::textConfigIsBuiltHiddenWithItsForm()
{
    const ImagePane::Controls &ui = card->controls();
    QDialog *dialog = ui.textConfig;
    QVERIFY(dialog->isHidden());
    QVERIFY(dialog->isWindow());
    QCOMPARE(dialog->windowTitle(), u"Text Configuration"_s);
    // Seven 20-pixel rows make 140 pixels, and the Ok button adds its own hint height below.
    QCOMPARE(dialog->size(), QSize(200, 140 + ui.ok->sizeHint().height()));

    const QList<std::pair<QString, QWidget *>> rows = {
        {u"Text to display: "_s, ui.text}, {u"Text position: "_s, ui.textposition},
        {u"Text font: "_s, ui.textfont},   {u"Text style: "_s, ui.textstyle},
        {u"Text size: "_s, ui.textsize},   {u"Text color: "_s, ui.textcolor},
        {u"Text Speed: "_s, ui.textSpeed},
    };
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    const QList<QLabel *> labels = dialog->findChildren<QLabel *>();
    QCOMPARE(labels.size(), rows.size());
    for (int row = 0; row < rows.size(); ++row) {
        QCOMPARE(labels.at(row)->text(), rows.at(row).first);
        // Positions are mapped into the dialog's coordinates, because labels and controls may sit
        // inside nested widgets.
        const QPoint labelAt = labels.at(row)->mapTo(dialog, QPoint(0, 0));
        const QPoint controlAt = rows.at(row).second->mapTo(dialog, QPoint(0, 0));
        QCOMPARE(labelAt, QPoint(0, row * 20));
        QCOMPARE(controlAt, QPoint(100, row * 20));
        QCOMPARE(rows.at(row).second->size(), QSize(100, 20));
    }
    QCOMPARE(ui.ok->text(), u"Ok"_s);
    // Ok spans the full width directly under the seventh row.
    QCOMPARE(ui.ok->geometry(), QRect(0, 140, 200, ui.ok->height()));
    dialog->hide();
}

// Each row gives a setter key, a value, and the expected getter result. A value that matches no
// item exactly leaves the card's initial choice.
void ImagePaneTest::choiceSettersTakeOnlyExactItems_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("transition") << "transition"
                                << "Uncover to Top-Right"
                                << "Uncover to Top-Right";
    // Matching is case-sensitive: a lower-case value leaves the default "Zoom In".
    QTest::newRow("transition, other case") << "transition"
                                            << "uncover to top-right"
                                            << "Zoom In";
    QTest::newRow("transition, unknown") << "transition"
                                         << "Spin"
                                         << "Zoom In";
    QTest::newRow("transition speed") << "transitionspeed"
                                      << "Fast"
                                      << "Fast";
    // No trimming is done: a leading space makes "Fast" unknown, so "Very Slow" stays.
    QTest::newRow("transition speed, padded") << "transitionspeed"
                                              << " Fast"
                                              << "Very Slow";
    QTest::newRow("text effect") << "texttransition"
                                 << "Typewriter"
                                 << "Typewriter";
    QTest::newRow("text effect, other case") << "texttransition"
                                             << "FADE-IN"
                                             << "Zoom In";
    QTest::newRow("position") << "textposition"
                              << "Bottom"
                              << "Bottom";
    QTest::newRow("position, unknown") << "textposition"
                                       << "Left"
                                       << "Middle";
    QTest::newRow("style") << "textstyle"
                           << "Bold + Italic"
                           << "Bold + Italic";
    // An empty value matches no item, so "Normal" stays.
    QTest::newRow("style, empty") << "textstyle"
                                  << ""
                                  << "Normal";
    QTest::newRow("text speed") << "textspeed"
                                << "Medium"
                                << "Medium";
    // Another case-sensitivity check, on the text speed.
    QTest::newRow("text speed, other case") << "textspeed"
                                            << "medium"
                                            << "Very Slow";
}

// Uses a single body for all six choice fields, by picking a setter and getter pair from a table.
void ImagePaneTest::choiceSettersTakeOnlyExactItems()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, expected);

    const QHash<QString,
                std::pair<void (ImagePane::*)(const QString &), QString (ImagePane::*)() const>>
        accessors = {
            {u"transition"_s, {&ImagePane::setTransition, &ImagePane::getTransition}},
            {u"transitionspeed"_s,
             {&ImagePane::setTransitionspeed, &ImagePane::getTransitionspeed}},
            {u"texttransition"_s, {&ImagePane::setTextTransition, &ImagePane::getTextTransition}},
            {u"textposition"_s, {&ImagePane::setTextposition, &ImagePane::getTextposition}},
            {u"textstyle"_s, {&ImagePane::setTextstyle, &ImagePane::getTextstyle}},
            {u"textspeed"_s, {&ImagePane::setTextspeed, &ImagePane::getTextspeed}},
        };
    // Every data row names one of the six keys above, so lookup always finds a pair.
    const auto [set, get] = accessors.value(field);
    (card->*set)(value);
    QCOMPARE((card->*get)(), expected);
}

// Both setters store text verbatim, whether or not it is in a list, empty, or markup.
void ImagePaneTest::setTextAndSetTextsizeTakeAnyText_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("an item") << "48";
    QTest::newRow("a size not offered") << "33";
    QTest::newRow("no number") << "huge";
    QTest::newRow("empty") << "";
    // Leading and trailing blanks and markup characters are kept exactly.
    QTest::newRow("markup and blanks") << " <b>a & b</b> ";
}

void ImagePaneTest::setTextAndSetTextsizeTakeAnyText()
{
    QFETCH(QString, value);
    // The size combo is editable, so a size that is not offered becomes its current text without a
    // match.
    card->setTextsize(value);
    QCOMPARE(card->getTextsize(), value);
    card->setText(value);
    QCOMPARE(card->getText(), value);
    // A typed size is not added to the list.
    QCOMPARE(card->controls().textsize->count(), 8);
}

// setDuration is not held to the arrows' 1–90 range.
void ImagePaneTest::setDurationTakesAnyWholeNumber_data()
{
    QTest::addColumn<qint32>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("inside") << 5 << u"5"_s;
    QTest::newRow("upper bound") << 90 << u"90"_s;
    // Zero is below the minimum but is still reported as given.
    QTest::newRow("zero, below the range") << 0 << u"0"_s;
    QTest::newRow("500, above the range") << 500 << u"500"_s;
    QTest::newRow("negative") << -3 << u"-3"_s;
    // INT_MAX survives as its decimal text, with no clamping.
    QTest::newRow("largest int") << 2147483647 << u"2147483647"_s;
}

void ImagePaneTest::setDurationTakesAnyWholeNumber()
{
    QFETCH(qint32, value);
    QFETCH(QString, expected);

    // Setting 12 first gives every row a real change from a non-default value.
    card->setDuration(12);
    card->setDuration(value);
    QCOMPARE(card->getDuration(), expected);
}

// Shows how the arrows behave once setDuration has put the value outside 1–90.
void ImagePaneTest::durationArrowsStayInsideTheRange()
{
    DurationSpinner *spinner = card->controls().durationSpinner;
    // At 500, above the maximum, an up step followed by a down step still leaves 500.
    card->setDuration(500);
    spinner->stepUp();
    spinner->stepDown();
    QCOMPARE(card->getDuration(), u"500"_s);

    // At 0, below the minimum, a down step keeps 0.
    card->setDuration(0);
    spinner->stepDown();
    QCOMPARE(card->getDuration(), u"0"_s);
    // A step up from 0 lands on the minimum, 1, and from there a down step cannot go lower.
    spinner->stepUp();
    QCOMPARE(card->getDuration(), u"1"_s);
    spinner->stepDown();
    QCOMPARE(card->getDuration(), u"1"_s);

    // At the maximum, up has no effect and down goes to 89.
    card->setDuration(90);
    spinner->stepUp();
    QCOMPARE(card->getDuration(), u"90"_s);
    spinner->stepDown();
    QCOMPARE(card->getDuration(), u"89"_s);

    // Typing and the arrow keys work as usual inside the range.
    card->loadAndShowImage(writePicture(QDir(dir.path()), u"spin.png"_s, 40, 30));
    card->show();
    QVERIFY(QTest::qWaitForWindowExposed(card));
    spinner->selectAll();
    // The typed digits replace the selected text, giving 45, and the Up key then adds one.
    QTest::keyClicks(spinner, u"45"_s);
    QCOMPARE(card->getDuration(), u"45"_s);
    QTest::keyClick(spinner, Qt::Key_Up);
    QCOMPARE(card->getDuration(), u"46"_s);
    spinner->selectAll();
    // After 95 is typed and Enter is pressed, the value lies inside 1–90. The exact result is not
    // pinned down.
    QTest::keyClicks(spinner, u"95"_s);
    QTest::keyClick(spinner, Qt::Key_Enter);
    QVERIFY(spinner->value() >= 1 && spinner->value() <= 90);
}

// Each colour is given with the getter text expected after it is selected.
void ImagePaneTest::setTextcolorSelectsOnlyOfferedColours_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("expected");

    QTest::newRow("red") << QColor(255, 0, 0) << u"0xff0000"_s;
    QTest::newRow("orange") << QColor(255, 128, 0) << u"0xff8000"_s;
    QTest::newRow("light blue") << QColor(0, 192, 255) << u"0x00c0ff"_s;
    QTest::newRow("grey") << QColor(192, 192, 192) << u"0xc0c0c0"_s;
    QTest::newRow("black") << QColor(0, 0, 0) << u"0x000000"_s;
    QTest::newRow("white") << QColor(255, 255, 255) << u"0xffffff"_s;
    // A colour that is not in the palette leaves the earlier choice, 0x0080ff, set at the start of
    // the test.
    QTest::newRow("not in the palette") << QColor(0x12, 0x34, 0x56) << u"0x0080ff"_s;
}

void ImagePaneTest::setTextcolorSelectsOnlyOfferedColours()
{
    QFETCH(QColor, colour);
    QFETCH(QString, expected);

    // Starts each row from a known choice that differs from the default black.
    card->setTextcolor(QColor(0, 128, 255));
    QCOMPARE(card->getTextcolor(), u"0x0080ff"_s);
    card->setTextcolor(colour);
    QCOMPARE(card->getTextcolor(), expected);
}

void ImagePaneTest::getTextcolorWritesSixLowerCaseDigits()
{
    // Selecting through the colour combo itself shows that the getter reads the combo's selection.
    ColorComboBox *colours = card->controls().textcolor;
    colours->setSelectedColor(QColor(0, 128, 255));
    QCOMPARE(card->getTextcolor(), u"0x0080ff"_s);
    colours->setSelectedColor(QColor(192, 0, 64));
    QCOMPARE(card->getTextcolor(), u"0x0080ff"_s); // 64 is no palette level
    colours->setSelectedColor(QColor(192, 0, 128));
    // Hex digits come out in lower case, and every channel keeps two digits.
    QCOMPARE(card->getTextcolor(), u"0xc00080"_s);
}

// Each row gives a name and the font and path expected afterwards. Names that match nothing keep
// the third entry, which the test selects before each row.
void ImagePaneTest::setTextfontWritesItsLineAndSelectsTheFirstMatch_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("path");

    // The first of the two files that carry DejaVuSans, and the card's font before each row.
    const QString firstSans = fontFiles.at(fontFiles.at(0) == u"Bold.ttf" ? 1 : 0);
    // The third listed file and its name: the selection each row starts from.
    const QString before = fontFiles.at(2);
    const QString beforeName = fontNames.at(2);

    QTest::newRow("listed once") << "DejaVuSans-Bold"
                                 << "DejaVuSans-Bold"
                                 << "Bold.ttf";
    // Two files carry DejaVuSans; the first one in listing order wins.
    QTest::newRow("shared by two: the first") << "DejaVuSans"
                                              << "DejaVuSans" << firstSans;
    // Matching is exact: an unknown name, a case variant, or an empty name all leave index 2.
    QTest::newRow("not listed") << "Arial" << beforeName << before;
    QTest::newRow("other case") << "dejavusans" << beforeName << before;
    QTest::newRow("empty") << "" << beforeName << before;
}

void ImagePaneTest::setTextfontWritesItsLineAndSelectsTheFirstMatch()
{
    QFETCH(QString, name);
    QFETCH(QString, font);
    QFETCH(QString, path);

    // Selecting index 2 first gives every row the same starting point, different from the default.
    card->controls().textfont->setCurrentIndex(2);
    const QByteArray written = standardOutputOf([&] { card->setTextfont(name); });
    // One line, "ImagePane : setTextfont : " plus the name and a newline, is printed for every
    // call, even when nothing matches.
    QCOMPARE(written, "ImagePane : setTextfont : " + name.toUtf8() + '\n');
    QCOMPARE(card->getTextfont(), font);
    QCOMPARE(card->getTextfontpath(), path);
}

// From the rows: a picture wider than tall is scaled to width 200; any other is scaled to height
// 250; fractions are truncated. So 300x400 gives 300×250/400 = 187.5, shown as 187. 1920x1080
// gives 112.5, shown as 112. 900x3 gives 0.67, shown as 1.
void ImagePaneTest::pictureIsShownScaled_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QSize>("shown");

    QTest::newRow("640x480") << 640 << 480 << QSize(200, 150);
    QTest::newRow("300x400") << 300 << 400 << QSize(187, 250);
    QTest::newRow("1920x1080") << 1920 << 1080 << QSize(200, 112);
    QTest::newRow("500x500") << 500 << 500 << QSize(250, 250);
    // A small picture is enlarged too: 20x20 becomes 250x250.
    QTest::newRow("small square grows") << 20 << 20 << QSize(250, 250);
    QTest::newRow("a strip 300 times as wide") << 900 << 3 << QSize(200, 1);
}

void ImagePaneTest::pictureIsShownScaled()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QSize, shown);

    // Filled with red, so the first pixel shows the content was carried over, not just the size.
    const QString path = writePicture(QDir(dir.path()), u"picture.png"_s, width, height, Qt::red);
    card->loadAndShowImage(path);
    const ImagePane::Controls &ui = card->controls();
    const QPixmap pixmap = ui.image->pixmap();
    QCOMPARE(pixmap.size(), shown);
    QCOMPARE(pixmap.toImage().pixelColor(0, 0), QColor(Qt::red));
    // A picture clears the placeholder text and shows both panels.
    QCOMPARE(ui.image->text(), QString());
    QVERIFY(!ui.panel1->isHidden());
    QVERIFY(!ui.panel->isHidden());
}

// Two file formats, checked with the same pixel test.
void ImagePaneTest::pictureIsScaledFastNotSmoothly_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("png") << "png";
    QTest::newRow("bmp") << "bmp";
}

// 400x300 scaled to 200x150 takes every other stripe. Fast scaling keeps pure red or pure blue;
// smooth scaling would blend them into purple.
void ImagePaneTest::pictureIsScaledFastNotSmoothly()
{
    QFETCH(QString, format);
    // One-pixel stripes of red and blue: fast scaling picks pixels, so no purple appears.
    QImage stripes(400, 300, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x)
        for (int y = 0; y < stripes.height(); ++y)
            stripes.setPixelColor(x, y, x % 2 == 0 ? Qt::red : Qt::blue);
    const QString path = dir.filePath(u"stripes."_s + format);
    QVERIFY(stripes.save(path, format.toLatin1().constData()));

    card->loadAndShowImage(path);
    const QImage shown = card->controls().image->pixmap().toImage();
    QCOMPARE(shown.size(), QSize(200, 150));
    // Checks every pixel and reports the first blended one it finds.
    for (int x = 0; x < shown.width(); ++x)
        for (int y = 0; y < shown.height(); ++y) {
            const QColor colour = shown.pixelColor(x, y);
            if (colour != QColor(Qt::red) && colour != QColor(Qt::blue))
                QFAIL(qPrintable(u"blended pixel at %1,%2"_s.arg(x).arg(y)));
        }
}

// Each row gives an orientation tag, the expected displayed size, and the colour expected at the
// top left.
void ImagePaneTest::cardPictureIsUprightAtItsSize_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<QColor>("topLeft");
    // A 160x120 photo: its red quarter is at the top left as stored.
    QTest::newRow("1 as stored") << 1 << QSize(200, 150) << QColor(Qt::red);
    // Turned half a turn, the quarter stored at the bottom right, white, comes to the top left.
    QTest::newRow("3 upside down") << 3 << QSize(200, 150) << QColor(Qt::white);
    // A quarter turn makes 160x120 into 120x160, which is portrait: height 250, width 120×250/160
    // = 187.5, shown as 187.
    QTest::newRow("6 portrait, turned right") << 6 << QSize(187, 250) << QColor(Qt::blue);
    QTest::newRow("8 portrait, turned left") << 8 << QSize(187, 250) << QColor(Qt::green);
}

void ImagePaneTest::cardPictureIsUprightAtItsSize()
{
    QFETCH(int, orientation);
    QFETCH(QSize, shown);
    QFETCH(QColor, topLeft);
    using namespace PictureFixtures;
    const QString path = dir.filePath(u"phone.jpg"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The quarters picture is JPEG-encoded at quality 95, and the orientation tag is added.
    file.write(withOrientation(encoded(quarters(160, 120), "jpeg", 95), orientation));
    file.close();

    // The static function returns the upright, scaled picture that the card would show.
    const QImage picture = ImagePane::cardPicture(path);
    QCOMPARE(picture.size(), shown);
    // near() allows for JPEG loss; pixel (3,3) lies well inside the top-left quarter.
    QVERIFY(near(picture.pixelColor(3, 3), topLeft));
    card->loadAndShowImage(path);
    QCOMPARE(card->controls().image->pixmap().size(), shown);
}

void ImagePaneTest::largePictureReachesItsCard()
{
    // 36 megapixels of true colour: beyond what Qt decodes whole by default.
    const QString path =
        writePicture(QDir(dir.path()), u"panorama.png"_s, 6000, 6000, Qt::darkYellow);
    // Must still show a picture, even though the default decoder would not decode the file whole.
    card->loadAndShowImage(path);
    const QImage shown = card->controls().image->pixmap().toImage();
    // A square, so it is scaled to height 250: 250x250.
    QCOMPARE(shown.size(), QSize(250, 250));
    // The centre pixel is checked to show real content, not an empty pixmap of the right size.
    QCOMPARE(shown.pixelColor(125, 125), QColor(Qt::darkYellow));
}

// A file that is not an image, or that does not exist, still gives a slide with its path recorded.
void ImagePaneTest::unreadablePictureStillMakesASlide()
{
    QFile broken(dir.filePath(u"broken.jpg"_s));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("this is no picture");
    broken.close();

    // Two cases: a file whose content is not an image, and a path with no file behind it.
    for (const QString &path : {broken.fileName(), dir.filePath(u"missing.png"_s)}) {
        ImagePane slide(host.get(), &host->chooser);
        slide.setImageFullPath(path);
        // The full path and the bare file name are kept even though nothing could be decoded.
        QCOMPARE(slide.getImageFullPath(), path);
        QCOMPARE(slide.getImagePath(), QFileInfo(path).fileName());
        // There is no pixmap and no placeholder text, and both panels show, as for a good picture.
        QVERIFY(slide.controls().image->pixmap().isNull());
        QCOMPARE(slide.controls().image->text(), QString());
        QVERIFY(!slide.controls().panel1->isHidden());
        QVERIFY(!slide.controls().panel->isHidden());
    }

    // A failed picture replaces a good one on a slide.
    card->setImageFullPath(writePicture(QDir(dir.path()), u"good.png"_s, 64, 48));
    QVERIFY(!card->controls().image->pixmap().isNull());
    card->setImageFullPath(broken.fileName());
    // A failed load clears the pixmap instead of keeping the previous picture.
    QVERIFY(card->controls().image->pixmap().isNull());
}

// The name is the text after the last '/': all of it when there is none, and nothing when the path
// ends in one.
void ImagePaneTest::setImageFullPathSplitsAtTheLastSeparator_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");

    QTest::newRow("absolute") << "/home/ann/pictures/beach.jpg"
                              << "beach.jpg";
    QTest::newRow("no separator") << "beach.jpg"
                                  << "beach.jpg";
    QTest::newRow("trailing separator") << "/home/ann/"
                                        << "";
    // Backslashes are not separators here, so the whole string is taken as the name.
    QTest::newRow("another platform's separator") << "C:\\pics\\beach.jpg"
                                                  << "C:\\pics\\beach.jpg";
}

void ImagePaneTest::setImageFullPathSplitsAtTheLastSeparator()
{
    QFETCH(QString, path);
    QFETCH(QString, name);

    // The full path is stored exactly as given.
    card->setImageFullPath(path);
    QCOMPARE(card->getImageFullPath(), path);
    QCOMPARE(card->getImagePath(), name);
}

// Clicking the button opens the text dialog modally. The edits made there must reach the card's
// getters.
void ImagePaneTest::textDialogEditsTheCardsValues()
{
    QVERIFY(showCardAsSlide());
    const ImagePane::Controls &ui = card->controls();

    bool wasModal = false;
    QString title;
    // The click below does not return while the modal dialog runs. So the edits are queued as a
    // zero-delay timer, which fires inside the dialog's event loop.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog == ui.textConfig);
        wasModal = dialog->isModal() && dialog->isVisible();
        title = dialog->windowTitle();
        ui.text->selectAll();
        QTest::keyClicks(ui.text, u"Hello"_s);
        ui.textposition->setCurrentIndex(0);
        ui.textsize->lineEdit()->selectAll();
        QTest::keyClicks(ui.textsize->lineEdit(), u"44"_s);
        // The last of the 64 colours is white, as the check after the dialog confirms.
        ui.textcolor->setCurrentIndex(63);
        // Clicking Ok ends the modal loop, and then the click on the button returns.
        QTest::mouseClick(ui.ok, Qt::LeftButton);
    });
    QTest::mouseClick(ui.textToDisplay, Qt::LeftButton);
    QVERIFY(wasModal);
    QCOMPARE(title, u"Text Configuration"_s);
    // Ok hides the dialog rather than deleting it, so the same object can open again.
    QVERIFY(ui.textConfig->isHidden());
    QCOMPARE(card->getText(), u"Hello"_s);
    QCOMPARE(card->getTextposition(), u"Top"_s);
    QCOMPARE(card->getTextsize(), u"44"_s);
    QCOMPARE(card->getTextcolor(), u"0xffffff"_s);

    // The same dialog opens again with those values; its close box hides it too.
    QString shownText;
    // Second round: the dialog shows the values from before, and closing it with the close box
    // still keeps the style change.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog == ui.textConfig);
        shownText = ui.text->text();
        // Index 2 of the style list is "Italic".
        ui.textstyle->setCurrentIndex(2);
        dialog->close();
    });
    QTest::mouseClick(ui.textToDisplay, Qt::LeftButton);
    QCOMPARE(shownText, u"Hello"_s);
    QVERIFY(ui.textConfig->isHidden());
    QCOMPARE(card->getTextstyle(), u"Italic"_s);
    QCOMPARE(card->getText(), u"Hello"_s);
}

// The 2x2 background covers the whole card: each source pixel fills 110x130 pixels.
void ImagePaneTest::backgroundIsStretchedOverTheCard()
{
    card->resize(220, 260);
    // grab() paints the card into a pixmap without showing it on screen.
    const QImage painted = card->grab().toImage();
    QCOMPARE(painted.size(), QSize(220, 260));
    QCOMPARE(painted.pixelColor(2, 2), QColor(Qt::red));
    QCOMPARE(painted.pixelColor(217, 2), QColor(Qt::green));
    QCOMPARE(painted.pixelColor(2, 257), QColor(Qt::blue));
    QCOMPARE(painted.pixelColor(217, 257), QColor(Qt::yellow));
    // The quadrants meet in the middle of each side.
    QCOMPARE(painted.pixelColor(109, 2), QColor(Qt::red));
    QCOMPARE(painted.pixelColor(110, 2), QColor(Qt::green));
    QCOMPARE(painted.pixelColor(2, 129), QColor(Qt::red));
    QCOMPARE(painted.pixelColor(2, 130), QColor(Qt::blue));
}

// Sets every field through its setter, or through the font combo, and reads them all back in one
// entry.
void ImagePaneTest::slideEntryCarriesEveryGetter()
{
    card->setImageFullPath(writePicture(QDir(dir.path()), u"entry.png"_s, 64, 48));
    card->setTransition(u"Flip"_s);
    card->setDuration(7);
    card->setText(u"Caption"_s);
    card->setTextTransition(u"Fade-out"_s);
    card->setTextposition(u"Bottom"_s);
    // The font is chosen by index, so the expected name and path are the second entries of the
    // listing.
    card->controls().textfont->setCurrentIndex(1);
    card->setTextstyle(u"Bold"_s);
    card->setTextcolor(QColor(0, 255, 0));
    card->setTextsize(u"24"_s);
    card->setTextspeed(u"Fast"_s);
    card->setTransitionspeed(u"Slow"_s);

    const SlideEntry entry = card->getSlideEntry();
    // The entry holds the full picture path, while imagePath below holds only the file name.
    QCOMPARE(entry.slide.image, dir.filePath(u"entry.png"_s));
    QCOMPARE(entry.slide.transition, u"Flip"_s);
    QCOMPARE(entry.slide.duration, u"7"_s);
    QCOMPARE(entry.slide.text, u"Caption"_s);
    QCOMPARE(entry.slide.texttransition, u"Fade-out"_s);
    QCOMPARE(entry.slide.textposition, u"Bottom"_s);
    QCOMPARE(entry.slide.textfont, fontNames.at(1));
    QCOMPARE(entry.slide.textstyle, u"Bold"_s);
    // Pure green is in the palette, so it comes out as 0x00ff00.
    QCOMPARE(entry.slide.textcolor, u"0x00ff00"_s);
    QCOMPARE(entry.slide.textsize, u"24"_s);
    QCOMPARE(entry.slide.textspeed, u"Fast"_s);
    QCOMPARE(entry.slide.transitionspeed, u"Slow"_s);
    QCOMPARE(entry.imagePath, u"entry.png"_s);
    QCOMPARE(entry.textfontpath, fontFiles.at(1));
}

// Creates the application object that the widgets need, then runs every slot, with its data rows,
// in declaration order.
QTEST_MAIN(ImagePaneTest)
#include "imagepane_test.moc"
