// The ion-ratio form of the processing-method window; help is chosen by its class, its fields are not in place yet.
#pragma once

#include <framework/ui/windows/CView.h>

class MsIonRatiosView : public CView
{
    DECLARE_DYNCREATE(MsIonRatiosView)
public:
    MsIonRatiosView();
    ~MsIonRatiosView() override;

    void OnDraw(CDC* pDC) override;
};
