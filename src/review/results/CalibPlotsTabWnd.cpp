#include "CalibPlotsTabWnd.h"

#include "CalibPlotView.h"

#include <framework/ui/windows/CCreateContext.h>
#include <resources/calibwindow_ids.h>

IMPLEMENT_DYNCREATE(CalibPlotsTabWnd, MTabWnd)

CalibPlotsTabWnd::CalibPlotsTabWnd() = default;
CalibPlotsTabWnd::~CalibPlotsTabWnd() = default;

void CalibPlotsTabWnd::PostNcDestroy()
{
    delete this;
}

int CalibPlotsTabWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (MTabWnd::OnCreate(lpcs) == -1)
        return -1;
    auto* context = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    CreateView(IDS_CALIB_TAB_CURVE, RUNTIME_CLASS(CalibPlotView), context);
    InitTabs(0);
    return 0;
}
