#include "CGcValvesDlgBar.h"

#include "RunSamplesBar.h"

#include <resources/acquisition_ids.h>

IMPLEMENT_DYNAMIC(CGcValvesDlgBar, MDialogBar)

BOOL CGcValvesDlgBar::Create(CFrameWnd* frame)
{
    return CreateRunSamplesBar(*this, frame, {IDD_GC_VALVES_BAR, CBRS_BOTTOM, kBarId, IDS_BAR_GC_VALVES});
}
