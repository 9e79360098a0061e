/*
 * Builds, shows and tears down the modal skin dialog on each configure call. configure creates the
 * dialog, nine LabelledSliders in a fixed-size column and the PlayerPanel preview. It loads the
 * SkinConfig's colours into the sliders and the preview, then runs exec. While exec runs,
 * stateChanged copies the moved slider's group colour into the preview. actionPerformed either
 * writes the three colours to the SkinConfig and accepts, or rejects. After exec returns,
 * forgetDialog deletes the dialog and clears every part pointer and the config pointer, so the
 * getters give null or an empty list between runs.
 */
#include "ui/dialogs/skin/skinner.h"

#include "model/skinconfig.h"
#include "ui/controls/centredrow.h"
#include "ui/dialogs/skin/labelledslider.h"
#include "ui/widgets/verticalflowlayout.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A panel whose preferred size is fixed, whatever its layout would want; children that need
// more room are cut at its edge.
class FixedHintPanel : public QWidget
{
public:
    FixedHintPanel(QSize hint, QWidget *parent) : QWidget(parent), hint(hint) {}
    QSize sizeHint() const override { return hint; }
    QSize minimumSizeHint() const override { return hint; }

private:
    QSize hint;
};

// The sliders' 0..255 range keeps each component within QColor's range.
QColor colorOf(const QSlider *red, const QSlider *green, const QSlider *blue)
{
    return QColor(red->value(), green->value(), blue->value());
}

void setSliders(QSlider *red, QSlider *green, QSlider *blue, const QColor &color)
{
    red->setValue(color.red());
    green->setValue(color.green());
    blue->setValue(color.blue());
}

} // namespace

Skinner::PlayerPanel::PlayerPanel(Skinner *skinner, QWidget *parent)
    : QWidget(parent), skinner(skinner)
{}

void Skinner::PlayerPanel::setPreferredSize(QSize size)
{
    preferredSize = size;
    updateGeometry();
}

void Skinner::PlayerPanel::paintEvent(QPaintEvent *)
{
    const int w = width();
    const int h = height();
    const QColor movieBg = movieBgColor.isValid() ? movieBgColor : QColor(Qt::black);
    const QColor bg = bgColor.isValid() ? bgColor : QColor(Qt::white);
    const QColor fg = fgColor.isValid() ? fgColor : QColor(Qt::black);

    QPainter painter(this);
    painter.fillRect(0, 0, w, h, movieBg);
    // The control bar covers the bottom 30 rows of the movie area; at height 240 that is rows 210
    // to 239.
    painter.fillRect(0, h - 30, w, 30, bg);
    // The outline's four lines run along column 1, row 1, column w - 1 and row h - 1.
    painter.fillRect(1, 1, w - 1, 1, fg);
    painter.fillRect(1, 1, 1, h - 1, fg);
    painter.fillRect(w - 1, 1, 1, h - 1, fg);
    painter.fillRect(1, h - 1, w - 1, 1, fg);
    // A right-pointing triangle, 10 pixels wide and 10 high, centred 15 rows above the bottom
    // inside the bar.
    const QPoint triangle[] = {{30, h - 20}, {40, h - 15}, {30, h - 10}};
    // With no pen, the triangle is filled only and gets no stroked edge.
    painter.setPen(Qt::NoPen);
    painter.setBrush(fg);
    painter.drawPolygon(triangle, 3);
}

Skinner::Skinner() = default;

Skinner::~Skinner() = default;

QList<QSlider *> Skinner::getSliders() const
{
    // Outside configure the sliders do not exist, so the list is empty.
    if (!skinDialog)
        return {};
    return {movieBgRedSlider, movieBgGreenSlider, movieBgBlueSlider, bgRedSlider, bgGreenSlider,
            bgBlueSlider,     fgRedSlider,        fgGreenSlider,     fgBlueSlider};
}

