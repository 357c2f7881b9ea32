/*
 * Tries sample set, method and system row in that order and takes the first that is known.
 */
#include "SignedRunRecord.h"

#include <base/data/ProjectContext.h>
#include <base/data/SystemInfo.h>
#include <model/data/Method.h>

SignedRunRecord SignedRunRecord::Of(quint32 sampleSetId, quint32 methodId, const CString& node,
                                    const CString& system)
{
    if (sampleSetId != 0)
        return {sampleSetId, 0};
    if (methodId != 0)
        return {methodId, Method::VersionFromID(methodId)};
    const ProjectContext* context = ProjectContext::Current();
    SystemInfos systems;
    if (context == nullptr || context->Shared() == nullptr || systems.FetchAll(*context->Shared()) != 0)
        return {};
    // Node and name must both match, ignoring case. A missing connection, a failed fetch or no
    // match gives id 0.
    for (const SystemInfo& candidate : systems)
        if (candidate.node.CompareNoCase(node) == 0 && candidate.name.CompareNoCase(system) == 0)
            return {candidate.id, 0};
    return {};
}
