#include "CMassSpecDlgBar.h"

#include "RunSamplesBar.h"
#include "ValueWin.h"

#include <model/data/acquisition/SystemStatus.h>
#include <resources/Resources.h>
#include <resources/acquisition_ids.h>

IMPLEMENT_DYNAMIC(CMassSpecDlgBar, MDialogBar)

BOOL CMassSpecDlgBar::Create(CFrameWnd* frame)
{
    ValueWin::Register();
    if (!CreateRunSamplesBar(*this, frame, {IDD_MASS_SPEC_BAR, CBRS_RIGHT, kBarId, IDS_BAR_MASS_SPEC}))
        return FALSE;
    if (ValueWin* panel = Panel()) {
        panel->m_caption = Resources::string(IDS_PANEL_MASS_SPEC);
        panel->SetRows(m_record.Fields());
    }
    return TRUE;
}

ValueWin* CMassSpecDlgBar::Panel() const
{
    return ValueWin::InDialog(*this, IDC_MS_VALUES);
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
    if (ValueWin* panel = Panel())
        panel->SetRows(m_record.Fields());
}
