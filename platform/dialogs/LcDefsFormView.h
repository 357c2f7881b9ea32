// The default-amounts form of the processing-method window; help is chosen by its class, its fields are not in place yet.
#pragma once

#include <framework/ui/windows/CView.h>

class LcDefsFormView : public CView
{
    DECLARE_DYNCREATE(LcDefsFormView)
public:
    LcDefsFormView();
    ~LcDefsFormView() override;

    void OnDraw(CDC* pDC) override;
};
