// The current method's components made from the peaks of the current result (22647), with the LC
// calibration's curves following them.
#include "ChannelInNames.h"
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <dialogs/PMModFlags.h>
#include <framework/ui/windows/CCmdUI.h>
#include <model/data/ProcMethGPC.h>
#include <model/data/ResultGPC.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/reviewcal_ids.h>

namespace {

// The peaks of a light-scattering result or its sub-results are named on their main result: that is the
// result whose peaks make the components, as is a GPC main result's.
const Result* resultToFill(const RvData* current, const RvData* main)
{
    const Result* result = current != nullptr ? current->m_pResult : nullptr;
    const Result* mainResult = main != nullptr ? main->m_pResult : nullptr;
    if (result == nullptr || mainResult == nullptr)
        return result;
    if (dynamic_cast<const ResultGPC*>(mainResult) != nullptr)
        return mainResult;
    if (const Result* ls = mainResult->GetLsResult()) {
        if (result == ls)
            return mainResult;
        for (const Result* sub : ls->subResults)
            if (sub == result)
                return mainResult;
    }
    return result;
}

} // namespace

void ReviewDoc::OnFillComponentsFromPeaks()
{
    if (m_bBusy != 0 || m_pProcMeth == nullptr)
        return;
    if (!ViewsAgree(reviewhint::kCommitTableEdits) || !ViewsAgree(reviewhint::kValidateMethodFields))
        return;
    const RvData* main = GetMainEntry(m_pCurrentEntry, m_entries);
    const Result* result = resultToFill(m_pCurrentEntry, main);
    if (result == nullptr || result->peaks.empty())
        return;
    // A GPC method has no component table to name: nothing to ask.
    bool withChannel = false;
    if (!m_pProcMeth->IsKindOf(RUNTIME_CLASS(ProcMethGPC)) &&
        (main == nullptr || dynamic_cast<const ResultGPC*>(main->m_pResult) == nullptr)) {
        withChannel = AskChannelInNames();
    }
    if (m_pProcMeth->FillComponentsFromPeaks(*result, Resources::string(IDS_FILLED_COMPONENT_PREFIX),
                                             withChannel) == -1)
        return;
    if (m_pModFlags != nullptr)
        m_pModFlags->SetModified(3);
    UpdateAllViews(nullptr, reviewhint::kMethodChanged, m_pModFlags);
    UpdateAllViews(nullptr, reviewhint::kComponents);
    if (SyncCalCurvesToComponents())
        UpdateAllViews(nullptr, reviewhint::kCalibration, static_cast<Calib*>(nullptr));
}

void ReviewDoc::OnUpdateFillComponentsFromPeaks(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bBusy == 0 && !PMModFlags::LockedAndHasPriv() && m_pCurrentEntry != nullptr &&
                   m_pCurrentEntry->m_pResult != nullptr && !m_pCurrentEntry->m_pResult->peaks.empty());
}
