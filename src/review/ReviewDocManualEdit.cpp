// Editing the current entry's peaks by hand with the mouse: a baseline drawn or moved, drop lines moved,
// a split or a forced baseline point. The engine makes the edit; the Undo stack keeps the entry as it
// was, and a refused edit brings it back and says why.
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <framework/ui/windows/AfxMessageBox.h>
#include <model/data/ProcMethParams.h>
#include <processing/Proc.h>
#include <processing/ProcStatus.h>
#include <resources/Resources.h>
#include <resources/integrate_ids.h>

namespace {

// The integration algorithm whose peaks share one baseline per cluster: their bounds are not the user's.
constexpr int kCommonBaseline = 2;

} // namespace

bool ReviewDoc::ManualEdit(int type, int undoKind, int peakIndex, double time1, double time2)
{
    RvData* entry = m_pCurrentEntry;
    if (entry == nullptr || entry->m_pResult == nullptr || entry->m_pChromDB == nullptr ||
        entry->m_pVial == nullptr)
        return false;
    RvData* main = GetMainEntry(entry, m_entries);
    bool complete = false;
    if (main == nullptr || !ViewsAgree(reviewhint::kValidateMethodFields) || !PrepareManualIntegration()) {
        m_nInsertAt = -1;
        return false;
    }
    ProcMethParams params;
    if (m_pProcMeth != nullptr && ProcMethParams::Decode(*m_pProcMeth, params) == 0 &&
        params.intAlgorithm == kCommonBaseline) {
        AfxMessageBox(type == Proc::kNewBaseline ? IDS_NEW_BASELINE_COMMON_BASELINE
                                                 : IDS_MANUAL_EDIT_COMMON_BASELINE,
                      MB_ICONEXCLAMATION);
        m_nInsertAt = -1;
        return false;
    }
    if (!reapplyBeforeManualEdit(main, entry, complete)) {
        m_nInsertAt = -1;
        return false;
    }
    const int previous = entry->m_nSelPeak;
    pushManualUndo(main, entry, undoKind);
    entry->m_nSelPeak = peakIndex;
    if (const int status = runManualEngine(main, entry, type, time1, time2); status != 0) {
        restoreFromUndo(main);
        m_nInsertAt = -1;
        AfxMessageBox(Resources::format(IDS_MANUAL_EDIT_FAILED, CString(ProcStatusText(status)), status),
                      MB_ICONEXCLAMATION);
        return false;
    }
    const int count = int(entry->m_pResult->peaks.size());
    int selected = entry->m_nSelPeak == -1 ? previous : entry->m_nSelPeak;
    if (selected < 0 || selected >= count)
        selected = 0;
    entry->m_nSelPeak = selected;
    finishManualEdit(entry, complete);
    m_nInsertAt = -1;
    return true;
}
