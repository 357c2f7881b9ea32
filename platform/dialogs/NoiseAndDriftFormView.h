// The noise-and-drift form of the processing-method window; help is chosen by its class, its fields are not in place yet.
#pragma once

#include <framework/ui/windows/CView.h>

class NoiseAndDriftFormView : public CView
{
    DECLARE_DYNCREATE(NoiseAndDriftFormView)
public:
    NoiseAndDriftFormView();
    ~NoiseAndDriftFormView() override;

    void OnDraw(CDC* pDC) override;
};
