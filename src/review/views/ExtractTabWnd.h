// The tab window above the review window's chromatogram: the contour plot and the spectral-index plot
// when the project reviews 3D data, and always the zeroed chromatogram. A tab whose view cannot be made
// ends the row of tabs there; the window itself stays.
#pragma once

#include <views/MTabWnd.h>

class ExtractTabWnd : public MTabWnd
{
    DECLARE_DYNCREATE(ExtractTabWnd)
public:
    ExtractTabWnd();
    ~ExtractTabWnd() override;

protected:
    // Made by class in a pane, like a view it goes with its window.
    void PostNcDestroy() override;
    int OnCreate(LPCREATESTRUCT lpcs) override;
};
