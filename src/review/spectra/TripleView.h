// The MS triple view of the result window: the peak's spectrum, its current hit and their difference.
#pragma once

#include <framework/ui/windows/CView.h>

class TripleView : public CView
{
    DECLARE_DYNCREATE(TripleView)
public:
    TripleView();
    ~TripleView() override;

    void OnDraw(CDC* pDC) override;
};
