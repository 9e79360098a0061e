#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QSize>
#include <QWidget>

#include <memory>

class LabelledSlider;
class QDialog;
class QPushButton;
class QSlider;
class SkinConfig;

// The skin dialog: red, green and blue sliders for the player's movie background, background
// and foreground, with a live preview of the player at its size. "Apply and CLose" stores the
// three colours in the SkinConfig; "Cancel" and the close box store nothing. One Skinner
// serves one opening.
class Skinner : public QObject
{
    Q_OBJECT

public:
    // The preview: the movie area, the control bar along the bottom 30 rows, an outline and
    // a play triangle. An unset colour paints as its default (movie background black, player
    // background white, foreground black).
    class PlayerPanel : public QWidget
    {
    public:
        explicit PlayerPanel(Skinner *skinner, QWidget *parent = nullptr);

        // Plain stores: they do not repaint.
        void setMovieBgColor(const QColor &color) { movieBgColor = color; }
        void setFgColor(const QColor &color) { fgColor = color; }
        void setBgColor(const QColor &color) { bgColor = color; }
        QColor getMovieBgColor() const { return movieBgColor; }
        QColor getFgColor() const { return fgColor; }
        QColor getBgColor() const { return bgColor; }

        void setPreferredSize(QSize size);
        QSize sizeHint() const override { return preferredSize; }

    protected:
        void paintEvent(QPaintEvent *event) override;

    private:
        QColor fgColor;
        QColor movieBgColor;
        QColor bgColor;
        Skinner *skinner;
        QSize preferredSize;
    };

    Skinner();
    ~Skinner() override;

    // Builds the dialog on config (its three colours set; its player size gives the preview's
    // size), shows it modally over window (may be null) and returns when it has closed.
    void configure(SkinConfig &config, QWidget *window);

    // The open dialog's parts while configure runs; null before and after.
    QDialog *getSkinDialog() const { return skinDialog.get(); }
    PlayerPanel *getPlayerPanel() const { return playerPanel; }
    QPushButton *getApplyAndClose() const { return applyAndClose; }
    QPushButton *getCancel() const { return cancel; }
    // The nine sliders: movie background, player background, foreground; each red, green, blue.
    QList<QSlider *> getSliders() const;

public Q_SLOTS:
    // A slider's value changed: the preview takes the colour of that slider's group.
    void stateChanged();
    // One of the two buttons was clicked.
    void actionPerformed();

private:
    void configureSlider(LabelledSlider *slider);
    void forgetDialog();

    std::unique_ptr<QDialog> skinDialog;
    QPushButton *applyAndClose = nullptr;
    QPushButton *cancel = nullptr;
    PlayerPanel *playerPanel = nullptr;
    QWidget *configPanel = nullptr;
    LabelledSlider *movieBgRedSlider = nullptr;
    LabelledSlider *movieBgGreenSlider = nullptr;
    LabelledSlider *movieBgBlueSlider = nullptr;
    LabelledSlider *bgRedSlider = nullptr;
    LabelledSlider *bgGreenSlider = nullptr;
    LabelledSlider *bgBlueSlider = nullptr;
    LabelledSlider *fgRedSlider = nullptr;
    LabelledSlider *fgGreenSlider = nullptr;
    LabelledSlider *fgBlueSlider = nullptr;
    QWidget *buttonPanel = nullptr;
    SkinConfig *config = nullptr;
};
