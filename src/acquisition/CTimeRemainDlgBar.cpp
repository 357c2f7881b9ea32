/*
 * Turns remaining and estimated times into text for the bar's fields. No time is kept in the
 * class, so each call simply overwrites what its fields showed.
 */
#include "CTimeRemainDlgBar.h"

#include "RunSamplesBar.h"

#include <model/data/acquisition/SystemStatus.h>
#include <model/data/acquisition/TimeSpanText.h>
#include <resources/acquisition_ids.h>

IMPLEMENT_DYNAMIC(CTimeRemainDlgBar, MDialogBar)

BOOL CTimeRemainDlgBar::Create(CFrameWnd* frame)
{
    return CreateRunSamplesBar(*this, frame,
                               {IDD_TIME_REMAINING_BAR, CBRS_BOTTOM, kBarId, IDS_BAR_TIME_REMAINING});
}

void CTimeRemainDlgBar::UpdateFromStatus(const SystemStatus* status)
{
    // The estimated time is left as it is, since it does not come from the status.
    if (status == nullptr) {
        SetDlgItemText(IDC_TIME_SAMPLE_SET, "");
        SetDlgItemText(IDC_TIME_QUEUE, "");
        return;
    }
    const float* r = status->remaining;
    // With 5, 2 and 3 at indexes 0 to 2, the set shows 5 and the queue 10.
    SetDlgItemText(IDC_TIME_SAMPLE_SET, TimeSpanText(r[2] + r[1]).GetString());
    SetDlgItemText(IDC_TIME_QUEUE, TimeSpanText(r[2] + r[1] + r[0]).GetString());
}

void CTimeRemainDlgBar::SetEstimatedTime(float minutes)
{
    SetDlgItemText(IDC_TIME_ESTIMATED, TimeSpanText(minutes).GetString());
}
