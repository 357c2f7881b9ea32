/*
 * Shows valve states in two panels on a bar docked at the bottom of a frame. After Create, each
 * status refills both panels, and the first one that finds the frame present and not minimised
 * also places them side by side and sizes the bar.
 */
#include "CGcValvesDlgBar.h"

#include "RunSamplesBar.h"
#include "ValueWin.h"

#include <algorithm>
#include <framework/ui/windows/CFrameWnd.h>
#include <model/data/acquisition/InstValvesInfo.h>
#include <model/data/acquisition/SystemStatus.h>
#include <resources/Resources.h>
#include <resources/acquisition_ids.h>

IMPLEMENT_DYNAMIC(CGcValvesDlgBar, MDialogBar)

BOOL CGcValvesDlgBar::Create(CFrameWnd* frame)
{
    ValueWin::Register();
    if (!CreateRunSamplesBar(*this, frame, {IDD_GC_VALVES_BAR, CBRS_BOTTOM, kBarId, IDS_BAR_GC_VALVES}))
        return FALSE;
    if (ValueWin* panel = FirstPanel())
        panel->m_caption = Resources::string(IDS_PANEL_VALVES_FIRST);
    if (ValueWin* panel = SecondPanel())
        panel->m_caption = Resources::string(IDS_PANEL_VALVES_SECOND);
    return TRUE;
}

ValueWin* CGcValvesDlgBar::FirstPanel() const
{
    return ValueWin::InDialog(*this, IDC_VALVES_FIRST);
}

ValueWin* CGcValvesDlgBar::SecondPanel() const
{
    return ValueWin::InDialog(*this, IDC_VALVES_SECOND);
}

void CGcValvesDlgBar::UpdateFromStatus(const SystemStatus* status)
{
    // A default InstValvesInfo stands in for a missing status, so the panels are emptied by the
    // same calls that fill them.
    const InstValvesInfo valves =
        status != nullptr ? InstValvesInfo::Extract(status->instStatuses) : InstValvesInfo();
    ValueWin* first = FirstPanel();
    ValueWin* second = SecondPanel();
    if (first == nullptr || second == nullptr)
        return;
    first->SetRows(valves.first);
    second->SetRows(valves.second);
    CFrameWnd* frame = GetDockingFrame();
    // The rows are already updated here; only the layout waits, with the flag still set for a
    // later status.
    if (!m_relayoutPending || status == nullptr || frame == nullptr || frame->IsIconic())
        return;
    const CRect firstPlace = PanelPlaceInBar(*first, *this);
    const CRect secondPlace = PanelPlaceInBar(*second, *this);
    const int gap = firstPlace.left;
    second->MoveWindow(firstPlace.right + gap, secondPlace.top, secondPlace.Width(), secondPlace.Height());
    // With a gap of 5 and panels 100 and 80 wide, the second starts at 110 and the width is 15 +
    // 180 = 195. Heights of 60 and 50 with a top of 5 give 60 + 10 = 70.
    m_sizeDefault = CSize(3 * gap + firstPlace.Width() + secondPlace.Width(),
                          std::max(firstPlace.Height(), secondPlace.Height()) + 2 * firstPlace.top);
    m_relayoutPending = false;
    frame->RecalcLayout();
}
