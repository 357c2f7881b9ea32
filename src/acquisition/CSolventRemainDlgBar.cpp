/*
 * Keeps three solvent estimates by text id and passes the one being shown to the chart. Every
 * estimate is stored even when it is not charted, so that a later choice in the list finds the
 * current figures.
 */
#include "CSolventRemainDlgBar.h"

#include "CSolventDisplay.h"
#include "RunSamplesBar.h"

#include <model/data/acquisition/SystemStatus.h>
#include <resources/acquisition_ids.h>

IMPLEMENT_DYNAMIC(CSolventRemainDlgBar, MDialogBar)

BOOL CSolventRemainDlgBar::Create(CFrameWnd* frame)
{
    // The template names the display by its control class, so the class must be registered before
    // the bar is created.
    CSolventDisplay::Register();
    if (!CreateRunSamplesBar(*this, frame, {IDD_SOLVENT_BAR, CBRS_BOTTOM, kBarId, IDS_BAR_SOLVENT}))
        return FALSE;
    for (UINT id : CSolventDisplay::kEstimateIds)
        m_estimates[id] = SolventRequired();
    if (CSolventDisplay* display = Display())
        display->ShowWindow(SW_HIDE);
    return TRUE;
}

CSolventDisplay* CSolventRemainDlgBar::Display() const
{
    return dynamic_cast<CSolventDisplay*>(GetDlgItem(IDC_SOLVENT_DISPLAY));
}

const SolventRequired& CSolventRemainDlgBar::Estimate(UINT textId) const
{
    static const SolventRequired none;
    const auto it = m_estimates.find(textId);
    return it != m_estimates.end() ? it->second : none;
}

void CSolventRemainDlgBar::UpdateFromStatus(const SystemStatus* status)
{
    if (status == nullptr)
        return;
    SolventRequired runningSet = status->solvents[2];
    runningSet.Merge(status->solvents[1]);
    SolventRequired allWork = runningSet;
    allWork.Merge(status->solvents[0]);
    // The running set goes first: if the chart is still hidden, this call shows it with that entry
    // chosen, and the next call then only stores its estimate.
    replace(CSolventDisplay::kEstimateIds[0], runningSet, true);
    replace(CSolventDisplay::kEstimateIds[1], allWork, false);
}

void CSolventRemainDlgBar::SetSolventRequired(const SolventRequired& estimate)
{
    replace(CSolventDisplay::kEstimateIds[2], estimate, false);
}

void CSolventRemainDlgBar::replace(UINT textId, const SolventRequired& estimate, bool orFirst)
{
    m_estimates[textId] = estimate;
    CSolventDisplay* display = Display();
    if (display == nullptr)
        return;
    // A hidden chart has no choice to respect, so only a caller passing orFirst may open it.
    const bool shown = display->IsWindowVisible() ? display->ChosenEstimate() == textId : orFirst;
    if (!shown)
        return;
    display->ShowRequired(estimate);
    display->Invalidate();
}
