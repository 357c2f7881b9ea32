// The bottom pane of the calibration window: the current curve's points one by one, and their averages
// per level. The point table has to accept its edit before another tab shows.
#pragma once

#include <views/MTabWnd.h>

class CIPTableView;

class CalibTableTabWnd : public MTabWnd
{
    DECLARE_DYNCREATE(CalibTableTabWnd)
public:
    CalibTableTabWnd();
    ~CalibTableTabWnd() override;

    CIPTableView* GetPointTable() const;
    // The average-point tab shows for an LC calibration only.
    void ShowAveragePointsTab(bool show);
    BOOL OKToSwitch(int nFrom, int nTo) override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;
    // Made by class in a splitter pane, like a view it goes with its window.
    void PostNcDestroy() override;
};
