/*
 * Qt Test cases for SlideStrip, driven through a fresh StripHost built and shown in init and
 * destroyed in cleanup. A picture is chosen by arming answerChooser before clicking a card's
 * image: the click opens a modal file dialog, and the armed timer answers it from inside that
 * dialog's event loop. The checks compare imagePanes(), which holds the slides only, with
 * shownCards(), which holds the slides followed by one placeholder. They also cover button
 * enabling by position, the counted re-layouts, the row geometry in the scroll area and the total
 * time computed from the cards' values.
 */
#include "slidesfixture.h"

#include "model/textforms.h"
#include "ui/cards/durationspinner.h"
#include "ui/widgets/imagebutton.h"
#include "ui/widgets/mycombobox.h"

#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;

class SlideStripTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void stripStartsWithOnePlaceholder();
    void emptyFontListLeavesTheFontUnset();
    void pictureChosenOnThePlaceholderMakesItASlide();
    void pictureChosenAgainOnASlideKeepsItsPlace();
    void cancelledChoiceChangesNothing();
    void reLayoutEnablesByPlace_data();
    void reLayoutEnablesByPlace();
    void movesSwapNeighboursAndKeepValues();
    void movesAtTheEndsChangeNothing();
    void removeDropsTheCardWithoutAsking();
    void loadingFillsTheStripThroughAddImagePane();
    void emptyingTheListLeavesOnlyAFreshPlaceholder();
    void cardsStandInOneCentredRow();
    void totalTimeSumsTheCards_data();
    void totalTimeSumsTheCards();

private:
    // Turns the current placeholder into a slide showing picture; returns nullptr when no dialog
    // appeared, so callers' comparisons fail instead of using a card that stayed empty.
    ImagePane *chooseOnPlaceholder(const QString &picture);
    QList<ImagePane *> slides(int count);

    // Created once for the whole run, so its files and the current directory last across all
    // tests.
    QTemporaryDir dir;
    QString landscape;
    QString portrait;
    std::unique_ptr<StripHost> host;
};

void SlideStripTest::initTestCase()
{
    QVERIFY(dir.isValid());
    // Makes the temporary folder the working directory, so relative paths resolve inside it.
    QVERIFY(QDir::setCurrent(dir.path()));
    // No fonts folder: the font list stays empty here.
    ImagePane::loadFonts(dir.filePath(u"no-fonts"_s));
    // Landscape is 64x48 and portrait is 30x40; the tests expect thumbnails of 200x150 and
    // 187x250, the same proportions (30x40 at a height of 250 gives a width of 187.5, shown as
    // 187).
    landscape = writePicture(QDir(dir.path()), u"landscape.png"_s, 64, 48);
    portrait = writePicture(QDir(dir.path()), u"portrait.jpg"_s, 30, 40);
}

void SlideStripTest::init()
{
    host = std::make_unique<StripHost>();
    host->window.show();
    // Waits until the window is on screen so that clicks reach the cards and the isVisible checks
    // hold.
    QVERIFY(QTest::qWaitForWindowExposed(&host->window));
}

void SlideStripTest::cleanup()
{
    host.reset();
    // Deleted cards and the answering timer are removed with deferred deletion; flushing it here
    // keeps them from outliving the host.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

ImagePane *SlideStripTest::chooseOnPlaceholder(const QString &picture)
{
    ImagePane *card = host->placeholder();
    // Must be armed before the click, because the click only returns once the dialog is answered.
    const auto visit = answerChooser(picture);
    QTest::mouseClick(card->controls().image, Qt::LeftButton);
    return visit->seen ? card : nullptr;
}

QList<ImagePane *> SlideStripTest::slides(int count)
{
    QList<ImagePane *> made;
    for (int i = 0; i < count; ++i)
        made.append(chooseOnPlaceholder(landscape));
    return made;
}

void SlideStripTest::stripStartsWithOnePlaceholder()
{
    // A fresh strip has no slides, only the placeholder card inside the thumbs pane.
    QVERIFY(host->imagePanes().isEmpty());
    const QList<ImagePane *> shown = host->strip->shownCards();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first()->parentWidget(), host->getThumbsPane());
    QVERIFY(shown.first()->isVisible());
    QCOMPARE(shown.first()->getImageFullPath(), QString());
}

