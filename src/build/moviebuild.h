#pragma once

#include <QList>
#include <QString>

class BRMProject;
class BuildStatusListener;
struct ProjectSnapshot;

// What the slide-configuration step did for each slide, in slide order.
struct SlideCopy
{
    QString name;         // file name of the copy inside the project's folder
    bool written = false; // whether this build wrote it (and so may delete it)
};

// Writes config.xml, one scaled copy per slide and, in movie mode, data.flv into the
// project's folder. Catches its own errors (trace on standard error, step ends).
QList<SlideCopy> writeConfigXML(const ProjectSnapshot &snapshot);

// Runs one whole build on the calling thread: configuration, save, both compiler runs
// in the working directory and the clean-up. Reports everything through the listener,
// calling buildEnded exactly once at the end, whatever happened.
void createVideo(BRMProject *project, const ProjectSnapshot &snapshot,
                 BuildStatusListener &listener);
