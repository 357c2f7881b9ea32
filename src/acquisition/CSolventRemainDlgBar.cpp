#include "CSolventRemainDlgBar.h"

#include "RunSamplesBar.h"

#include <resources/acquisition_ids.h>

IMPLEMENT_DYNAMIC(CSolventRemainDlgBar, MDialogBar)

BOOL CSolventRemainDlgBar::Create(CFrameWnd* frame)
{
    return CreateRunSamplesBar(*this, frame, {IDD_SOLVENT_BAR, CBRS_BOTTOM, kBarId, IDS_BAR_SOLVENT});
}