void SlideStripTest::emptyFontListLeavesTheFontUnset()
{
    // Holds only because initTestCase loaded fonts from a missing folder.
    QVERIFY(ImagePane::fontMap().isEmpty());
    ImagePane *card = host->placeholder();
    QCOMPARE(card->controls().textfont->count(), 0);
    QCOMPARE(card->controls().textfont->currentIndex(), -1);
    QCOMPARE(card->getTextfont(), QString());
    QCOMPARE(card->getTextfontpath(), QString());
    // A name that is not in the empty font map gives no font path, on the card or in its slide
    // entry.
    card->setTextfont(u"DejaVuSans"_s);
    QCOMPARE(card->getTextfontpath(), QString());
    QCOMPARE(card->getSlideEntry().textfontpath, QString());
}

void SlideStripTest::pictureChosenOnThePlaceholderMakesItASlide()
{
    ImagePane *card = host->placeholder();
    const auto visit = answerChooser(landscape);
    QTest::mouseClick(card->controls().image, Qt::LeftButton);

    QVERIFY(visit->seen);
    QCOMPARE(visit->title, u"Select Image"_s);
    QCOMPARE(visit->fileType, u"Image Files (.jpeg, gif, jpg, png, bmp)"_s);
    QCOMPARE(visit->fileMode, QFileDialog::ExistingFile);
    QCOMPARE(host->imagePanes(), QList<ImagePane *>{card});
    // Filling the placeholder goes through the host's reLayout exactly once.
    QCOMPARE(host->reLayouts, 1);
    const QList<ImagePane *> shown = host->strip->shownCards();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.first(), card);
    QVERIFY(shown.last() != card);
    QCOMPARE(shown.last()->getImageFullPath(), QString());
    QCOMPARE(card->getImageFullPath(), landscape);
    QCOMPARE(card->getImagePath(), u"landscape.png"_s);
    QCOMPARE(card->controls().image->pixmap().size(), QSize(200, 150));
    QVERIFY(card->controls().panel1->isVisible());
    QVERIFY(card->controls().panel->isVisible());

    // A second slide goes behind the first.
    ImagePane *second = chooseOnPlaceholder(portrait);
    QCOMPARE(host->imagePanes(), (QList<ImagePane *>{card, second}));
    QCOMPARE(host->strip->shownCards().size(), 3);
}

void SlideStripTest::pictureChosenAgainOnASlideKeepsItsPlace()
{
    const QList<ImagePane *> made = slides(2);
    ImagePane *first = made.first();
    first->setDuration(9);
    first->setTransition(u"Swap"_s);
    ImagePane *placeholder = host->placeholder();
    // Recorded so that re-choosing on an existing slide can be shown not to re-layout.
    const int reLayouts = host->reLayouts;

    const auto visit = answerChooser(portrait);
    QTest::mouseClick(first->controls().image, Qt::LeftButton);
    QVERIFY(visit->seen);
    QCOMPARE(host->imagePanes(), made);
    QCOMPARE(host->reLayouts, reLayouts);
    QCOMPARE(host->placeholder(), placeholder);
    QCOMPARE(first->getImagePath(), u"portrait.jpg"_s);
    QCOMPARE(first->getImageFullPath(), portrait);
    // 30x40 scaled to a height of 250 gives 187.5, shown as 187; duration and transition survive
    // the new picture.
    QCOMPARE(first->controls().image->pixmap().size(), QSize(187, 250));
    QCOMPARE(first->getDuration(), u"9"_s);
    QCOMPARE(first->getTransition(), u"Swap"_s);
}

