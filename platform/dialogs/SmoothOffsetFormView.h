// The smoothing-and-offset form of the processing-method window; help is chosen by its class, its fields are not in place yet.
#pragma once

#include <framework/ui/windows/CView.h>

class SmoothOffsetFormView : public CView
{
    DECLARE_DYNCREATE(SmoothOffsetFormView)
public:
    SmoothOffsetFormView();
    ~SmoothOffsetFormView() override;

    void OnDraw(CDC* pDC) override;
};
