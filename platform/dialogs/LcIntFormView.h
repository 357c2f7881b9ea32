// The integration form of the processing-method window; the processing-method window is found through it.
#pragma once

#include <framework/ui/windows/CView.h>

class LcIntFormView : public CView
{
    DECLARE_DYNCREATE(LcIntFormView)
public:
    LcIntFormView();
    ~LcIntFormView() override;

    void OnDraw(CDC* pDC) override;
};
