// The review entries' families: the main entry of a sub-result's entry, the spare entry, and the
// completeness, chromatograms and locks of a family.
#include "CollectRelatedResults.h"
#include "ReviewDoc.h"

#include <model/data/ChromDB.h>
#include <model/data/ResultGPCV.h>
#include <model/data/ResultSub.h>

namespace {

constexpr int kChromKind3 = 3;
constexpr int kChromKind4 = 4;

// A null result counts as no sub-result, so callers may pass an entry's result untested.
bool isSubResult(const Result* result)
{
    return result != nullptr && result->IsKindOf(RUNTIME_CLASS(ResultSub));
}

// The members of a family whose entries the completeness test visits: sub-results, then the
// light-scattering result and its group, or else the main result's group.
std::vector<Result*> visitedMembers(const Result& main)
{
    std::vector<Result*> members(main.subResults.begin(), main.subResults.end());
    const Result* grouped = &main;
    // With a light-scattering result, the group is read from it and the main result's own group is
    // not visited.
    if (Result* ls = main.GetLsResult()) {
        members.push_back(ls);
        grouped = ls;
    }
    members.insert(members.end(), grouped->groupedResults.begin(), grouped->groupedResults.end());
    return members;
}

// A result without an entry adds nothing. An entry without a stored chromatogram adds a null,
// which isLocked takes as not locked.
void addChromOfEntry(const RvDatas& entries, const Result* result, std::vector<ChromDB*>& others)
{
    if (RvData* entry = entries.EntryOf(result))
        others.push_back(entry->m_pChromDB);
}

// A null id is never looked up, and only the answer 1 counts as locked.
bool isLocked(quint32 chromId)
{
    return !ModelDb::IsNull(chromId) && ChromDB::IsLocked(chromId) == 1;
}

bool isLocked(const ChromDB* chrom)
{
    return chrom != nullptr && isLocked(chrom->id);
}

} // namespace

// Relies on the order of the list: the entries of sub-results follow directly after their main
// entry. Null means that the entry is not in this list or has no main entry before it.
RvData* ReviewDoc::GetMainEntry(RvData* entry, RvDatas& list)
{
    if (entry == nullptr)
        return nullptr;
    // An entry without a result, and the spare entry, which is no member of a list, stand for
    // themselves.
    if (entry->m_pResult == nullptr || entry == &m_spareEntry)
        return entry;
    int index = -1;
    if (!list.IndexOf(entry, &index))
        return nullptr;
    if (!isSubResult(entry->m_pResult))
        return entry;
    // Walks back to the nearest entry that is no sub-result. From index 2, with sub-results at 1
    // and 2, it passes 1 and stops at 0.
    while (index > 0 && isSubResult(list[--index]->m_pResult)) {
    }
    RvData* main = list[index];
    if (isSubResult(main->m_pResult))
        return nullptr; // the start of the list came first
    // The lookup also writes: the sub-result takes over the id its main result has now.
    if (main->m_pResult != nullptr && main->m_pResult != entry->m_pResult)
        entry->m_pResult->mainResultId = main->m_pResult->id;
    return main;
}

RvData* ReviewDoc::FillSpareEntry(ChromDB* chrom, VialDB* vial, InjectionDB* injection)
{
    m_spareEntry.m_pChrom = chrom;
    // For other data types, or without a chromatogram, the entry keeps the result it had.
    if (chrom != nullptr && chrom->dataType == kChromKind3)
        m_spareEntry.m_pResult = m_pSpareResult3D3.get();
    else if (chrom != nullptr && chrom->dataType == kChromKind4)
        m_spareEntry.m_pResult = m_pSpareResult3D4.get();
    // addRow3D calls before its row exists and so must pass vial and injection itself. Other
    // callers pass null and the row is searched; if none is found, the former vial and injection
    // stay.
    int row = -1;
    if (vial != nullptr && injection != nullptr) {
        m_spareEntry.m_pVial = vial;
        m_spareEntry.m_pInjection = injection;
    } else if (m_rows3D.FindChrom(chrom, &row)) {
        m_spareEntry.m_pVial = m_rows3D[row]->m_pVial;
        m_spareEntry.m_pInjection = m_rows3D[row]->m_pInjection;
    }
    Result* spare = m_spareEntry.m_pResult;
    if (spare != nullptr && chrom != nullptr && ModelDb::IsNull(spare->sampleSetId))
        spare->sampleSetId = chrom->sampleSetId;
    return &m_spareEntry;
}

