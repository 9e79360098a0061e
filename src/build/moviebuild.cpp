#include "build/moviebuild.h"

#include "build/buildstatuslistener.h"

// TODO(movie): implement.
QList<SlideCopy> writeConfigXML(const ProjectSnapshot &) { return {}; }

void createVideo(BRMProject *, const ProjectSnapshot &, BuildStatusListener &listener)
{
    listener.buildEnded();
}
