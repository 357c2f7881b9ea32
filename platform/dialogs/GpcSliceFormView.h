// The GPC slice form of the processing-method window; help is chosen by its class, its fields are not in place yet.
#pragma once

#include <framework/ui/windows/CView.h>

class GpcSliceFormView : public CView
{
    DECLARE_DYNCREATE(GpcSliceFormView)
public:
    GpcSliceFormView();
    ~GpcSliceFormView() override;

    void OnDraw(CDC* pDC) override;
};
