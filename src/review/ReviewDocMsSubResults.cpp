// The sub-result entries of a main entry brought in line with its result after the engine worked on it:
// mass sub-results the engine dropped leave the review, those it added come in after the main entry, and
// 3D data nothing shows any more goes.
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <algorithm>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3D.h>

void ReviewDoc::noteTemporary(const ChromDB* chrom)
{
    if (chrom != nullptr && chrom->temporary && m_tempChromIds.Find(chrom->id) < 0)
        m_tempChromIds.Add(chrom->id);
}

bool ReviewDoc::chromStillShown(const ChromDB* chrom) const
{
    return m_rows3D.FindChrom(chrom) || m_rows2D.FindChrom(chrom) || m_entries.FindByChromSet(chrom) ||
           m_entries.FindByChromDB(chrom) || m_spareEntry.m_pChrom == chrom;
}

void ReviewDoc::CalcMsSpectraAndMasses(RvData* main, std::vector<RvData*>& subEntries, Chroms& dropped,
                                       Chroms& extra)
{
    if (main == nullptr || main->m_pResult == nullptr)
        return;
    Result& result = *main->m_pResult;
    if (m_bBusy != 0) {
        result.subResults.SetOwnsResults(true);
        return;
    }
    CWaitCursor wait;
    for (ChromDB*& chrom : dropped) {
        auto* data = dynamic_cast<Chrom3D*>(chrom);
        if (data == nullptr)
            continue;
        noteTemporary(data);
        for (RvData* sub : subEntries) {
            if (sub == nullptr)
                continue;
            if (sub->m_pChrom == data) {
                sub->m_pChrom = nullptr;
                sub->m_bOwnsChrom = 0;
            }
            if (auto* derived = dynamic_cast<Chrom2DDerived*>(sub->m_pChromDB);
                derived != nullptr && derived->GetChromL3D() == data)
                derived->SetChromL3D(nullptr);
        }
        if (!chromStillShown(data))
            delete data;
        chrom = nullptr;
    }
    for (RvData*& sub : subEntries) {
        int at = -1;
        if (sub == nullptr || sub->m_pResult == nullptr || result.subResults.Contains(sub->m_pResult) ||
            !m_entries.IndexOf(sub, &at))
            continue;
        // At the front no main entry precedes it, so it leaves alone, not with the family it had.
        Result* gone = sub->m_pResult;
        m_entries.RemoveAt(at);
        m_entries.InsertAt(0, sub);
        RemoveEntry(sub, false, false, false);
        // The list the engine took it from did not own it then: it is the review's to delete.
        if (!result.subResults.OwnsResults())
            delete gone;
        sub = nullptr;
    }
    int p = -1;
    m_entries.IndexOf(main, &p);
    for (std::size_t j = 0; j < result.subResults.size(); ++j) {
        Result* sub = result.subResults[j];
        if (sub == nullptr)
            continue;
        if (const auto* derived = dynamic_cast<const Chrom2DDerived*>(sub->GetChrom2D()))
            if (Chrom3D* data = derived->GetChromL3D()) {
                noteTemporary(data);
                std::erase(extra, data);
            }
        if (m_entries.EntryOf(sub) != nullptr)
            continue;
        m_nInsertAt = p + int(j) + 1;
        UpdateAllViews(nullptr, reviewhint::kSubResult, sub);
        if (RvData* made = m_entries.EntryOf(sub))
            markChannelFamilyEntry(*made, true);
    }
    m_nInsertAt = -1;
    result.subResults.SetOwnsResults(true);
    for (ChromDB* chrom : extra) {
        noteTemporary(dynamic_cast<Chrom3D*>(chrom));
        if (chrom != nullptr && !chromStillShown(chrom))
            delete chrom;
    }
    extra.clear();
}
