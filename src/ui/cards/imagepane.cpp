/*
 * Builds one slide card: a hidden row of move and remove buttons, a picture label that opens the
 * file chooser, a hidden form of timing controls, and a modal dialog holding the text settings.
 * The font names, font paths and background picture live in process-wide state that loadFonts()
 * fills once; each constructor calls it before building. Choosing a picture adds the card to the
 * host's pane list if it is absent, decodes the picture at card size and reveals both rows. The
 * move and remove buttons edit that shared list and ask the host to lay it out again. Getters read
 * the controls as strings for getSlideEntry(); setters select matching items and ignore unknown
 * values.
 */
#include "ui/cards/imagepane.h"

#include "model/textforms.h"
#include "picture/picturedecoder.h"
#include "platform/console.h"
#include "platform/fontscanner.h"
#include "platform/fontsfolder.h"
#include "ui/cards/durationspinner.h"
#include "ui/cards/fontlistmodel.h"
#include "ui/cards/slideitems.h"
#include "ui/cards/slidestriphost.h"
#include "ui/controls/lineedits.h"
#include "ui/controls/sharedchooser.h"
#include "ui/widgets/colorcombobox.h"
#include "ui/widgets/doubleclickguard.h"
#include "ui/widgets/fileextensionfilter.h"
#include "ui/widgets/imagebutton.h"
#include "ui/widgets/mycombobox.h"
#include "ui/widgets/plaincombobox.h"
#include "ui/widgets/wheelguard.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <mutex>