void SlideStripTest::cancelledChoiceChangesNothing()
{
    ImagePane *placeholder = host->placeholder();
    auto visit = answerChooser(QString());
    QTest::mouseClick(placeholder->controls().image, Qt::LeftButton);
    QVERIFY(visit->seen);
    QVERIFY(host->imagePanes().isEmpty());
    QCOMPARE(host->reLayouts, 0);
    // A cancelled choice leaves the same placeholder as the only shown card, with its panel still
    // hidden.
    QCOMPARE(host->strip->shownCards(), QList<ImagePane *>{placeholder});
    QCOMPARE(placeholder->getImageFullPath(), QString());
    QVERIFY(placeholder->controls().panel1->isHidden());

    // Cancelled on a slide: its picture stays.
    ImagePane *slide = chooseOnPlaceholder(landscape);
    visit = answerChooser(QString());
    QTest::mouseClick(slide->controls().image, Qt::LeftButton);
    QVERIFY(visit->seen);
    QCOMPARE(slide->getImageFullPath(), landscape);
    QCOMPARE(slide->controls().image->pixmap().size(), QSize(200, 150));
}

void SlideStripTest::reLayoutEnablesByPlace_data()
{
    QTest::addColumn<int>("count");
    // One slide is both first and last, so every control that depends on position is disabled
    // together.
    QTest::newRow("one slide") << 1;
    QTest::newRow("two slides") << 2;
    QTest::newRow("three slides") << 3;
}

void SlideStripTest::reLayoutEnablesByPlace()
{
    QFETCH(int, count);
    const QList<ImagePane *> made = slides(count);
    for (int i = 0; i < count; ++i) {
        const ImagePane::Controls &ui = made.at(i)->controls();
        // The first slide cannot move left; the last cannot move right and has no transition to
        // set.
        const bool first = i == 0;
        const bool last = i == count - 1;
        QCOMPARE(ui.moveLeft->isEnabled(), !first);
        QCOMPARE(ui.moveRight->isEnabled(), !last);
        QCOMPARE(ui.transition->isEnabled(), !last);
        QCOMPARE(ui.transitionSpeed->isEnabled(), !last);
        QVERIFY(ui.removeSlide->isEnabled());
        QVERIFY(ui.durationSpinner->isEnabled());
    }
    QCOMPARE(host->strip->shownCards().mid(0, count), made);
    // Plus one for the trailing placeholder.
    QCOMPARE(host->strip->shownCards().size(), count + 1);
}

void SlideStripTest::movesSwapNeighboursAndKeepValues()
{
    const QList<ImagePane *> made = slides(3);
    ImagePane *a = made.at(0);
    ImagePane *b = made.at(1);
    ImagePane *c = made.at(2);
    a->setTransition(u"Flip"_s);
    a->setDuration(4);

    QTest::mouseClick(a->controls().moveRight, Qt::LeftButton);
    QCOMPARE(host->imagePanes(), (QList<ImagePane *>{b, a, c}));
    QTest::mouseClick(a->controls().moveRight, Qt::LeftButton);
    QCOMPARE(host->imagePanes(), (QList<ImagePane *>{b, c, a}));
    // The last slide's transition is disabled, not changed.
    QVERIFY(!a->controls().transition->isEnabled());
    QCOMPARE(a->getTransition(), u"Flip"_s);
    QCOMPARE(a->getDuration(), u"4"_s);
    QTest::mouseClick(c->controls().moveLeft, Qt::LeftButton);
    QCOMPARE(host->imagePanes(), (QList<ImagePane *>{c, b, a}));
    QVERIFY(!c->controls().moveLeft->isEnabled());
    QVERIFY(c->controls().transition->isEnabled());
    QCOMPARE(host->strip->shownCards().mid(0, 3), (QList<ImagePane *>{c, b, a}));
    // Six re-layouts: three from slides(3) and one for each of the three moves.
    QCOMPARE(host->reLayouts, 6);
}

void SlideStripTest::movesAtTheEndsChangeNothing()
{
    // Cards appended as a project is loaded keep their buttons enabled until the next
    // re-layout: "<" on the first and ">" on the last must then do nothing.
    ImagePane *a = new ImagePane(host.get(), &host->chooser);
    ImagePane *b = new ImagePane(host.get(), &host->chooser);
    // Empties the strip without going through the host, so reLayouts stays at 0 and no buttons are
    // re-enabled.
    host->strip->clear();
    host->addImagePane(a);
    host->addImagePane(b);
    a->setImageFullPath(landscape);
    b->setImageFullPath(landscape);
    QVERIFY(a->controls().moveLeft->isEnabled());
    QVERIFY(b->controls().moveRight->isEnabled());

    QTest::mouseClick(a->controls().moveLeft, Qt::LeftButton);
    QTest::mouseClick(b->controls().moveRight, Qt::LeftButton);
    QCOMPARE(host->imagePanes(), (QList<ImagePane *>{a, b}));
    // Neither click moved a card or re-laid the strip.
    QCOMPARE(host->reLayouts, 0);
}

