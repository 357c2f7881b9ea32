// The result window's spectrum and library-hit navigation: it moves the current spectrum and hit of the
// selected peak of the main entry, and the spectrum, purity and match views follow through hints 17 and 18.
#include "ResultFrame.h"

#include <framework/ui/windows/CCmdUI.h>
#include <model/data/ResultPDA.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>
#include <review/spectra/TripleView.h>

namespace {

// Reads the result without a null test, so it takes only entries that navigatedEntry has returned.
bool isPda(const RvData& entry)
{
    return entry.m_pResult->resultType == Result::kPdaResultType;
}

// The number of spectra processing measured across the entry's selected peak.
int spectraOfSelectedPeak(const RvData& entry)
{
    // A result of another type, or a peak without purity data, counts as 0 spectra, which leaves
    // nothing to step to.
    const auto* pda = dynamic_cast<const ResultPDA*>(entry.m_pResult);
    const ResultPDA::PeakPurity* purity = pda != nullptr ? pda->PurityOf(entry.m_nSelPeak) : nullptr;
    return purity != nullptr ? int(purity->spectra.size()) : 0;
}

// The hits the active triple view steps through; 0 with another view active.
int hitsOfActiveTripleView(CFrameWnd& frame)
{
    const auto* triple = dynamic_cast<const TripleView*>(frame.GetActiveView());
    return triple != nullptr ? triple->HitCount() : 0;
}

} // namespace

// The common gate of the navigation commands. It returns an entry only if its selected peak is a
// valid index into its result's peaks, so the handlers can use the result and the peak without
// further tests. With 3 peaks, selections 0 to 2 pass, while -1 and 3 give null.
RvData* ResultFrame::navigatedEntry()
{
    ReviewDoc* doc = document();
    if (doc == nullptr || doc->m_bBusy != 0 || doc->m_pCurrentEntry == nullptr)
        return nullptr;
    RvData* entry = doc->GetMainEntry(doc->m_pCurrentEntry, doc->m_entries);
    if (entry == nullptr || entry->m_pResult == nullptr || entry->m_nSelPeak < 0 ||
        entry->m_nSelPeak >= int(entry->m_pResult->peaks.size()))
        return nullptr;
    return entry;
}

void ResultFrame::OnPreviousSpectrum()
{
    RvData* entry = navigatedEntry();
    if (entry == nullptr || entry->m_nSel4 <= 0)
        return;
    --entry->m_nSel4;
    // The null sender means that no view is left out of the update, the active one included.
    document()->UpdateAllViews(nullptr, reviewhint::kCurrentSpectrum.code);
}

void ResultFrame::OnNextSpectrum()
{
    RvData* entry = navigatedEntry();
    // With 5 spectra the last index is 4, so 3 moves on to 4 and 4 stays. With 0 spectra the limit
    // is -1 and index 0 does not move.
    if (entry == nullptr || entry->m_nSel4 >= spectraOfSelectedPeak(*entry) - 1)
        return;
    ++entry->m_nSel4;
    document()->UpdateAllViews(nullptr, reviewhint::kCurrentSpectrum.code);
}

void ResultFrame::OnUpdatePreviousSpectrum(CCmdUI* pCmdUI)
{
    const RvData* entry = navigatedEntry();
    // The buttons also require a PDA result, a test that the command handlers do not make
    // themselves.
    pCmdUI->Enable(entry != nullptr && isPda(*entry) && entry->m_nSel4 > 0 ? TRUE : FALSE);
}

void ResultFrame::OnUpdateNextSpectrum(CCmdUI* pCmdUI)
{
    const RvData* entry = navigatedEntry();
    pCmdUI->Enable(entry != nullptr && isPda(*entry) && entry->m_nSel4 < spectraOfSelectedPeak(*entry) - 1
                       ? TRUE
                       : FALSE);
}

void ResultFrame::OnPreviousHit()
{
    RvData* entry = navigatedEntry();
    // Stepping back needs only the lower bound, so it works whichever view is active, unlike
    // OnNextHit.
    if (entry == nullptr || entry->m_nSel5 <= 0)
        return;
    --entry->m_nSel5;
    document()->UpdateAllViews(nullptr, reviewhint::kCurrentHit.code);
}

void ResultFrame::OnUpdatePreviousHit(CCmdUI* pCmdUI)
{
    const RvData* entry = navigatedEntry();
    pCmdUI->Enable(entry != nullptr && entry->m_nSel5 > 0 ? TRUE : FALSE);
}

void ResultFrame::OnNextHit()
{
    RvData* entry = navigatedEntry();
    // The limit comes from the active view: with 3 hits, index 1 moves to 2 and stops there. If no
    // triple view is active the count is 0 and the hit stays where it is.
    if (entry == nullptr || entry->m_nSel5 >= hitsOfActiveTripleView(*this) - 1)
        return;
    ++entry->m_nSel5;
    document()->UpdateAllViews(nullptr, reviewhint::kCurrentHit.code);
}

void ResultFrame::OnUpdateNextHit(CCmdUI* pCmdUI)
{
    const RvData* entry = navigatedEntry();
    // The same bound as in OnNextHit, so the button is enabled exactly when the command would move
    // the hit.
    pCmdUI->Enable(entry != nullptr && entry->m_nSel5 < hitsOfActiveTripleView(*this) - 1 ? TRUE : FALSE);
}
