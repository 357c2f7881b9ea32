// The method-set editor view of the review's method-set window; the window is found through it.
#pragma once

#include <framework/ui/windows/CView.h>

class CMseditView : public CView
{
    DECLARE_DYNCREATE(CMseditView)
public:
    CMseditView();
    ~CMseditView() override;

    void OnDraw(CDC* pDC) override;

    // Set when the view edits the review document's method set (rather than one of its own).
    int m_bReviewMethodSet = 0;
};
