// The impurity form of the processing-method window; help is chosen by its class, its fields are not in place yet.
#pragma once

#include <framework/ui/windows/CView.h>

class LcImpurityFormView : public CView
{
    DECLARE_DYNCREATE(LcImpurityFormView)
public:
    LcImpurityFormView();
    ~LcImpurityFormView() override;

    void OnDraw(CDC* pDC) override;
};
