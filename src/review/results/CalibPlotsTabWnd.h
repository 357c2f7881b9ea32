// The middle pane of the calibration window: the plot of the current calibration curve and, for a GPC
// calibration, that of its viscosity law.
#pragma once

#include <views/MTabWnd.h>

class CalibPlotsTabWnd : public MTabWnd
{
    DECLARE_DYNCREATE(CalibPlotsTabWnd)
public:
    CalibPlotsTabWnd();
    ~CalibPlotsTabWnd() override;

    // The viscosity-law tab shows while a GPC calibration's curve is current.
    void ShowVLTab(bool show);

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;
    // Made by class in a splitter pane, like a view it goes with its window.
    void PostNcDestroy() override;
};