void SlideStripTest::removeDropsTheCardWithoutAsking()
{
    const QList<ImagePane *> made = slides(3);
    // QPointer turns null once the removed card is deleted, which is checked after flushing
    // deferred deletes.
    QPointer<ImagePane> middle = made.at(1);
    QTest::mouseClick(middle->controls().removeSlide, Qt::LeftButton);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(host->imagePanes(), (QList<ImagePane *>{made.at(0), made.at(2)}));
    // Three shown cards: the two remaining slides and the placeholder.
    QCOMPARE(host->strip->shownCards().size(), 3);
    QVERIFY(!host->strip->shownCards().contains(middle.data()));
    QVERIFY(made.at(0)->controls().moveRight->isEnabled());
    // Re-layout after removal made the former first slide's right move available and disabled it
    // on the new last slide.
    QVERIFY(!made.at(2)->controls().moveRight->isEnabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(middle.isNull());

    // Removing the last slide leaves the placeholder alone.
    QTest::mouseClick(made.at(2)->controls().removeSlide, Qt::LeftButton);
    QTest::mouseClick(made.at(0)->controls().removeSlide, Qt::LeftButton);
    QVERIFY(host->imagePanes().isEmpty());
    // Only the placeholder is left.
    QCOMPARE(host->strip->shownCards().size(), 1);
}

void SlideStripTest::loadingFillsTheStripThroughAddImagePane()
{
    // Guarded pointers to an old slide and the old placeholder, so clear() can be shown to delete
    // both.
    const QList<QPointer<ImagePane>> old = {slides(2).first(), host->placeholder()};
    host->strip->clear();
    QVERIFY(host->imagePanes().isEmpty());
    QVERIFY(host->strip->shownCards().isEmpty());

    // As a project file is applied: each card filled, then appended; then a placeholder.
    QList<ImagePane *> loaded;
    for (const int duration : {3, 6}) {
        auto *card = new ImagePane(host.get(), &host->chooser);
        card->setImageFullPath(landscape);
        card->setDuration(duration);
        host->addImagePane(card);
        loaded.append(card);
    }
    auto *noPicture = new ImagePane(host.get(), &host->chooser);
    host->addImagePane(noPicture);
    loaded.append(noPicture);
    // The placeholder is added by the strip itself, not through addImagePane, so it stays out of
    // imagePanes().
    host->strip->addPlaceholder();
    QCOMPARE(host->imagePanes(), loaded);
    // Three loaded cards plus the placeholder.
    QCOMPARE(host->strip->shownCards().size(), 4);

    host->reLayout();
    QCOMPARE(host->imagePanes(), loaded);
    const QList<ImagePane *> shown = host->strip->shownCards();
    QCOMPARE(shown.size(), 4);
    QCOMPARE(shown.mid(0, 3), loaded);
    QCOMPARE(shown.last()->getImageFullPath(), QString());
    // A loaded card with no picture stays a slide; the strip adds its own separate placeholder.
    QVERIFY(!loaded.contains(shown.last()));
    QVERIFY(noPicture->controls().panel1->isHidden());
    QCOMPARE(loaded.at(1)->getDuration(), u"6"_s);

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<ImagePane> &card : old)
        QVERIFY(card.isNull());

    // A picture chosen on the card without one keeps its place.
    const auto visit = answerChooser(portrait);
    QTest::mouseClick(noPicture->controls().image, Qt::LeftButton);
    QVERIFY(visit->seen);
    QCOMPARE(host->imagePanes(), loaded);
    QVERIFY(!noPicture->controls().panel1->isHidden());
}