// Gives two answers: the return value says whether the entry has relatives, while completeness
// goes to the optional out parameter.
bool ReviewDoc::IsEntryComplete(RvData* entry, bool* complete)
{
    if (entry == nullptr) {
        if (complete != nullptr)
            *complete = false;
        return false;
    }
    bool all = entry->IsDataComplete(false);
    RvData* main = GetMainEntry(entry, m_entries);
    if (main == nullptr)
        main = entry;
    const Result* result = main->m_pResult;
    if (result == nullptr) {
        if (complete != nullptr)
            *complete = all;
        return false;
    }
    for (Result* member : visitedMembers(*result)) {
        // The entry's own data were already tested above.
        if (member == nullptr || member == entry->m_pResult)
            continue;
        // A relative without an entry in the list does not count against completeness.
        if (RvData* relative = m_entries.EntryOf(member);
            relative != nullptr && !relative->IsDataComplete(false))
            all = false;
    }
    if (complete != nullptr)
        *complete = all;
    const Result* grouped = result->GetLsResult() != nullptr ? result->GetLsResult() : result;
    return !result->subResults.empty() || result->GetLsResult() != nullptr ||
           !grouped->groupedResults.empty();
}

// The out pointers are written only when something is found, so callers set them to null first.
// The return value tells whether there are relatives beyond sub-results.
bool ReviewDoc::CollectEntryChroms(RvData* entry, ChromDB** own, ChromDB** visco, ChromDB** lightScattering,
                                   std::vector<ChromDB*>& others)
{
    others.clear();
    if (entry != nullptr && isSubResult(entry->m_pResult)) {
        RvData* main = GetMainEntry(entry, m_entries);
        // The family may have been put aside, so the second list is searched as well.
        if (main == nullptr)
            main = GetMainEntry(entry, m_entriesAside);
        if (main == nullptr)
            return false;
        entry = main;
    }
    if (entry == nullptr)
        return false;
    *own = entry->m_pChromDB;
    const Result* result = entry->m_pResult;
    if (result == nullptr)
        return false;
    bool related = false;
    if (result->IsKindOf(RUNTIME_CLASS(ResultGPCV))) {
        if (const Result* viscoResult = static_cast<const ResultGPC*>(result)->GetViscoResult()) {
            // The relation holds even when the viscosity result has no entry; then only its
            // chromatogram stays unset.
            related = true;
            if (RvData* viscoEntry = m_entries.EntryOf(viscoResult))
                *visco = viscoEntry->m_pChromDB;
        }
    }
    const Result* grouped = result;
    if (const Result* ls = result->GetLsResult()) {
        related = true;
        if (RvData* lsEntry = m_entries.EntryOf(ls))
            *lightScattering = lsEntry->m_pChromDB;
        grouped = ls;
    } else if (!result->groupedResults.empty()) {
        related = true;
    }
    for (const Result* member : grouped->groupedResults)
        addChromOfEntry(m_entries, member, others);
    // Sub-results join the list without setting related, so a result that has nothing but
    // sub-results returns false.
    for (const Result* member : result->subResults)
        addChromOfEntry(m_entries, member, others);
    return related;
}

// A lock on one related chromatogram locks the whole family. When no main entry is found, the
// answer is false and hasRelated is left untouched.
bool ReviewDoc::IsEntryLocked(RvData* entry, RvDatas& list, bool* hasRelated)
{
    RvData* main = entry != nullptr ? GetMainEntry(entry, list) : nullptr;
    if (main == nullptr)
        return false;
    ChromDB *own = nullptr, *visco = nullptr, *lightScattering = nullptr;
    std::vector<ChromDB*> others;
    const bool related = CollectEntryChroms(main, &own, &visco, &lightScattering, others);
    if (hasRelated != nullptr)
        *hasRelated = related;
    // Without a stored chromatogram the id noted in the result is used, and failing that the null
    // id, which counts as not locked.
    const quint32 mainId = main->m_pChromDB != nullptr  ? main->m_pChromDB->id
                           : main->m_pResult != nullptr ? main->m_pResult->chromId
                                                        : GetNULL_IDENT();
    if (isLocked(mainId))
        return true;
    if (!related)
        return false;
    if (isLocked(visco) || isLocked(lightScattering))
        return true;
    for (const ChromDB* other : others)
        if (isLocked(other))
            return true;
    return false;
}

bool ReviewDoc::HasSpectralData() const
{
    constexpr int kPdaResultType = 3;
    constexpr int kMsResultType = 4;
    // One 3D row settles it; the results are searched only when there is none.
    if (m_rows3D.GetSize() > 0)
        return true;
    for (int i = 0; i < m_entries.GetSize(); ++i) {
        const Result* result = m_entries[i]->m_pResult;
        if (result != nullptr && (result->resultType == kPdaResultType || result->resultType == kMsResultType))
            return true;
    }
    return false;
}
