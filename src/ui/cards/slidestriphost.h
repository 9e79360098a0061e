#pragma once

#include <QFont>
#include <QList>

class ImagePane;
class QWidget;

// What a slide card needs of the main window that holds it, so that the cards know the
// window only through this: the window implements it by forwarding to its SlideStrip. Every
// call comes on the GUI thread; making a card calls titleFont() only.
class SlideStripHost
{
public:
    // The slide cards in slide order; the strip's trailing placeholder is never in it. The
    // cards find, swap and remove themselves here and then call reLayout().
    virtual QList<ImagePane *> &imagePanes() = 0;
    // Rebuilds the strip from imagePanes() and ends it with a fresh placeholder.
    virtual void reLayout() = 0;
    // Appends a card to the strip and to imagePanes() (project loading).
    virtual void addImagePane(ImagePane *card) = 0;
    // The strip's card panel.
    virtual QWidget *getThumbsPane() = 0;
    // The window's title font; the cards show their placeholder text in its bold 16 point form.
    virtual QFont titleFont() const = 0;

protected:
    ~SlideStripHost() = default;
};
