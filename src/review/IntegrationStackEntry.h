// One saved state of the review's integration undo or redo: a copy of an entry's result with its whole
// family, the entry's processing state, the action about to run and where the entry stood.
#pragma once

#include <framework/core/CObject.h>

class Result;

class IntegrationStackEntry : public CObject
{
public:
    IntegrationStackEntry() = default;
    // Unless the result is a sub-result, its relatives drop their fetched chromatograms; then the
    // result drops its own and is deleted.
    ~IntegrationStackEntry() override;
    IntegrationStackEntry(const IntegrationStackEntry&) = delete;
    IntegrationStackEntry& operator=(const IntegrationStackEntry&) = delete;

    Result* m_pResult = nullptr; // owned
    int m_nProcessed = 0;
    unsigned char m_bStale = 0;
    unsigned char m_bUnsaved = 0;
    int m_nIntegrated = 0;
    int m_nManualInt = 0;
    int m_nQuantitated = 0;
    unsigned char m_bStoredResult = 0;
    int m_nKind = 0;
    int m_nEntryPos = 0;
};
