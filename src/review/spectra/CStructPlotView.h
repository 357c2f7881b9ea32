// The structure view of the result window: the structure of the current library hit.
#pragma once

#include <framework/ui/windows/CView.h>

class CStructPlotView : public CView
{
    DECLARE_DYNCREATE(CStructPlotView)
public:
    CStructPlotView();
    ~CStructPlotView() override;

    void OnDraw(CDC* pDC) override;
};
