/*
 * Runs the complete button's checks in order. When every check passes, it hands a snapshot of the
 * editing state to the window's build worker.
 */
#include "ui/window/buildbuttonlistener.h"

#include "model/textforms.h"
#include "platform/fontsfolder.h"
#include "ui/cards/imagepane.h"
#include "ui/window/frameloom.h"

#include <QComboBox>
#include <QDir>

void BuildButtonListener::actionPerformed()
{
    Frameloom *w = window;
    if (ProjectSnapshot::isUnset(w->projectName) || ProjectSnapshot::isUnset(w->projectsFolder)) {
        w->showInformation(QStringLiteral("File Name/Folder is empty!"));
        return;
    }
    // Every slide's text names a font file; without one the compiler cannot build the movie.
    if (!w->imagePanes().isEmpty() && ImagePane::fontPaths().isEmpty()) {
        w->showFailure(QStringLiteral("No font was found in the fonts folder %1, so the slides' "
                                      "texts cannot be built. Put TrueType fonts into that "
                                      "folder and start Frameloom again.")
                           .arg(QDir::toNativeSeparators(FontsFolder::path())));
        return;
    }
    // The size choice is applied before the snapshot is taken, so the snapshot carries the chosen
    // width and height.
    TextForms::applySizeChoice(w->sizeCombo->currentIndex(), w->movieWidth, w->movieHeight);
    // buildStarted enters the building state before the worker starts, as startBuildWorker
    // requires.
    w->buildStarted();
    w->startBuildWorker(w->takeSnapshot());
}
