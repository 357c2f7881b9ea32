// The peak table; the results frame is found through the one in its upper tab window.
#pragma once

#include <framework/ui/windows/CView.h>

class CPeakTableView : public CView
{
    DECLARE_DYNCREATE(CPeakTableView)
public:
    CPeakTableView();
    ~CPeakTableView() override;

    void OnDraw(CDC* pDC) override;
};
