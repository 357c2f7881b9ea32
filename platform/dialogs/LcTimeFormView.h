// The timed-events form of the processing-method window; help is chosen by its class, its fields are not in place yet.
#pragma once

#include <framework/ui/windows/CView.h>

class LcTimeFormView : public CView
{
    DECLARE_DYNCREATE(LcTimeFormView)
public:
    LcTimeFormView();
    ~LcTimeFormView() override;

    void OnDraw(CDC* pDC) override;
};
