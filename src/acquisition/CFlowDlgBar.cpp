#include "CFlowDlgBar.h"

#include "RunSamplesBar.h"

#include <resources/acquisition_ids.h>

IMPLEMENT_DYNAMIC(CFlowDlgBar, MDialogBar)

BOOL CFlowDlgBar::Create(CFrameWnd* frame)
{
    return CreateRunSamplesBar(
        *this, frame, {IDD_FLOW_BAR, CBRS_BOTTOM | CBRS_TOOLTIPS | CBRS_FLYBY, kBarId, IDS_BAR_FLOW});
}
