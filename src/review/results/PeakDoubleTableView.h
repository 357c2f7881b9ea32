// The result row of the current result over the calibration-curve row of its selected peak.
#pragma once

#include <framework/ui/windows/CView.h>

class PeakDoubleTableView : public CView
{
    DECLARE_DYNCREATE(PeakDoubleTableView)
public:
    PeakDoubleTableView();
    ~PeakDoubleTableView() override;

    void OnDraw(CDC* pDC) override;
};
