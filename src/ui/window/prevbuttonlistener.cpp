/*
 * Returns to the slide strip by handing the window's showPage the configuration page's widgets
 * first and the strip's second.
 */
#include "ui/window/prevbuttonlistener.h"

#include "ui/controls/backgroundscrollpane.h"
#include "ui/widgets/imagebutton.h"
#include "ui/window/frameloom.h"

void PrevButtonListener::actionPerformed()
{
    Frameloom *w = window;
    w->showPage({w->backToCreate, w->completeProject, w->screenThree},
                {w->thumbScrollPane, w->haveVideoLine, w->createVideo});
}
