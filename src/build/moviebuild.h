#pragma once

#include <QList>
#include <QString>

class BRMProject;
class BuildStatusListener;
class BuildStop;
struct BuildOutcome;
struct ProjectSnapshot;

// What the slide-configuration step did for each slide, in slide order.
struct SlideCopy
{
    QString name;         // file name of the copy inside the project's folder
    bool written = false; // whether this build wrote it (and so may delete it)
};

// Writes config.xml, one scaled copy per slide and, in movie mode, data.flv into the
// project's folder. Catches its own errors (trace on standard error, step ends); when
// outcome is given, each error is added to its failures and each picture that could not
// be decoded completely (its copy shows only what could be read) to its undecodedPictures.
QList<SlideCopy> writeConfigXML(const ProjectSnapshot &snapshot, BuildOutcome *outcome = nullptr);

// Runs one whole build on the calling thread: configuration, save, both compiler runs
// in the working directory and the clean-up. Reports everything through the listener,
// calling buildEnded exactly once at the end, whatever happened, with every failure in
// words for the user. "Successfully saved..." is posted only when nothing failed.
// Only one build at a time runs in a working directory, across processes: a build that
// finds another one running there ends at once with a failure saying so; so does a build
// handed values it cannot write (ProjectValues), before it writes anything.
// stop: when given and requested from another thread, the build kills a running
// compiler, removes its temporary files and ends promptly.
void createVideo(BRMProject *project, const ProjectSnapshot &snapshot,
                 BuildStatusListener &listener, const BuildStop *stop = nullptr);

// The file in the working directory that marks a build running there.
QString buildLockFileName();
