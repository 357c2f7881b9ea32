// The pattern-alignment view; the pattern-match frame is found through it.
#pragma once

#include <framework/ui/windows/CView.h>

class FullPatternView : public CView
{
    DECLARE_DYNCREATE(FullPatternView)
public:
    FullPatternView();
    ~FullPatternView() override;

    void OnDraw(CDC* pDC) override;
};
