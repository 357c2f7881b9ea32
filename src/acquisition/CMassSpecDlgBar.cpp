#include "CMassSpecDlgBar.h"

#include "RunSamplesBar.h"

#include <resources/acquisition_ids.h>

IMPLEMENT_DYNAMIC(CMassSpecDlgBar, MDialogBar)

BOOL CMassSpecDlgBar::Create(CFrameWnd* frame)
{
    return CreateRunSamplesBar(*this, frame, {IDD_MASS_SPEC_BAR, CBRS_RIGHT, kBarId, 0});
}
