// The expected-mass form of the processing-method window; help is chosen by its class, its fields are not in place yet.
#pragma once

#include <framework/ui/windows/CView.h>

class MSExpectedMassFormView : public CView
{
    DECLARE_DYNCREATE(MSExpectedMassFormView)
public:
    MSExpectedMassFormView();
    ~MSExpectedMassFormView() override;

    void OnDraw(CDC* pDC) override;
};
