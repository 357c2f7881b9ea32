/*
 * Gathers a result's relatives into one flat list of borrowed pointers, skipping null members. How
 * far it goes depends on the runtime class.
 */
#include "CollectRelatedResults.h"

#include <model/data/ResultGPCV.h>
#include <model/data/ResultLS.h>

namespace {

void addGrouped(const Result& result, Results& out)
{
    for (Result* member : result.groupedResults)
        if (member != nullptr)
            out.Add(member);
}

} // namespace

void CollectRelatedResults(const Result* result, Results& out)
{
    out.RemoveAll();
    if (result == nullptr)
        return;
    for (Result* member : result->subResults)
        if (member != nullptr && member->IsKindOf(RUNTIME_CLASS(ResultSub)))
            out.Add(member);
    // A plain sub-result ends here; a ResultLS goes on to the companions and groups.
    if (result->IsKindOf(RUNTIME_CLASS(ResultSub)) && !result->IsKindOf(RUNTIME_CLASS(ResultLS)))
        return;
    if (result->IsKindOf(RUNTIME_CLASS(ResultGPCV)))
        if (Result* visco = static_cast<const ResultGPC*>(result)->GetViscoResult())
            out.Add(visco);
    // With a light-scattering companion, the result's own grouped results are left out.
    if (Result* ls = result->GetLsResult()) {
        out.Add(ls);
        addGrouped(*ls, out);
    } else {
        addGrouped(*result, out);
    }
}
