// The middle pane of the calibration window: the plot of the current calibration curve.
#pragma once

#include <views/MTabWnd.h>

class CalibPlotsTabWnd : public MTabWnd
{
    DECLARE_DYNCREATE(CalibPlotsTabWnd)
public:
    CalibPlotsTabWnd();
    ~CalibPlotsTabWnd() override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;
    // Made by class in a splitter pane, like a view it goes with its window.
    void PostNcDestroy() override;
};
