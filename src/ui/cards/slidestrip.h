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
// forwards its SlideStripHost calls to it. The panel is transparent and lays its cards out in
// one centred row with 5-pixel gaps, wider than the strip once enough cards are added, so it
// belongs in a scroll area that resizes it.
// Cards that leave the strip (removed, replaced placeholders, cleared) are deleted later
// through deleteLater(), since the card being dropped may be running its own button handler.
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
