#include "CDualTowerDlgBar.h"

#include "RunSamplesBar.h"

#include <resources/acquisition_ids.h>

IMPLEMENT_DYNAMIC(CDualTowerDlgBar, MDialogBar)

BOOL CDualTowerDlgBar::Create(CFrameWnd* frame)
{
    return CreateRunSamplesBar(*this, frame, {IDD_DUAL_TOWER_BAR, CBRS_TOP, kBarId, IDS_BAR_DUAL_TOWER});
}
