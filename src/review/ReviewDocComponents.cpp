// Stepping through the current method's components (22644, 22643): the views select the chosen one, and
// the chromatogram view's answer makes its curve current. The component-table actions relayed to the
// processing-method views (22713, 22722), the GPC peak time taken from a peak (22714), and the two
// document options the review's menus switch (22712, 22943).
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <dialogs/PMModFlags.h>
#include <framework/ui/windows/CCmdUI.h>
#include <model/data/ProcMethGPC.h>
#include <model/data/ProcMethLC.h>
#include <model/data/ProcMethParams.h>
#include <resources/reviewcal_ids.h>

bool ReviewDoc::componentNames(std::vector<CString>& names) const
{
    names.clear();
    if (m_pProcMeth == nullptr || !m_pProcMeth->IsKindOf(RUNTIME_CLASS(ProcMethLC)))
        return false;
    ProcMethParams params;
    if (ProcMethParams::Decode(*m_pProcMeth, params) != 0)
        return false;
    for (const Component& component : params.components)
        names.push_back(component.name);
    return true;
}

// The index of the component a step selects, or -1 when the step goes nowhere.
int ReviewDoc::componentStep(bool forwards) const
{
    std::vector<CString> names;
    if (!componentNames(names))
        return -1;
    const auto found = std::find(names.begin(), names.end(), m_curveName);
    const int at = found == names.end() ? -1 : int(found - names.begin());
    if (!forwards)
        return at > 0 ? at - 1 : -1;
    if (at >= 0)
        return at + 1 < int(names.size()) ? at + 1 : -1;
    return m_curveName.IsEmpty() && !names.empty() ? 0 : -1;
}

void ReviewDoc::selectComponent(bool forwards)
{
    if (m_bBusy != 0)
        return;
    const int index = componentStep(forwards);
    std::vector<CString> names;
    if (index < 0 || !componentNames(names))
        return;
    const CString name = names[std::size_t(index)];
    UpdateAllViews(nullptr, reviewhint::kComponentSelected, name);
    UpdateAllViews(nullptr, reviewhint::kSelectCurveByName, name);
}

void ReviewDoc::OnNextComponent()
{
    selectComponent(true);
}

void ReviewDoc::OnUpdateNextComponent(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bBusy == 0 && componentStep(true) >= 0);
}

void ReviewDoc::OnPreviousComponent()
{
    selectComponent(false);
}

void ReviewDoc::OnUpdatePreviousComponent(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bBusy == 0 && componentStep(false) >= 0);
}

void ReviewDoc::OnToggleManualIntegrationOption()
{
    m_bManualIntOption = m_bManualIntOption != 0 ? 0 : 1;
}

void ReviewDoc::OnUpdateToggleManualIntegrationOption(CCmdUI* pCmdUI)
{
    ProcMethParams params;
    const bool algorithmOne = m_pProcMeth != nullptr && ProcMethParams::Decode(*m_pProcMeth, params) == 0 &&
                              params.intAlgorithm == 1;
    pCmdUI->Enable(m_pProcMeth != nullptr && !algorithmOne);
    pCmdUI->SetCheck(!algorithmOne && m_bManualIntOption != 0 ? 1 : 0);
}

void ReviewDoc::OnToggleMarkerTracking()
{
    m_nMarkerTracking = m_nMarkerTracking != 0 ? 0 : 1;
}

void ReviewDoc::OnUpdateToggleMarkerTracking(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_nMarkerTracking != 0 ? 1 : 0);
}

// The processing-method views carry the component table and act on it; the review relays the command and
// then has the views select the component that was selected before.
void ReviewDoc::componentTableAction(int action)
{
    if (m_bBusy != 0)
        return;
    const CString name = m_curveName;
    if (!ViewsAgree(reviewhint::kValidateMethodFields))
        return;
    CHintPayload<int> performed(action);
    UpdateAllViews(nullptr, reviewhint::kComponentAction, performed);
    UpdateAllViews(nullptr, reviewhint::kComponents);
    if (!name.IsEmpty()) {
        UpdateAllViews(nullptr, reviewhint::kComponentSelected, name);
        UpdateAllViews(nullptr, reviewhint::kSelectCurveByName, name);
    }
}

bool ReviewDoc::viewsAllowComponentAction(bool second)
{
    if (m_bBusy != 0 || PMModFlags::LockedAndHasPriv())
        return false;
    CHintPayload<int> allowed(0);
    UpdateAllViews(nullptr, reviewhint::kComponentActionAllowed, allowed);
    if (allowed.value == 0 || !second)
        return allowed.value != 0;
    CHintPayload<int> secondAllowed(0);
    UpdateAllViews(nullptr, reviewhint::kComponentActionSecondCondition, secondAllowed);
    return secondAllowed.value != 0;
}

void ReviewDoc::OnComponentTableCommand()
{
    componentTableAction(1);
}

void ReviewDoc::OnComponentTableCommand2()
{
    componentTableAction(0);
}

void ReviewDoc::OnUpdateComponentTableCommand(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(viewsAllowComponentAction(false));
}

void ReviewDoc::OnUpdateComponentTableCommand2(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(viewsAllowComponentAction(true));
}

// The GPC method's peak time becomes the retention time of the peak selected in the current result.
void ReviewDoc::OnTakeGpcPeakTime()
{
    auto* method = dynamic_cast<ProcMethGPC*>(m_pProcMeth);
    const RvData* entry = m_pCurrentEntry;
    if (m_bBusy != 0 || method == nullptr || entry == nullptr || entry->m_pResult == nullptr ||
        entry->m_nSelPeak < 0 || std::size_t(entry->m_nSelPeak) >= entry->m_pResult->peaks.size())
        return;
    method->peakTime = entry->m_pResult->peaks[std::size_t(entry->m_nSelPeak)].retentionTime;
    UpdateAllViews(nullptr, reviewhint::kGpcPeakTime, &method->peakTime);
}

void ReviewDoc::OnUpdateTakeGpcPeakTime(CCmdUI* pCmdUI)
{
    const auto* method = dynamic_cast<const ProcMethGPC*>(m_pProcMeth);
    if (method != nullptr)
        ViewsAgree(reviewhint::kValidateMethodFields); // the views commit their edits; the answer is not used
    const RvData* entry = m_pCurrentEntry;
    pCmdUI->Enable(m_bBusy == 0 && !PMModFlags::LockedAndHasPriv() && method != nullptr &&
                   (method->peakTimeSwitches[0] != 0 || method->peakTimeSwitches[1] != 0) && entry != nullptr &&
                   entry->m_pResult != nullptr && entry->m_nSelPeak >= 0 &&
                   std::size_t(entry->m_nSelPeak) < entry->m_pResult->peaks.size());
}
