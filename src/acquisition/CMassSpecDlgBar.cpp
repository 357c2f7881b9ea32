#include "CMassSpecDlgBar.h"

#include "RunSamplesBar.h"

#include <model/data/acquisition/SystemStatus.h>
#include <resources/acquisition_ids.h>

IMPLEMENT_DYNAMIC(CMassSpecDlgBar, MDialogBar)

BOOL CMassSpecDlgBar::Create(CFrameWnd* frame)
{
    TableControl::Register();
    if (!CreateRunSamplesBar(*this, frame, {IDD_MASS_SPEC_BAR, CBRS_RIGHT, kBarId, IDS_BAR_MASS_SPEC}))
        return FALSE;
    if (!m_table.ReclassTable(*this, IDC_MS_VALUES))
        return FALSE;
    // A read-out: no headings, no grid lines, nothing to edit.
    m_table.Table().SetStyles(0);
    m_table.Init(m_record.Data(), InstStatusRQL::GetFieldDefs());
    m_table.UseFaceColour();
    fitToTable();
    return TRUE;
}

// Readings only change their values, never the rows, so the bar fits its table once: the table shows
// every row whole, with the template's margin around it.
void CMassSpecDlgBar::fitToTable()
{
    const CSize table = m_table.CalcTblSize();
    const CRect place = PanelPlaceInBar(m_table, *this);
    m_table.MoveWindow(place.left, place.top, table.cx, table.cy);
    m_sizeDefault = CSize(table.cx + 2 * place.left, table.cy + place.top + place.left);
}

void CMassSpecDlgBar::UpdateFromStatus(const SystemStatus& status)
{
    if (status.runState == SystemStatus::kBusy) {
        m_record.SetNull();
    } else if (const InstStatus* ms = status.instStatuses.GetStatus(m_record.InstType())) {
        m_record.Assign(*ms);
    } else {
        return;
    }
    m_table.InvalidateValues();
}
