// The review window's chromatogram view; the review frame is found through it.
#pragma once

#include <framework/ui/windows/CView.h>

class CChromView : public CView
{
    DECLARE_DYNCREATE(CChromView)
public:
    CChromView();
    ~CChromView() override;

    void OnDraw(CDC* pDC) override;

protected:
    // Print (Ctrl+P) and print preview are the framework's.
    DECLARE_MESSAGE_MAP()
};
