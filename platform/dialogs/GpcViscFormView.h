// The GPC viscometry form of the processing-method window; help is chosen by its class, its fields are not in place yet.
#pragma once

#include <framework/ui/windows/CView.h>

class GpcViscFormView : public CView
{
    DECLARE_DYNCREATE(GpcViscFormView)
public:
    GpcViscFormView();
    ~GpcViscFormView() override;

    void OnDraw(CDC* pDC) override;
};
