/*
 * Saves an entry's result and processing state before an edit and later lays them back over the
 * entries. Push stores a clone, so edits to the live result don't reach the saved one. Pop
 * flattens the cloned family in the order of familyOf and writes one member to each entry from the
 * given position on. The stack entry owns the clone until Pop hands it over.
 */
#include "IntegrationStack.h"

#include "CollectRelatedResults.h"
#include "RvDatas.h"

#include <framework/ui/windows/CWinApp.h>
#include <memory>
#include <model/data/ResultGPCV.h>
#include <vector>

namespace {

// The saved family in the order it was laid out over the entries.
std::vector<Result*> familyOf(Result& saved)
{
    // The order decides which entry gets which member. With two sub-results, one grouped result
    // and a light-scattering result that has one grouped result itself, offset 0 is the main
    // result, 1 and 2 the subs, 3 the grouped one, 4 the light-scattering result and 5 its grouped
    // one.
    std::vector<Result*> family{&saved};
    family.insert(family.end(), saved.subResults.begin(), saved.subResults.end());
    family.insert(family.end(), saved.groupedResults.begin(), saved.groupedResults.end());
    if (saved.IsKindOf(RUNTIME_CLASS(ResultGPCV)))
        if (Result* visco = static_cast<ResultGPC&>(saved).GetViscoResult())
            family.push_back(visco);
    if (Result* ls = saved.GetLsResult()) {
        family.push_back(ls);
        family.insert(family.end(), ls->groupedResults.begin(), ls->groupedResults.end());
    }
    return family;
}

void dropPresentResult(RvData& entry)
{
    if (entry.m_pResult == nullptr)
        return;
    Results related;
    // The relatives are collected through the result, so they must be dealt with before it is
    // deleted.
    CollectRelatedResults(entry.m_pResult, related);
    for (Result* result : related)
        result->ClearFetchedChrom2D(false);
    entry.m_pResult->ClearFetchedChrom2D(false);
    if (entry.m_bResultBorrowed == 0)
        delete entry.m_pResult;
    entry.m_pResult = nullptr;
}

} // namespace

void IntegrationStack::Push(RvData* entry, int kind, int entryPos)
{
    if (entry == nullptr || entry->m_pResult == nullptr)
        return;
    CWaitCursor wait;
    auto saved = std::make_unique<IntegrationStackEntry>();
    saved->m_pResult = entry->m_pResult->Clone().release();
    saved->m_nProcessed = entry->m_nProcessed;
    saved->m_bStale = entry->m_bStale;
    saved->m_bUnsaved = entry->m_bUnsaved;
    saved->m_nIntegrated = entry->m_nIntegrated;
    saved->m_nManualInt = entry->m_nManualInt;
    saved->m_nQuantitated = entry->m_nQuantitated;
    saved->m_bStoredResult = entry->m_bStoredResult;
    saved->m_nKind = kind;
    saved->m_nEntryPos = entryPos;
    InsertAt(0, saved.release());
}

RvData* IntegrationStack::Pop(int entryPos, RvDatas& entries)
{
    // Checked before anything is taken off, so a bad position leaves the stack as it was.
    if (entryPos < 0 || entryPos >= entries.GetSize() || GetSize() == 0)
        return nullptr;
    CWaitCursor wait;
    std::unique_ptr<IntegrationStackEntry> top(GetAt(0));
    RemoveAt(0);
    Result& saved = *top->m_pResult;
    const std::vector<Result*> family = familyOf(saved);
    for (std::size_t k = 0; k < family.size() && entryPos + int(k) < entries.GetSize(); ++k) {
        RvData& entry = *entries[entryPos + int(k)];
        Result* member = family[k];
        // Only the main entry's old result is freed; the entries after it borrow family members,
        // so their pointers are just overwritten.
        if (k == 0)
            dropPresentResult(entry);
        entry.m_pResult = member;
        entry.m_nProcessed = top->m_nProcessed;
        entry.m_bStale = top->m_bStale;
        entry.m_bUnsaved = top->m_bUnsaved;
        entry.m_nIntegrated = top->m_nIntegrated;
        entry.m_nManualInt = top->m_nManualInt;
        entry.m_nQuantitated = top->m_nQuantitated;
        entry.m_bStoredResult = top->m_bStoredResult;
        entry.m_bResultBorrowed = member != &saved ? 1 : 0;
        entry.m_bSubResult = saved.subResults.Contains(member) ? 1 : 0;
        if (entry.m_pChromDB != nullptr && member->GetChrom2D() != entry.m_pChromDB)
            member->RegisterChrom2D(entry.m_pChromDB);
    }
    // A saved position that no longer exists, such as 7 in a list of 5, falls back to entryPos.
    const int pos =
        top->m_nEntryPos >= 0 && top->m_nEntryPos < entries.GetSize() ? top->m_nEntryPos : entryPos;
    // Without this the stack entry's destructor would delete the results just handed out.
    top->m_pResult = nullptr; // the entries hold the family now
    return entries[pos];
}

int IntegrationStack::GetTopKind() const
{
    // 0 is also a valid action kind, so a caller that must tell an empty stack apart has to check
    // its size.
    return GetSize() == 0 ? 0 : GetAt(0)->m_nKind;
}

void IntegrationStack::DropTop()
{
    if (GetSize() > 0)
        DeleteAt(0);
}
