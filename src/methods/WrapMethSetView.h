// The method-set editor view, the first view of the method editor window.
#pragma once

#include <framework/ui/windows/CView.h>

class WrapMethSetView : public CView
{
    DECLARE_DYNCREATE(WrapMethSetView)
public:
    WrapMethSetView();
    ~WrapMethSetView() override;

    void OnDraw(CDC* pDC) override;
};
