#include "CFlowDlgBar.h"

#include "FlowRows.h"
#include "RunSamplesBar.h"
#include "ValueWin.h"

#include <model/data/acquisition/SystemStatus.h>
#include <resources/Resources.h>
#include <resources/acquisition_ids.h>

IMPLEMENT_DYNAMIC(CFlowDlgBar, MDialogBar)

BOOL CFlowDlgBar::Create(CFrameWnd* frame)
{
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
    const Flow flow = status != nullptr ? Flow::ExtractFlow(status->instStatuses) : Flow();
    const FlowRows::Lists lists = FlowRows::Build(flow, pressureUnit);
    if (ValueWin* panel = FlowPanel())
        panel->SetRows(lists.flows);
    if (ValueWin* panel = PressurePanel()) {
        panel->m_caption = Resources::string(FlowRows::PressureCaptionId(pressureUnit));
        panel->SetRows(lists.pressures);
    }
}
