/*
 * Looks up an option in whichever project is current at the moment of the call.
 */
#include "ResultProjectOptions.h"

#include <base/data/ProjectContext.h>

namespace resultoptions {

bool Has(int option)
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->HasOption(option);
}

} // namespace resultoptions
