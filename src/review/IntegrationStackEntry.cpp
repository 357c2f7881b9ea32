/*
 * Frees a saved state that was never popped; Pop nulls m_pResult first, and the destructor then
 * leaves the family to the entries.
 */
#include "IntegrationStackEntry.h"

#include "CollectRelatedResults.h"

#include <model/data/ResultSub.h>

IntegrationStackEntry::~IntegrationStackEntry()
{
    if (m_pResult == nullptr)
        return;
    if (!m_pResult->IsKindOf(RUNTIME_CLASS(ResultSub))) {
        Results related;
        CollectRelatedResults(m_pResult, related);
        for (Result* result : related)
            result->ClearFetchedChrom2D(false);
    }
    m_pResult->ClearFetchedChrom2D(false);
    delete m_pResult;
}
