#pragma once

#include "model/projectsnapshot.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class ColorComboBox;
class DurationSpinner;
class FileExtensionFilter;
class ImageButton;
class MyComboBox;
class QComboBox;
class QDialog;
class QFileDialog;
class QLineEdit;
class QPushButton;
class SlideStripHost;

// The slide card: the editor of one slide in the slide strip. It holds the picture paths and,
// in its own controls, the slide's other values, which it yields as text through its getters.
// A card that is not in the window's imagePanes() is the strip's placeholder; choosing a
// picture on it makes it a slide. Everything runs on the GUI thread, except loadFonts().
class ImagePane : public QWidget
{
    Q_OBJECT

public:
    // The card's controls, named as in the rest of the editor. The card owns them; the text
    // dialog's controls live in textConfig.
    struct Controls
    {
        ImageButton *image = nullptr;    // placeholder text, later the scaled picture
        QWidget *panel1 = nullptr;       // button row
        QPushButton *moveLeft = nullptr; // "<"
        QPushButton *removeSlide = nullptr;
        QPushButton *moveRight = nullptr;
        QWidget *panel = nullptr; // slide form
        DurationSpinner *durationSpinner = nullptr;
        QPushButton *textToDisplay = nullptr; // "Click Here!" opens textConfig
        QComboBox *textEffect = nullptr;
        MyComboBox *transition = nullptr;
        QComboBox *transitionSpeed = nullptr;
        QDialog *textConfig = nullptr; // "Text Configuration"
        QLineEdit *text = nullptr;
        QComboBox *textposition = nullptr;
        QComboBox *textfont = nullptr;
        QComboBox *textstyle = nullptr;
        QComboBox *textsize = nullptr; // the one editable combo
        ColorComboBox *textcolor = nullptr;
        QComboBox *textSpeed = nullptr;
        QPushButton *ok = nullptr; // closes textConfig
    };

    // A placeholder card with every value at its start value and its text dialog hidden.
    // Both pointers must outlive the card; the chooser is the window's one shared file dialog
    // (non-native, preview attached). Runs loadFonts() first if nobody has.
    ImagePane(SlideStripHost *host, QFileDialog *chooser, QWidget *parent = nullptr);
    ~ImagePane() override;

    // The picture at path as the card shows it: upright, scaled to 200 wide when landscape
    // and to 250 high otherwise. Null when the file is not a regular file or cannot be
    // decoded. Touches no widget and no shared state, so any thread may call it.
    static QImage cardPicture(const QString &path);

    // Class-wide state, built once per process before the first card: the font list of the
    // system fonts folder (FontsFolder::path()) or of the given folder, and the card
    // background std/imagebg.png (relative to the working directory). Touches no widget, so
    // the start-up thread runs it; only the first call of either overload does anything.
    static void loadFonts();
    static void loadFonts(const QString &folder);
    // PostScript name of each font of the list, in scan order.
    static const QStringList &fontMap();
    // Each font's file name in the fonts folder (relative path), parallel to fontMap().
    static const QStringList &fontPaths();
    // "Image Files" with gif, jpg, jpeg, bmp and png: the filter of the picture choice.
    static const FileExtensionFilter &imageFileExtensionFilter();

    const Controls &controls() const { return ui; }

    // Getters: text, no side effects. The paths are null strings until a picture is set.
    QString getImageFullPath() const { return imageFullPath; }
    QString getImagePath() const { return imagePath; }
    QString getDuration() const;
    QString getTransition() const;
    QString getTransitionspeed() const;
    QString getTextTransition() const;
    QString getText() const;
    QString getTextposition() const;
    // Empty when the font list is empty.
    QString getTextfont() const;
    QString getTextfontpath() const;
    QString getTextstyle() const;
    QString getTextsize() const;
    // "0x" and six lower-case hexadecimal digits.
    QString getTextcolor() const;
    QString getTextspeed() const;

    // The slide as the save and the build take it, read through the getters.
    SlideEntry getSlideEntry() const;

    // Setters used when a project file is opened.
    // Stores the path and its file name (after the last separator), then loads the picture.
    void setImageFullPath(const QString &path);
    // The same with the picture already decoded by cardPicture(path), so that many cards can
    // be decoded on other threads first.
    void setImageFullPath(const QString &path, const QImage &picture);
    // Taken even outside 1..90.
    void setDuration(qint32 seconds);
    // The choice setters select the item of exactly that text; another text changes nothing.
    void setTransition(const QString &value);
    void setTransitionspeed(const QString &value);
    void setTextTransition(const QString &value);
    void setTextposition(const QString &value);
    void setTextstyle(const QString &value);
    void setTextspeed(const QString &value);
    // Writes "ImagePane : setTextfont : <name>" on standard output, then selects the first
    // font of that name, if any.
    void setTextfont(const QString &value);
    // Any text becomes the size.
    void setTextsize(const QString &value);
    void setText(const QString &value);
    // Selects the colour when the colour combo offers it; any other colour changes nothing.
    void setTextcolor(const QColor &colour);

    // Shows the picture decoded to fit 200 wide (landscape) or 250 high (otherwise) and
    // shows the button row and the slide form; an unreadable file shows no picture.
    void loadAndShowImage(const QString &path);

    QSize sizeHint() const override { return QSize(220, 260); }
    // The card keeps its size; only its wrapped placeholder text follows the width.
    bool hasHeightForWidth() const override { return false; }

Q_SIGNALS:
    // The slide's duration or transition speed changed: what the movie length is made of.
    void timingChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildCard();
    void buildTextConfig();
    void chooseImage();
    void moveLeftPressed();
    void moveRightPressed();
    void removeSlidePressed();
    void showTextConfig();
    // Shows the decoded picture (none when null) and the button row and slide form.
    void showPicture(const QImage &picture);

    SlideStripHost *host;
    QPointer<QFileDialog> chooser;
    QString imageFullPath;
    QString imagePath;
    Controls ui;
};
