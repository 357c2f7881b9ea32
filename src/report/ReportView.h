// The report window's view.
#pragma once

#include <framework/ui/windows/CView.h>

class ReportView : public CView
{
    DECLARE_DYNCREATE(ReportView)
public:
    ReportView();
    ~ReportView() override;

    void OnDraw(CDC* pDC) override;
};
