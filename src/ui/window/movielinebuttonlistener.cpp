/*
 * Handles the own movie line button. It asks first when there are cards, then clears them, turns
 * on movie mode and switches to the configuration page.
 */
#include "ui/window/movielinebuttonlistener.h"

#include "ui/controls/backgroundscrollpane.h"
#include "ui/controls/messageboxes.h"
#include "ui/widgets/imagebutton.h"
#include "ui/window/frameloom.h"

void MovieLineButtonListener::actionPerformed()
{
    Frameloom *w = window;
    if (!w->imagePanes().isEmpty()) {
        const auto answer = MessageBoxes::question(
            w, QStringLiteral("You have added images, these images will be cleared if you "
                              "continue with your own movieline!!! \nDo you want to continue?"));
        // Any answer other than Yes leaves the cards and the page as they were.
        if (answer != QMessageBox::Yes)
            return;
    }
    w->imagePanes().clear();
    w->reLayout();
    w->setMovieMode(true);
    w->showPage({w->haveVideoLine, w->thumbScrollPane, w->createVideo},
                {w->backToCreate, w->screenThree, w->completeProject});
}
