/*
 * Builds the temperature bar and refills its value panel from each status it is given. Create
 * registers the panel's window class before the bar is made from its template, and
 * UpdateFromStatus looks the panel up afresh on every call.
 */
#include "CTempDlgBar.h"

#include "RunSamplesBar.h"
#include "ValueWin.h"

#include <framework/ui/windows/CFrameWnd.h>
#include <model/data/acquisition/InstTempInfo.h>
#include <model/data/acquisition/SystemStatus.h>
#include <resources/Resources.h>
#include <resources/acquisition_ids.h>

IMPLEMENT_DYNAMIC(CTempDlgBar, MDialogBar)

BOOL CTempDlgBar::Create(CFrameWnd* frame)
{
    ValueWin::Register();
    if (!CreateRunSamplesBar(*this, frame, {IDD_TEMPERATURE_BAR, CBRS_BOTTOM, kBarId, IDS_BAR_TEMPERATURE}))
        return FALSE;
    if (ValueWin* panel = Panel())
        panel->m_caption = Resources::string(IDS_PANEL_TEMPERATURE);
    return TRUE;
}

ValueWin* CTempDlgBar::Panel() const
{
    return ValueWin::InDialog(*this, IDC_TEMPERATURE_VALUES);
}

void CTempDlgBar::UpdateFromStatus(const SystemStatus* status)
{
    ValueWin* panel = Panel();
    if (panel == nullptr)
        return;
    panel->SetRows(status != nullptr ? InstTempInfo::Extract(status->instStatuses) : NamedValues());
    const CFrameWnd* frame = GetDockingFrame();
    // The flag stays set while the status or frame is missing or the frame is minimised, so a
    // later status tries the fit again.
    if (!m_relayoutPending || status == nullptr || frame == nullptr || frame->IsIconic())
        return;
    const CRect place = PanelPlaceInBar(*panel, *this);
    // The panel's offset counts on both sides: 200 wide at left 5 gives 210.
    m_sizeDefault = CSize(place.Width() + 2 * place.left, place.Height() + 2 * place.top);
    m_relayoutPending = false;
}
