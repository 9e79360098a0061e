#include "ui/cards/slidestrip.h"

#include "ui/cards/imagepane.h"
#include "ui/widgets/mycombobox.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>

namespace {

constexpr int cardGap = 5;

} // namespace

SlideStrip::SlideStrip(SlideStripHost *host, QFileDialog *chooser)
    : host(host), chooser(chooser), thumbsPane(new QWidget)
{
    thumbsPane->setAutoFillBackground(false);
    // One row of cards, centred, with a gap around and between them: the stretches on both
    // sides share the spare width and take no gap of their own.
    row = new QHBoxLayout(thumbsPane);
    row->setContentsMargins(cardGap, cardGap, cardGap, cardGap);
    row->setSpacing(cardGap);
    row->addStretch(1);
    row->addStretch(1);
    addPlaceholder();
}

SlideStrip::~SlideStrip()
{
    if (thumbsPane && !thumbsPane->parent())
        delete thumbsPane;
}

QList<ImagePane *> SlideStrip::shownCards() const
{
    QList<ImagePane *> shown;
    for (int i = 0; i < row->count(); ++i) {
        if (auto *card = qobject_cast<ImagePane *>(row->itemAt(i)->widget()))
            shown.append(card);
    }
    return shown;
}

void SlideStrip::reLayout()
{
    for (ImagePane *card : shownCards())
        row->removeWidget(card);
    for (qsizetype i = 0; i < cards.size(); ++i) {
        ImagePane *card = cards.at(i);
        const ImagePane::Controls &controls = card->controls();
        const bool last = i == cards.size() - 1;
        controls.moveLeft->setEnabled(i > 0);
        controls.moveRight->setEnabled(!last);
        controls.transition->setEnabled(!last); // the last slide has no transition
        controls.transitionSpeed->setEnabled(!last);
        if (card->parentWidget() != thumbsPane)
            card->setParent(thumbsPane);
        row->insertWidget(row->count() - 1, card, 0, Qt::AlignTop);
        card->show();
    }
    dropCardsNotIn(cards);
    addPlaceholder();
}

void SlideStrip::addImagePane(ImagePane *card)
{
    if (card->parentWidget() != thumbsPane)
        card->setParent(thumbsPane);
    row->insertWidget(row->count() - 1, card, 0, Qt::AlignTop);
    card->show();
    cards.append(card);
}

void SlideStrip::clear()
{
    cards.clear();
    dropCardsNotIn(cards);
}

void SlideStrip::addPlaceholder()
{
    auto *card = new ImagePane(host, chooser, thumbsPane);
    row->insertWidget(row->count() - 1, card, 0, Qt::AlignTop);
    card->show();
    thumbsPane->update();
}

// Cards that left the strip go at the next turn of the event loop: the one being dropped may
// be running its own button handler.
void SlideStrip::dropCardsNotIn(const QList<ImagePane *> &keep)
{
    const QList<ImagePane *> children =
        thumbsPane->findChildren<ImagePane *>(QString(), Qt::FindDirectChildrenOnly);
    for (ImagePane *card : children) {
        if (keep.contains(card))
            continue;
        row->removeWidget(card);
        card->hide();
        card->setParent(nullptr);
        card->deleteLater();
    }
}
