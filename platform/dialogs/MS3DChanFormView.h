// The 3D mass-channel form of the processing-method window; help is chosen by its class, its fields are not in place yet.
#pragma once

#include <framework/ui/windows/CView.h>

class MS3DChanFormView : public CView
{
    DECLARE_DYNCREATE(MS3DChanFormView)
public:
    MS3DChanFormView();
    ~MS3DChanFormView() override;

    void OnDraw(CDC* pDC) override;
};
