// The GPC axial-dispersion form of the processing-method window; help is chosen by its class, its fields are not in place yet.
#pragma once

#include <framework/ui/windows/CView.h>

class GpcAxialFormView : public CView
{
    DECLARE_DYNCREATE(GpcAxialFormView)
public:
    GpcAxialFormView();
    ~GpcAxialFormView() override;

    void OnDraw(CDC* pDC) override;
};
