// The components (peak names and amounts) form of the processing-method window; help is chosen by its class, its fields are not in place yet.
#pragma once

#include <framework/ui/windows/CView.h>

class LcCompFormView : public CView
{
    DECLARE_DYNCREATE(LcCompFormView)
public:
    LcCompFormView();
    ~LcCompFormView() override;

    void OnDraw(CDC* pDC) override;
};
