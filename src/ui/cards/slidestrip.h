#pragma once

#include <QList>
#include <QPointer>

class ImagePane;
class SlideStripHost;
class QFileDialog;
class QHBoxLayout;
class QWidget;

// The slide strip's content: the ordered card list imagePanes and the card panel thumbsPane
// that shows those cards followed by one placeholder card. The main window holds one and
// forwards its SlideStripHost calls to it.
//
// What the window does with it:
//  - make it once the shared chooser exists: strip = std::make_unique<SlideStrip>(this,
//    chooser); its constructor puts the first placeholder card on thumbsPane;
//  - make getThumbsPane() the widget of the strip's scroll area with setWidgetResizable(true):
//    the panel is transparent and lays its cards out in one centred row with 5-pixel gaps,
//    which is wider than the strip once enough cards are added (the scroll bar then shows);
//  - New: imagePanes().clear(), then reLayout();
//  - Open: clear(), then per slide a new ImagePane(this, chooser) filled through its setters
//    and handed to addImagePane(), then addPlaceholder(), and reLayout() once the whole file
//    has been applied. setDuration() and setTextcolor() throw NumberFormatError
//    (ui/numberformaterror.h) for the reader to catch; the card whose setter threw is not in
//    the strip yet and is the window's to delete (hold it in a std::unique_ptr until
//    addImagePane());
//  - the movie-line switch: imagePanes().clear(), then reLayout().
// Cards that leave the strip (removed, replaced placeholders, cleared) are deleted later
// through deleteLater(): do not keep pointers to them.
class SlideStrip
{
public:
    // Neither pointer is owned; both must outlive the strip.
    SlideStrip(SlideStripHost *host, QFileDialog *chooser);
    ~SlideStrip();
    SlideStrip(const SlideStrip &) = delete;
    SlideStrip &operator=(const SlideStrip &) = delete;

    QList<ImagePane *> &imagePanes() { return cards; }
    // The card panel. It has no parent until the window puts it into its scroll area; the
    // strip deletes it only if it never got one.
    QWidget *getThumbsPane() const { return thumbsPane; }

    // Takes every card off thumbsPane and puts back the cards of imagePanes in order, then a
    // fresh placeholder. A card's "<" is enabled unless it is first; its ">", transition and
    // transition speed unless it is last. Cards no longer in imagePanes are dropped.
    void reLayout();
    // Appends the card to thumbsPane and to imagePanes; its buttons are set by the next
    // reLayout().
    void addImagePane(ImagePane *card);
    // Empties imagePanes and thumbsPane (before a project's slides are loaded).
    void clear();
    // Appends a new placeholder card to thumbsPane only.
    void addPlaceholder();

    // The cards on thumbsPane, in order (the placeholder last after a reLayout()).
    QList<ImagePane *> shownCards() const;

private:
    void dropCardsNotIn(const QList<ImagePane *> &keep);

    SlideStripHost *host;
    QFileDialog *chooser;
    QList<ImagePane *> cards;
    QPointer<QWidget> thumbsPane;
    QHBoxLayout *row = nullptr;
};
