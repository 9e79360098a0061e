#pragma once

class QString;

class BRMProject;
class BuildStatusListener;
class UserNotifier;
struct ProjectSnapshot;

// Saves the project and publishes it: fills `project` from the snapshot, writes the
// project file, playerConfig.xml and the five web files into the project's folder,
// posting status texts to the listener (never buildEnded).
// Returns true when every file was written. A save without project name or projects
// folder (or without a project) is refused: the notifier shows the message and
// nothing is written or posted. A name that cannot name one folder inside the projects
// folder, or a value no project file can hold, is refused before anything is written or
// posted. When the save fails, `failure` (if given) receives what failed and why, in words
// for the user. No exception leaves the save.
bool saveThisProject(BRMProject *project, const ProjectSnapshot &snapshot,
                     BuildStatusListener &listener, UserNotifier *notifier = nullptr,
                     QString *failure = nullptr);
