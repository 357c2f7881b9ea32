#include "CTempDlgBar.h"

#include "RunSamplesBar.h"

#include <resources/acquisition_ids.h>

IMPLEMENT_DYNAMIC(CTempDlgBar, MDialogBar)

BOOL CTempDlgBar::Create(CFrameWnd* frame)
{
    return CreateRunSamplesBar(*this, frame, {IDD_TEMPERATURE_BAR, CBRS_BOTTOM, kBarId, IDS_BAR_TEMPERATURE});
}
