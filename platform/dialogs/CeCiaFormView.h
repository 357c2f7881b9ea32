// The capillary-ion-analysis form of the processing-method window; help is chosen by its class, its fields are not in place yet.
#pragma once

#include <framework/ui/windows/CView.h>

class CeCiaFormView : public CView
{
    DECLARE_DYNCREATE(CeCiaFormView)
public:
    CeCiaFormView();
    ~CeCiaFormView() override;

    void OnDraw(CDC* pDC) override;
};
