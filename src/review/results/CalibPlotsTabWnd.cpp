/*
 * Creates the two plot views as tabs over the same creation context and lets the viscosity-law tab
 * be shown or hidden by its class.
 */
#include "CalibPlotsTabWnd.h"

#include "CalibPlotView.h"
#include "CalibVLPlotView.h"

#include <framework/ui/windows/CCreateContext.h>
#include <resources/calibwindow_ids.h>

IMPLEMENT_DYNCREATE(CalibPlotsTabWnd, MTabWnd)

CalibPlotsTabWnd::CalibPlotsTabWnd() = default;
CalibPlotsTabWnd::~CalibPlotsTabWnd() = default;

// The object frees itself here, so it must live on the heap and nothing may use it afterwards.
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
    CreateView(IDS_CALIB_TAB_VISCOSITY_LAW, RUNTIME_CLASS(CalibVLPlotView), context);
    // Called once both views exist, with tab 0, the curve plot.
    InitTabs(0);
    return 0;
}

void CalibPlotsTabWnd::ShowVLTab(bool show)
{
    ShowTabOfClass(RUNTIME_CLASS(CalibVLPlotView), show ? TRUE : FALSE);
}
