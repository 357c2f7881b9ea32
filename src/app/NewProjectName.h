// The name of a project about to be made (a new project, a restored back-up): the projects the user can
// see, so a name in use is pointed out before anything is made, and what the user is told when the name
// was refused.
#pragma once

#include <base/data/ProjectBase.h>

class ProjectContext;

namespace NewProjectName {

// Every project for the laboratory administrator, else the user's own; empty when they cannot be read.
Projects SeenBy(ProjectContext& context);
// Tells the user why `name` cannot be used and answers true, for a name in use or not allowed as a
// project name; false for any other result.
bool TellRefused(int rc, const CString& name);

} // namespace NewProjectName
