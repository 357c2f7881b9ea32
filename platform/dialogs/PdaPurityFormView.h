// The PDA peak-purity form of the processing-method window; help is chosen by its class, its fields are not in place yet.
#pragma once

#include <framework/ui/windows/CView.h>

class PdaPurityFormView : public CView
{
    DECLARE_DYNCREATE(PdaPurityFormView)
public:
    PdaPurityFormView();
    ~PdaPurityFormView() override;

    void OnDraw(CDC* pDC) override;
};
