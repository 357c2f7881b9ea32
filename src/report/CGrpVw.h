// The report group view; the report frame is found through it.
#pragma once

#include <framework/ui/windows/CView.h>

class CGrpVw : public CView
{
    DECLARE_DYNCREATE(CGrpVw)
public:
    CGrpVw();
    ~CGrpVw() override;

    void OnDraw(CDC* pDC) override;
};
