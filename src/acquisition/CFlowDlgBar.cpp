/*
 * Shows pump flows and pressures in two panels on a bar docked at the bottom of a frame. Create
 * comes first and gives the panels their captions; after that, UpdateFromStatus turns each status
 * into rows for both. ShrinkWrap arranges the panels and buttons a single time, guarded by
 * m_relayoutPending. The panels are looked up by control id at each use instead of being kept as
 * pointers.
 */
#include "CFlowDlgBar.h"

#include "FlowRows.h"
#include "RunSamplesBar.h"
#include "ValueWin.h"

#include <algorithm>
#include <framework/ui/windows/CFrameWnd.h>
#include <model/data/acquisition/SystemStatus.h>
#include <resources/Resources.h>
#include <resources/acquisition_ids.h>

IMPLEMENT_DYNAMIC(CFlowDlgBar, MDialogBar)

BOOL CFlowDlgBar::Create(CFrameWnd* frame)
{
    // Must precede the creation of the bar, whose dialog template can only create controls of
    // window classes already registered.
    ValueWin::Register();
    if (!CreateRunSamplesBar(*this, frame,
                             {IDD_FLOW_BAR, CBRS_BOTTOM | CBRS_TOOLTIPS | CBRS_FLYBY, kBarId, IDS_BAR_FLOW}))
        return FALSE;
    if (ValueWin* flow = FlowPanel())
        flow->m_caption = Resources::string(IDS_PANEL_FLOW);
    if (ValueWin* pressure = PressurePanel())
        pressure->m_caption = Resources::string(IDS_PANEL_PRESSURE_PSI);
    return TRUE;
}

ValueWin* CFlowDlgBar::FlowPanel() const
{
    return ValueWin::InDialog(*this, IDC_FLOW_VALUES);
}

ValueWin* CFlowDlgBar::PressurePanel() const
{
    return ValueWin::InDialog(*this, IDC_PRESSURE_VALUES);
}

void CFlowDlgBar::UpdateFromStatus(const SystemStatus* status, int pressureUnit)
{
    // Without a status a default Flow goes through the same path, which empties the panels.
    const Flow flow = status != nullptr ? Flow::ExtractFlow(status->instStatuses) : Flow();
    const FlowRows::Lists lists = FlowRows::Build(flow, pressureUnit);
    if (ValueWin* panel = FlowPanel())
        panel->SetRows(lists.flows);
    if (ValueWin* panel = PressurePanel()) {
        // Set again with every status, since the unit may differ from the one of the call before.
        panel->m_caption = Resources::string(FlowRows::PressureCaptionId(pressureUnit));
        panel->SetRows(lists.pressures);
    }
}

namespace {

// Disabled as well as hidden, because in a Windows dialog a hidden control that is still enabled
// can be reached by its access key.
void hide(CWnd* control)
{
    if (control != nullptr) {
        control->EnableWindow(FALSE);
        control->ShowWindow(SW_HIDE);
    }
}

} // namespace

// Lays the parts out from left to right: `w` grows by each part's width and a gap of `left`, and
// `h` keeps the tallest part.
void CFlowDlgBar::ShrinkWrap(const Parts& parts)
{
    CFrameWnd* frame = GetDockingFrame();
    ValueWin* flow = FlowPanel();
    ValueWin* pressure = PressurePanel();
    CWnd* change = GetDlgItem(ID_CHANGE_FLOW);
    CWnd* stop = GetDlgItem(ID_STOP_FLOW);
    // Returning here leaves m_relayoutPending set, so a later call tries again.
    if (!m_relayoutPending || frame == nullptr || frame->IsIconic() || flow == nullptr ||
        pressure == nullptr || change == nullptr || stop == nullptr)
        return;
    // Measured even when the flow panel is to be hidden, as its offsets serve as the margins for
    // everything else.
    const CRect flowRect = PanelPlaceInBar(*flow, *this);
    const int left = flowRect.left;
    const int top = flowRect.top;
    int w = 0;
    int h = 0;
    if (parts.flow) {
        w = flowRect.Width();
        h = flowRect.Height();
    } else {
        hide(flow);
    }
    if (parts.flow && parts.controllable) {
        const CRect changeRect = PanelPlaceInBar(*change, *this);
        const int x = 2 * left + w;
        change->MoveWindow(x, changeRect.top, changeRect.Width(), changeRect.Height());
        const CRect stopRect = PanelPlaceInBar(*stop, *this);
        const int stopTop = changeRect.bottom + top;
        stop->MoveWindow(x, stopTop, stopRect.Width(), stopRect.Height());
        // With top 5 and both buttons 20 high, Change spans 5 to 25 and Stop starts at 30, so the
        // column is 30 + 20 - 5 = 45 high.
        h = std::max({h, static_cast<int>(changeRect.Height()), stopTop + stopRect.Height() - top});
        w += changeRect.Width() + left;
    } else {
        hide(change);
        hide(stop);
    }
    if (parts.pressure) {
        const CRect pressureRect = PanelPlaceInBar(*pressure, *this);
        pressure->MoveWindow(2 * left + w, pressureRect.top, pressureRect.Width(), pressureRect.Height());
        h = std::max(h, static_cast<int>(pressureRect.Height()));
        w += pressureRect.Width() + left;
    } else {
        hide(pressure);
    }
    // With left 5, a flow panel 100 wide, buttons 40 wide and a pressure panel 100 wide, `w` is
    // 250. The pressure panel spans 155 to 255, and the width of 260 leaves a margin of 5.
    m_sizeDefault = CSize(w + 2 * left, h + 2 * top);
    m_relayoutPending = false;
    frame->RecalcLayout();
}
