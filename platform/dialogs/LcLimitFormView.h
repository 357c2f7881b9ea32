// The limits form of the processing-method window; help is chosen by its class, its fields are not in place yet.
#pragma once

#include <framework/ui/windows/CView.h>

class LcLimitFormView : public CView
{
    DECLARE_DYNCREATE(LcLimitFormView)
public:
    LcLimitFormView();
    ~LcLimitFormView() override;

    void OnDraw(CDC* pDC) override;
};