namespace {

// Shared by every card, built once by loadFonts() and only read afterwards.
struct ClassState
{
    // PostScript names in scan order; entry i belongs with fontPaths entry i, which
    // getTextfontpath() relies on.
    QStringList fontMap;
    // Font file paths relative to the scanned folder, with the same length and order as fontMap.
    QStringList fontPaths;
    // Background drawn under every card; it stays null when std/imagebg.png cannot be read from
    // the working directory, and then paintEvent draws nothing.
    QImage imageToPaint;
};

ClassState &classState()
{
    // A function-local static, constructed on the first call from whichever thread makes it.
    static ClassState state;
    return state;
}

// Guards the single scan: once it has run, every later loadFonts call does nothing, whatever
// folder it names, so the first folder wins.
std::once_flag classStateLoaded;

// The font list as every card's font combo shows it: one model for all of them, made on the
// GUI thread with the first card (loadFonts() runs on the start-up thread) and kept as long as
// the application.
FontListModel *sharedFontList()
{
    // A QPointer becomes null when the model is destroyed, so the next call builds a new model
    // instead of returning a dangling pointer.
    static QPointer<FontListModel> model;
    // The model takes fontMap as it stands at this moment; ImagePane's constructor runs
    // loadFonts() before buildTextConfig(), so the list is already filled.
    if (!model)
        model = new FontListModel(classState().fontMap, QCoreApplication::instance());
    return model;
}

// Every label and control in a form is fixed at 100 by 20 pixels.
constexpr int formCellWidth = 100;
constexpr int formCellHeight = 20;
// Card picture bounds: a landscape picture is scaled to 200 wide, any other to 250 high.
constexpr int landscapeWidth = 200;
constexpr int portraitHeight = 250;

// One row per pair: a label and its control, each filling a 100 by 20 cell.
QWidget *formPanel(const QList<std::pair<QString, QWidget *>> &rows, QWidget *parent)
{
    auto *panel = new QWidget(parent);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    for (qsizetype row = 0; row < rows.size(); ++row) {
        auto *label = new QLabel(rows.at(row).first, panel);
        QWidget *control = rows.at(row).second;
        // Callers create the controls without a parent; this moves each one into the panel so the
        // panel owns it.
        control->setParent(panel);
        // The cast gives the braced list a single element type, QWidget *, because QLabel * and
        // QWidget * would not deduce to one type.
        for (QWidget *cell : {static_cast<QWidget *>(label), control})
            cell->setFixedSize(formCellWidth, formCellHeight);
        grid->addWidget(label, int(row), 0);
        grid->addWidget(control, int(row), 1);
    }
    return panel;
}

QComboBox *plainCombo(const QStringList &items, const QString &selected)
{
    auto *combo = new PlainComboBox(items);
    // A selected text not among the items makes indexOf return -1, which is clamped to the first
    // item.
    combo->setCurrentIndex(std::max(0, int(items.indexOf(selected))));
    return combo;
}

void selectItem(QComboBox *combo, const QString &value)
{
    // The match is exact and case-sensitive; an unknown value leaves the current selection, and so
    // its change signals, untouched.
    const int index = combo->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

// The displayed size of a w by h picture (-1 by -1 when it failed): 200 wide when
// landscape, else 250 high, the other side cut to a whole number in single precision.
QSize scaledSizeFor(int w, int h)
{
    // A square picture (h == w) counts as portrait. Example: 800 by 600 gives 600/800*200 = 150,
    // so 200 by 150; 600 by 800 gives 0.75*250 = 187.5, cut to 187, so 187 by 250.
    if (h < w)
        return QSize(landscapeWidth, int(float(h) / float(w) * float(landscapeWidth)));
    return QSize(int(float(w) / float(h) * float(portraitHeight)), portraitHeight);
}

} // namespace

void ImagePane::loadFonts()
{
    // Cheap when the list is already built: the folder is only looked up, not scanned.
    loadFonts(FontsFolder::path());
}

void ImagePane::loadFonts(const QString &folder)
{
    // call_once makes any concurrent caller wait until the first call has finished, so no card
    // reads half-filled lists.
    std::call_once(classStateLoaded, [&folder] {
        FontScanner::Result fonts = FontScanner::scan(folder);
        ClassState &state = classState();
        // Moved out of the scan result; the two lists stay aligned because the scanner appends to
        // them in pairs.
        state.fontMap = std::move(fonts.postscriptNames);
        state.fontPaths = std::move(fonts.fileNames);
        // Read relative to the working directory as it is at the first load.
        state.imageToPaint = QImage(QStringLiteral("std/imagebg.png"));
    });
}

const QStringList &ImagePane::fontMap()
{
    return classState().fontMap;
}

const QStringList &ImagePane::fontPaths()
{
    return classState().fontPaths;
}

const FileExtensionFilter &ImagePane::imageFileExtensionFilter()
{
    // Built once on first use and shared by every card's chooser call.
    static const FileExtensionFilter filter({QStringLiteral("gif"), QStringLiteral("jpg"),
                                             QStringLiteral("jpeg"), QStringLiteral("bmp"),
                                             QStringLiteral("png")},
                                            QStringLiteral("Image Files"));
    return filter;
}

ImagePane::ImagePane(SlideStripHost *host, QFileDialog *chooser, QWidget *parent)
    : QWidget(parent), host(host), chooser(chooser)
{
    // Must come before buildTextConfig(), whose font combo uses the shared model built from
    // fontMap.
    loadFonts();
    buildCard();
    buildTextConfig();
}

ImagePane::~ImagePane() = default;

void ImagePane::buildCard()
{
    // With a fixed size policy the card keeps its size hint and does not stretch in the strip's
    // layout.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    ui.panel1 = new QWidget(this);
    auto *buttons = new QGridLayout(ui.panel1);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(2);
    ui.moveLeft = new QPushButton(QStringLiteral("<"), ui.panel1);
    ui.moveLeft->setToolTip(QStringLiteral("Move Left"));
    ui.removeSlide = new QPushButton(QStringLiteral(" X "), ui.panel1);
    ui.removeSlide->setToolTip(QStringLiteral("Remove Slide"));
    ui.moveRight = new QPushButton(QStringLiteral(">"), ui.panel1);
    ui.moveRight->setToolTip(QStringLiteral("Move Right"));
    int column = 0;
    // Equal stretch and an Ignored horizontal policy give the three buttons equal thirds of the
    // row, whatever the width of their text.
    for (QPushButton *button : {ui.moveLeft, ui.removeSlide, ui.moveRight}) {
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        buttons->setColumnStretch(column, 1);
        buttons->addWidget(button, 0, column++);
    }

    // The picture label takes whatever room the rows leave; a picture taller than that room
    // is cut at the edges rather than stretching the card.
    ui.image = new ImageButton(QPixmap(), this);
    ui.image->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    ui.image->setAlignment(Qt::AlignCenter);
    // Starts from the host's title font, so the placeholder text uses the window's font family.
    QFont cardFont = host->titleFont();
    cardFont.setBold(true);
    cardFont.setPixelSize(16); // one pixel per point, like the window's headings
    ui.image->setFont(cardFont);
    QPalette black = ui.image->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    ui.image->setPalette(black);
    ui.image->setTextFormat(Qt::RichText);
    ui.image->setWordWrap(true); // the text breaks at the label's width, as HTML does
    ui.image->setText(
        QStringLiteral("<html><center>Click Here To<br> Add A New Image!</center></html>"));

    // Created without a parent; formPanel reparents each control into the form.
    ui.durationSpinner = new DurationSpinner;
    ui.textToDisplay = new QPushButton(QStringLiteral("Click Here!"));
    ui.textEffect = plainCombo(SlideItems::textEffects(), QStringLiteral("Zoom In"));
    ui.transition = new MyComboBox(SlideItems::transitions());
    ui.transition->setPopupWidth(200);
    ui.transitionSpeed = plainCombo(SlideItems::speeds(), QStringLiteral("Very Slow"));
    ui.panel = formPanel({{QStringLiteral("Duration: "), ui.durationSpinner},
                          {QStringLiteral("Text to Display: "), ui.textToDisplay},
                          {QStringLiteral("Text Effect: "), ui.textEffect},
                          {QStringLiteral("Transition: "), ui.transition},
                          {QStringLiteral("Transition Speed: "), ui.transitionSpeed}},
                         this);
    // The wheel over the strip scrolls it; a control takes the wheel only once it has the focus.
    for (QWidget *control : std::initializer_list<QWidget *>{ui.durationSpinner, ui.textEffect,
                                                             ui.transition, ui.transitionSpeed})
        WheelGuard::install(control);
    // A removed or moved card brings the next one under the pointer: its buttons must not take
    // the rest of a double click.
    for (QPushButton *button : {ui.moveLeft, ui.removeSlide, ui.moveRight, ui.textToDisplay})
        DoubleClickGuard::install(button);

    // From top to bottom: the buttons, the picture (stretch 1 takes all spare height), then the
    // form.
    auto *border = new QVBoxLayout(this);
    border->setContentsMargins(10, 8, 10, 8);
    border->setSpacing(0);
    border->addWidget(ui.panel1);
    border->addWidget(ui.image, 1);
    border->addWidget(ui.panel);
    // Both rows stay hidden until showPicture() reveals them, so an empty card shows only the
    // label's placeholder text.
    ui.panel1->hide();
    ui.panel->hide();

    connect(ui.image, &ImageButton::clicked, this, &ImagePane::chooseImage);
    connect(ui.moveLeft, &QPushButton::clicked, this, &ImagePane::moveLeftPressed);
    connect(ui.removeSlide, &QPushButton::clicked, this, &ImagePane::removeSlidePressed);
    connect(ui.moveRight, &QPushButton::clicked, this, &ImagePane::moveRightPressed);
    connect(ui.textToDisplay, &QPushButton::clicked, this, &ImagePane::showTextConfig);
    // Only these two controls are wired to timingChanged here; a duration change and a
    // transition-speed change both reach it.
    connect(ui.durationSpinner, &QSpinBox::valueChanged, this, &ImagePane::timingChanged);
    connect(ui.transitionSpeed, &QComboBox::currentIndexChanged, this, &ImagePane::timingChanged);
}

void ImagePane::buildTextConfig()
{
    // Parented to the card, so it is deleted with it; it is built once and reused each time the
    // text button is pressed.
    ui.textConfig = new QDialog(this);
    ui.textConfig->setWindowTitle(QStringLiteral("Text Configuration"));

    ui.text = new QLineEdit(QStringLiteral("Enter Text To Display!!!"));
    LineEdits::liftLengthLimit(ui.text);
    LineEdits::refuseForbiddenCharacters(ui.text);
    ui.textposition = plainCombo(SlideItems::textPositions(), QStringLiteral("Middle"));
    ui.textfont = new PlainComboBox;
    ui.textfont->setModel(sharedFontList()); // the first font, if any, starts selected
    ui.textstyle = plainCombo(SlideItems::textStyles(), QStringLiteral("Normal"));
    ui.textsize = new PlainComboBox;
    // Editable, so a size that is not among the items can be typed.
    ui.textsize->setEditable(true);
    ui.textsize->setInsertPolicy(QComboBox::NoInsert); // a typed size is no new item
    ui.textsize->setCompleter(nullptr);
    ui.textsize->addItems(SlideItems::textSizes());
    // Selects "30" if it is an item; otherwise shows it as typed text.
    setTextsize(QStringLiteral("30"));
    ui.textcolor = new ColorComboBox;
    ui.textSpeed = plainCombo(SlideItems::speeds(), QStringLiteral("Very Slow"));
    QWidget *form = formPanel({{QStringLiteral("Text to display: "), ui.text},
                               {QStringLiteral("Text position: "), ui.textposition},
                               {QStringLiteral("Text font: "), ui.textfont},
                               {QStringLiteral("Text style: "), ui.textstyle},
                               {QStringLiteral("Text size: "), ui.textsize},
                               {QStringLiteral("Text color: "), ui.textcolor},
                               {QStringLiteral("Text Speed: "), ui.textSpeed}},
                              ui.textConfig);

    ui.ok = new QPushButton(QStringLiteral("Ok"), ui.textConfig);
    // With auto-default off and no default button, Enter in a field does not press Ok and close
    // the dialog.
    ui.ok->setAutoDefault(false);
    auto *content = new QVBoxLayout(ui.textConfig);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    content->addWidget(form);
    content->addWidget(ui.ok);
    // Sized once to its contents, which are fixed-size cells.
    ui.textConfig->adjustSize();

    // Ok and the close box only hide the dialog: its controls are the card's values.
    connect(ui.ok, &QPushButton::clicked, ui.textConfig, &QDialog::accept);
}

QString ImagePane::getDuration() const
{
    // Decimal text of the value, which may lie outside 1..90 when a project gave it.
    return QString::number(ui.durationSpinner->value());
}

QString ImagePane::getTransition() const
{
    return ui.transition->currentText();
}

QString ImagePane::getTransitionspeed() const
{
    return ui.transitionSpeed->currentText();
}

QString ImagePane::getTextTransition() const
{
    return ui.textEffect->currentText();
}

QString ImagePane::getText() const
{
    return ui.text->text();
}

QString ImagePane::getTextposition() const
{
    return ui.textposition->currentText();
}

QString ImagePane::getTextfont() const
{
    return ui.textfont->currentText();
}

QString ImagePane::getTextfontpath() const
{
    // Pairs the selected row with fontPaths; QStringList::value gives an empty string for -1 (no
    // fonts) or for a row beyond the list.
    return fontPaths().value(ui.textfont->currentIndex());
}

QString ImagePane::getTextstyle() const
{
    return ui.textstyle->currentText();
}

QString ImagePane::getTextsize() const
{
    return ui.textsize->currentText();
}

QString ImagePane::getTextcolor() const
{
    // The prefix is added here; the rest of the string comes from TextForms::getColor.
    return u"0x" + TextForms::getColor(ui.textcolor->selectedColor());
}

QString ImagePane::getTextspeed() const
{
    return ui.textSpeed->currentText();
}

SlideEntry ImagePane::getSlideEntry() const
{
    SlideEntry entry;
    // The full path goes into the slide; imagePath, the bare name, is kept beside it.
    entry.slide.image = getImageFullPath();
    entry.slide.transition = getTransition();
    entry.slide.duration = getDuration();
    entry.slide.text = getText();
    entry.slide.texttransition = getTextTransition();
    entry.slide.textposition = getTextposition();
    entry.slide.textfont = getTextfont();
    entry.slide.textstyle = getTextstyle();
    entry.slide.textcolor = getTextcolor();
    entry.slide.textsize = getTextsize();
    entry.slide.textspeed = getTextspeed();
    entry.slide.transitionspeed = getTransitionspeed();
    entry.imagePath = getImagePath();
    entry.textfontpath = getTextfontpath();
    return entry;
}

void ImagePane::setImageFullPath(const QString &path)
{
    imageFullPath = path;
    // QDir::separator() is a backslash on Windows, so a path written with "/" there finds no
    // separator and imagePath takes the whole path.
    const qsizetype separator = path.lastIndexOf(QDir::separator());
    imagePath = separator < 0 ? path : path.mid(separator + 1);
    // Decodes on the calling thread; the two-argument overload instead takes a picture already
    // decoded, such as one from CardPictures::decodeAll.
    loadAndShowImage(path);
}

void ImagePane::setImageFullPath(const QString &path, const QImage &picture)
{
    imageFullPath = path;
    const qsizetype separator = path.lastIndexOf(QDir::separator());
    imagePath = separator < 0 ? path : path.mid(separator + 1);
    // Clears the placeholder HTML before the picture replaces it.
    ui.image->setText(QString());
    showPicture(picture);
}

void ImagePane::setDuration(qint32 seconds)
{
    // A project value outside 1..90 is kept as it is, and the spinner's range widens to hold it.
    ui.durationSpinner->setAnyValue(seconds);
}

void ImagePane::setTransition(const QString &value)
{
    selectItem(ui.transition, value);
}

void ImagePane::setTransitionspeed(const QString &value)
{
    selectItem(ui.transitionSpeed, value);
}

void ImagePane::setTextTransition(const QString &value)
{
    selectItem(ui.textEffect, value);
}

void ImagePane::setTextposition(const QString &value)
{
    selectItem(ui.textposition, value);
}

void ImagePane::setTextstyle(const QString &value)
{
    selectItem(ui.textstyle, value);
}

void ImagePane::setTextspeed(const QString &value)
{
    selectItem(ui.textSpeed, value);
}

void ImagePane::setTextfont(const QString &value)
{
    // Logs each font request on standard output before selecting; an unknown font name leaves the
    // selection as it was.
    Console::print(u"ImagePane : setTextfont : " + value);
    selectItem(ui.textfont, value);
}

void ImagePane::setTextsize(const QString &value)
{
    // An item of that text is selected as such; any other text stands alone in the field.
    ui.textsize->setCurrentIndex(
        ui.textsize->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive));
    // Needed after the index change: an index of -1 clears the field's text, which this restores.
    ui.textsize->setEditText(value);
}

