// The GPC calibration form of the processing-method window; help is chosen by its class, its fields are not in place yet.
#pragma once

#include <framework/ui/windows/CView.h>

class GpcCalibFormView : public CView
{
    DECLARE_DYNCREATE(GpcCalibFormView)
public:
    GpcCalibFormView();
    ~GpcCalibFormView() override;

    void OnDraw(CDC* pDC) override;
};