void Skinner::configure(SkinConfig &skinConfig, QWidget *window)
{
    // The dialog is placed over the window; it is modal either way.
    skinDialog = std::make_unique<QDialog>(window);
    QDialog *dialog = skinDialog.get();

    applyAndClose = new QPushButton(QStringLiteral("Apply and CLose"), dialog);
    cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    applyAndClose->setAutoDefault(false);
    cancel->setAutoDefault(false);
    playerPanel = new PlayerPanel(this, dialog);
    // The column stays 300 by 550 whatever its flow layout asks for.
    configPanel = new FixedHintPanel(QSize(300, 550), dialog);
    auto *buttons = new CentredRow(dialog);
    buttonPanel = buttons;

    LabelledSlider **sliders[] = {&movieBgRedSlider, &movieBgGreenSlider, &movieBgBlueSlider,
                                  &bgRedSlider,      &bgGreenSlider,      &bgBlueSlider,
                                  &fgRedSlider,      &fgGreenSlider,      &fgBlueSlider};
    // Each slider starts mid-range; configureSlider then adds ticks, labels and the change
    // connection.
    for (LabelledSlider **slider : sliders) {
        *slider = new LabelledSlider(configPanel);
        (*slider)->setRange(0, 255);
        (*slider)->setValue(127);
    }
    // Kept so actionPerformed can write the colours back. The SkinConfig must stay valid until
    // configure returns.
    config = &skinConfig;

    dialog->setWindowTitle(QStringLiteral("Configure Skin"));
    dialog->setModal(true);

    auto *column = new VerticalFlowLayout(0, configPanel);
    // The connection is made before the config's colours are loaded, so each slider that moves off
    // 127 below already updates the preview.
    for (LabelledSlider **slider : sliders)
        configureSlider(*slider);

    const auto spacer = [this] { return new QLabel(QStringLiteral(" "), configPanel); };
    const QString groups[] = {QStringLiteral("Movie Background"),
                              QStringLiteral("Player Background"),
                              QStringLiteral("Player Foreground")};
    // Each group gets a spacer, its title, then its red, green and blue sliders, taken three at a
    // time from sliders.
    for (int group = 0; group < 3; ++group) {
        column->addWidget(spacer());
        column->addWidget(new QLabel(groups[group], configPanel));
        for (int component = 0; component < 3; ++component)
            column->addWidget(*sliders[3 * group + component]);
    }
    column->addWidget(spacer());

    auto *leftColumn = new QWidget(dialog);
    auto *left = new QVBoxLayout(leftColumn);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    left->addWidget(playerPanel);
    // The empty label takes the stretch, keeping the preview at the top of the left column.
    left->addWidget(new QLabel(leftColumn), 1);

    buttons->addWidget(applyAndClose);
    buttons->addWidget(cancel);

    auto *layout = new QGridLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(leftColumn, 0, 0);
    // The empty column 1 takes all spare width, pushing the slider column to the right edge.
    layout->setColumnStretch(1, 1);
    layout->addWidget(configPanel, 0, 2);
    // The button row spans all three columns under both panels.
    layout->addWidget(buttonPanel, 1, 0, 1, 3);

    playerPanel->setPreferredSize(QSize(skinConfig.getPlayerWidth(), skinConfig.getPlayerHeight()));
    // The fixed policy holds the preview at the player's size from the config.
    playerPanel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    setSliders(movieBgRedSlider, movieBgGreenSlider, movieBgBlueSlider,
               skinConfig.getMovieBgColor());
    setSliders(bgRedSlider, bgGreenSlider, bgBlueSlider, skinConfig.getBgColor());
    setSliders(fgRedSlider, fgGreenSlider, fgBlueSlider, skinConfig.getFgColor());
    // A slider already at its value sends no change, so the preview takes all three here.
    playerPanel->setMovieBgColor(colorOf(movieBgRedSlider, movieBgGreenSlider, movieBgBlueSlider));
    playerPanel->setBgColor(colorOf(bgRedSlider, bgGreenSlider, bgBlueSlider));
    playerPanel->setFgColor(colorOf(fgRedSlider, fgGreenSlider, fgBlueSlider));

    // Both buttons share one slot, which tells them apart by sender().
    connect(applyAndClose, &QPushButton::clicked, this, &Skinner::actionPerformed);
    connect(cancel, &QPushButton::clicked, this, &Skinner::actionPerformed);

    // What the contents need, whatever the screen: adjustSize() would cap a dialog at two
    // thirds of the screen and squeeze the slider column.
    dialog->resize(dialog->sizeHint());
    // Blocks in a local event loop until the dialog is accepted, rejected or closed.
    dialog->exec();
    // This runs after every close, so the next configure starts with no parts left over.
    forgetDialog();
}

void Skinner::configureSlider(LabelledSlider *slider)
{
    slider->setPaintLabels(true);
    slider->setPaintTicks(true);
    slider->setRange(0, 255);
    // Labels mark both ends and the midpoint where each slider starts.
    slider->setLabelTable(
        {{0, QStringLiteral("0")}, {127, QStringLiteral("127")}, {255, QStringLiteral("255")}});
    slider->setMajorTickSpacing(10);
    slider->setMinorTickSpacing(2);
    // valueChanged fires on every change, whether it comes from the user or from setValue.
    connect(slider, &QSlider::valueChanged, this, &Skinner::stateChanged);
}

void Skinner::stateChanged()
{
    // The sender is the slider that moved, and only its group's colour is recomputed.
    const QObject *source = sender();
    if (source == movieBgRedSlider || source == movieBgGreenSlider || source == movieBgBlueSlider)
        playerPanel->setMovieBgColor(
            colorOf(movieBgRedSlider, movieBgGreenSlider, movieBgBlueSlider));
    if (source == bgRedSlider || source == bgGreenSlider || source == bgBlueSlider)
        playerPanel->setBgColor(colorOf(bgRedSlider, bgGreenSlider, bgBlueSlider));
    if (source == fgRedSlider || source == fgGreenSlider || source == fgBlueSlider)
        playerPanel->setFgColor(colorOf(fgRedSlider, fgGreenSlider, fgBlueSlider));
    // The colour setters only store, so the repaint is requested here.
    playerPanel->update();
}

void Skinner::actionPerformed()
{
    const QObject *source = sender();
    // The colours are read from the sliders at the moment of the click.
    if (source == applyAndClose) {
        const QColor movieBg = colorOf(movieBgRedSlider, movieBgGreenSlider, movieBgBlueSlider);
        const QColor bg = colorOf(bgRedSlider, bgGreenSlider, bgBlueSlider);
        const QColor fg = colorOf(fgRedSlider, fgGreenSlider, fgBlueSlider);
        config->setMovieBgColor(movieBg);
        config->setBgColor(bg);
        config->setFgColor(fg);
        // accept ends exec in configure, which then forgets the dialog.
        skinDialog->accept();
    }
    if (source == cancel)
        skinDialog->reject();
}

void Skinner::forgetDialog()
{
    // Resetting deletes the dialog and every child widget, so the raw pointers below would dangle
    // if they were left set.
    skinDialog.reset();
    applyAndClose = nullptr;
    cancel = nullptr;
    playerPanel = nullptr;
    configPanel = nullptr;
    for (LabelledSlider **slider :
         {&movieBgRedSlider, &movieBgGreenSlider, &movieBgBlueSlider, &bgRedSlider, &bgGreenSlider,
          &bgBlueSlider, &fgRedSlider, &fgGreenSlider, &fgBlueSlider})
        *slider = nullptr;
    buttonPanel = nullptr;
    // Only the pointer is dropped; the SkinConfig itself is left as it is.
    config = nullptr;
}