void ImagePane::setText(const QString &value)
{
    ui.text->setText(value);
}

void ImagePane::setTextcolor(const QColor &colour)
{
    ui.textcolor->setSelectedColor(colour);
}

QImage ImagePane::cardPicture(const QString &path)
{
    // Decoded straight at the card's size, upright; a side that rounds down to nothing is
    // shown one pixel wide.
    const auto size = [](QSize upright) {
        return scaledSizeFor(upright.width(), upright.height());
    };
    // The fast scaling mode is used, and only the image is kept from the decode result; the result
    // is null when decoding fails.
    return PictureDecoder::decode(path, size, PictureDecoder::Scaling::Fast).image;
}

void ImagePane::loadAndShowImage(const QString &path)
{
    // Clears the placeholder text, then decodes synchronously on this thread.
    ui.image->setText(QString());
    showPicture(cardPicture(path));
}

void ImagePane::showPicture(const QImage &picture)
{
    // A failed decode clears the label but still reveals the rows, so the card can be removed or
    // given another picture.
    if (picture.isNull())
        ui.image->clear();
    else
        ui.image->setPixmap(QPixmap::fromImage(picture));
    ui.panel1->show();
    ui.panel->show();
}

void ImagePane::paintEvent(QPaintEvent *event)
{
    // The base painting runs first, then the shared background is stretched over the whole card;
    // the child widgets paint above it.
    QWidget::paintEvent(event);
    const QImage &background = classState().imageToPaint;
    if (background.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawImage(rect(), background);
}

void ImagePane::chooseImage()
{
    // Without a shared chooser, clicking the picture label does nothing.
    if (!chooser)
        return;
    const std::optional<QString> chosen = SharedChooser::chooseFile(
        *chooser, QStringLiteral("Select Image"), imageFileExtensionFilter());
    // No choice leaves the card and the host's list untouched.
    if (!chosen)
        return;

    // A card joins the host's list on its first chosen picture; later choices only replace the
    // picture.
    QList<ImagePane *> &panes = host->imagePanes();
    if (!panes.contains(this)) {
        panes.append(this);
        host->reLayout();
    }
    const QFileInfo file(*chosen);
    imagePath = file.fileName();
    // A relative choice is resolved against the working directory; the name comes from QFileInfo,
    // so either separator is handled.
    imageFullPath = file.absoluteFilePath();
    loadAndShowImage(imageFullPath);
}

void ImagePane::moveLeftPressed()
{
    QList<ImagePane *> &panes = host->imagePanes();
    const qsizetype i = panes.indexOf(this);
    // The first card (index 0) and a card missing from the list (-1) do nothing.
    if (i > 0) {
        panes.swapItemsAt(i - 1, i);
        host->reLayout();
    }
}

void ImagePane::moveRightPressed()
{
    QList<ImagePane *> &panes = host->imagePanes();
    const qsizetype i = panes.indexOf(this);
    // Example: in a list of 3, indexes 0 and 1 move right; index 2, the last, and -1 do nothing.
    if (i >= 0 && i <= panes.size() - 2) {
        panes.swapItemsAt(i, i + 1);
        host->reLayout();
    }
}

void ImagePane::removeSlidePressed()
{
    // Only takes the card out of the list and lays the strip out again; the widget itself is not
    // deleted here.
    host->imagePanes().removeOne(this);
    host->reLayout();
}

void ImagePane::showTextConfig()
{
    // exec() runs its own event loop until Ok or the close box is pressed; the controls keep their
    // values for the getters.
    ui.textConfig->setModal(true);
    ui.textConfig->exec();
}
