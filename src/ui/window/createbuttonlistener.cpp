/*
 * Moves from the slide strip to the configuration page, but only when at least one slide exists.
 */
#include "ui/window/createbuttonlistener.h"

#include "ui/controls/backgroundscrollpane.h"
#include "ui/widgets/imagebutton.h"
#include "ui/window/frameloom.h"

void CreateButtonListener::actionPerformed()
{
    Frameloom *w = window;
    if (w->imagePanes().isEmpty()) {
        w->showInformation(QStringLiteral("No Images Added!"));
        return;
    }
    // Slide mode is set before the page swap; the length is computed after it, from the cards as
    // they stand.
    w->setMovieMode(false);
    w->showPage({w->haveVideoLine, w->thumbScrollPane, w->createVideo},
                {w->backToCreate, w->screenThree, w->completeProject});
    w->computeAndDisplayTotalMovieLength();
}
