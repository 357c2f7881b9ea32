// The pattern-matching form of the processing-method window; help is chosen by its class, its fields are not in place yet.
#pragma once

#include <framework/ui/windows/CView.h>

class LcPatternFormView : public CView
{
    DECLARE_DYNCREATE(LcPatternFormView)
public:
    LcPatternFormView();
    ~LcPatternFormView() override;

    void OnDraw(CDC* pDC) override;
};
