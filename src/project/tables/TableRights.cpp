/*
 * Answers permission questions from the current project, looked up afresh on each call; without a
 * current project every answer is false.
 */
#include "TableRights.h"

#include <base/data/ProjectContext.h>
#include <project/ProjectOptions.h>

bool TableUserMay(int privilege)
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->UserHasPrivilege(privilege);
}

bool CurrentProjectHasOption(int option)
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->HasOption(option);
}

// A project for which IsCorlinth holds is not counted, even with the option set.
bool InValidationProject()
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && !context->IsCorlinth() && context->HasOption(ProjectOption::Validation);
}
