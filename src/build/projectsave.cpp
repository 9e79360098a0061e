#include "build/projectsave.h"

// TODO(save): implement.
bool saveThisProject(BRMProject *, const ProjectSnapshot &, BuildStatusListener &, UserNotifier *)
{
    return false;
}
