// The system-suitability form of the processing-method window; help is chosen by its class, its fields are not in place yet.
#pragma once

#include <framework/ui/windows/CView.h>

class LcSuitFormView : public CView
{
    DECLARE_DYNCREATE(LcSuitFormView)
public:
    LcSuitFormView();
    ~LcSuitFormView() override;

    void OnDraw(CDC* pDC) override;
};