void SlideStripTest::emptyingTheListLeavesOnlyAFreshPlaceholder()
{
    const QList<ImagePane *> made = slides(2);
    QPointer<ImagePane> oldPlaceholder = host->placeholder();
    QPointer<ImagePane> oldSlide = made.first();
    // Empties the host's list directly through the returned reference; reLayout then rebuilds the
    // shown cards from it.
    host->imagePanes().clear();
    host->reLayout();
    const QList<ImagePane *> shown = host->strip->shownCards();
    QCOMPARE(shown.size(), 1);
    // A new placeholder replaces the old one, which is deleted along with the dropped slide.
    QVERIFY(shown.first() != oldPlaceholder.data());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(oldPlaceholder.isNull());
    QVERIFY(oldSlide.isNull());
}

void SlideStripTest::cardsStandInOneCentredRow()
{
    slides(2);
    // Lets the layout and scroll-area resizes take effect before the geometry is read.
    QCoreApplication::processEvents();
    QList<ImagePane *> shown = host->strip->shownCards();
    const int width = host->getThumbsPane()->width();
    for (ImagePane *card : shown) {
        QCOMPARE(card->size(), QSize(220, 260));
        // Every card is 220x260 at y 5; consecutive cards are 225 apart, the width plus a 5-pixel
        // gap.
        QCOMPARE(card->y(), 5);
    }
    QCOMPARE(shown.at(1)->x(), shown.at(0)->x() + 225);
    QCOMPARE(shown.at(2)->x(), shown.at(1)->x() + 225);
    const int left = shown.first()->x();
    const int right = width - shown.last()->geometry().right() - 1;
    // Centred within one pixel, allowing for an odd leftover width.
    QVERIFY2(qAbs(left - right) <= 1, qPrintable(u"%1 %2"_s.arg(left).arg(right)));
    QVERIFY(!host->scroll.horizontalScrollBar()->isVisible());

    // Wider than the strip: the row starts at the gap and scrolls.
    slides(2);
    QCoreApplication::processEvents();
    shown = host->strip->shownCards();
    QCOMPARE(shown.size(), 5);
    QCOMPARE(shown.first()->x(), 5);
    // 5*220 + 4*5 + 10 = 1130, wider than the 760-pixel scroll area, so the horizontal bar
    // appears.
    QCOMPARE(host->getThumbsPane()->width(), 5 * 220 + 4 * 5 + 10);
    QVERIFY(host->scroll.horizontalScrollBar()->isVisible());
}

void SlideStripTest::totalTimeSumsTheCards_data()
{
    QTest::addColumn<QList<int>>("durations");
    QTest::addColumn<QStringList>("speeds");
    QTest::addColumn<int>("seconds");

    // The expected totals exceed the sums of the durations (12 becomes 16, and 12*90 = 1080
    // becomes 1190) by what getTotalTime counts for the speeds; a lone slide of 1 second gives 1.
    QTest::newRow("5 Fast, 7 Slow") << QList<int>{5, 7} << QStringList{u"Fast"_s, u"Slow"_s} << 16;
    QTest::newRow("one slide of 1 second") << QList<int>{1} << QStringList{u"Medium"_s} << 1;
    QTest::newRow("twelve of 90, Very Slow")
        << QList<int>(12, 90) << QStringList(12, u"Very Slow"_s) << 1190;
}

void SlideStripTest::totalTimeSumsTheCards()
{
    QFETCH(QList<int>, durations);
    QFETCH(QStringList, speeds);
    QFETCH(int, seconds);

    host->strip->clear();
    // Cards have durations and speeds but no picture; the data rows give both lists the same
    // length.
    for (qsizetype i = 0; i < durations.size(); ++i) {
        auto *card = new ImagePane(host.get(), &host->chooser);
        card->setDuration(durations.at(i));
        card->setTransitionspeed(speeds.at(i));
        host->addImagePane(card);
    }
    host->reLayout();
    QList<Slide> values;
    for (const ImagePane *card : host->imagePanes())
        values.append(card->getSlideEntry().slide);
    QCOMPARE(TextForms::getTotalTime(values), seconds);
}

QTEST_MAIN(SlideStripTest)
#include "slidestrip_test.moc"
