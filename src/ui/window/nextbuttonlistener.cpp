/*
 * Leaves the start page for the slide strip: showPage gets the start page's widgets first and the
 * strip's second.
 */
#include "ui/window/nextbuttonlistener.h"

#include "ui/controls/backgroundscrollpane.h"
#include "ui/widgets/imagebutton.h"
#include "ui/window/frameloom.h"

void NextButtonListener::actionPerformed()
{
    Frameloom *w = window;
    w->showPage({w->showNextPane, w->mainNoteLabel, w->ad1, w->ad2},
                {w->haveVideoLine, w->createVideo, w->thumbScrollPane});
}
