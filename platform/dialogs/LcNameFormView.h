// The named-peak form of the processing-method window; help is chosen by its class, its fields are not in place yet.
#pragma once

#include <framework/ui/windows/CView.h>

class LcNameFormView : public CView
{
    DECLARE_DYNCREATE(LcNameFormView)
public:
    LcNameFormView();
    ~LcNameFormView() override;

    void OnDraw(CDC* pDC) override;
};
