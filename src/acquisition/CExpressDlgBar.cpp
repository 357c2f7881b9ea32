#include "CExpressDlgBar.h"

#include "RunSamplesBar.h"

#include <resources/acquisition_ids.h>

IMPLEMENT_DYNAMIC(CExpressDlgBar, MDialogBar)

BOOL CExpressDlgBar::Create(CFrameWnd* frame)
{
    if (!CreateRunSamplesBar(*this, frame, {IDD_ACQUISITION_BAR, CBRS_ALIGN_BOTTOM, 0, 0}))
        return FALSE;
    EnableDocking(CBRS_ALIGN_BOTTOM);
    return TRUE;
}
