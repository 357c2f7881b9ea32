/*
 * Hosts the point table and the average table as tabs created from one shared context. Tables are
 * found by class instead of by a fixed tab number, and leaving the point table depends on its
 * consent.
 */
#include "CalibTableTabWnd.h"

#include "CAPTableView.h"
#include "CIPTableView.h"

#include <framework/ui/windows/CCreateContext.h>
#include <resources/calibwindow_ids.h>

IMPLEMENT_DYNCREATE(CalibTableTabWnd, MTabWnd)

CalibTableTabWnd::CalibTableTabWnd() = default;
CalibTableTabWnd::~CalibTableTabWnd() = default;

// Frees the object with its window, so no member may be touched after this.
void CalibTableTabWnd::PostNcDestroy()
{
    delete this;
}

int CalibTableTabWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (MTabWnd::OnCreate(lpcs) == -1)
        return -1;
    auto* context = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    CreateView(IDS_CALIB_TAB_POINTS, RUNTIME_CLASS(CIPTableView), context);
    CreateView(IDS_CALIB_TAB_AVERAGES, RUNTIME_CLASS(CAPTableView), context);
    InitTabs(0);
    return 0;
}

// Null when no tab of that class is found, so callers have to test the result.
CIPTableView* CalibTableTabWnd::GetPointTable() const
{
    const int tab = FindTabOfClass(RUNTIME_CLASS(CIPTableView));
    return tab >= 0 ? dynamic_cast<CIPTableView*>(GetTabView(tab)) : nullptr;
}

void CalibTableTabWnd::ShowAveragePointsTab(bool show)
{
    ShowTabOfClass(RUNTIME_CLASS(CAPTableView), show ? TRUE : FALSE);
}

// Both tab numbers are ignored; the view now showing decides. If that is not the point table, the
// cast gives null and the switch is allowed.
BOOL CalibTableTabWnd::OKToSwitch(int, int)
{
    auto* points = dynamic_cast<CIPTableView*>(GetCurrentView());
    return points == nullptr || points->CanLeave() ? TRUE : FALSE;
}
