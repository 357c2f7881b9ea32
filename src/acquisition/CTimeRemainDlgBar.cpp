#include "CTimeRemainDlgBar.h"

#include "RunSamplesBar.h"

#include <resources/acquisition_ids.h>

IMPLEMENT_DYNAMIC(CTimeRemainDlgBar, MDialogBar)

BOOL CTimeRemainDlgBar::Create(CFrameWnd* frame)
{
    return CreateRunSamplesBar(*this, frame,
                               {IDD_TIME_REMAINING_BAR, CBRS_BOTTOM, kBarId, IDS_BAR_TIME_REMAINING});
}
