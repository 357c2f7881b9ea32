/*
 * Copies server, project and user from the current project context; without a context all three
 * stay empty, without a shared connection the server does.
 */
#include "SessionIdentity.h"

#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>

SessionIdentity SessionIdentity::Current()
{
    SessionIdentity identity;
    if (const ProjectContext* context = ProjectContext::Current()) {
        if (const SqlConnection* shared = context->Shared())
            identity.server = CString(shared->GetServer());
        identity.project = context->ProjectName();
        identity.user = context->UserName();
    }
    return identity;
}
