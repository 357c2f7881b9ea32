// The split processing-method view of the method editor window; help is chosen by its class.
#pragma once

#include <framework/ui/windows/CView.h>

class ProcSplitView : public CView
{
    DECLARE_DYNCREATE(ProcSplitView)
public:
    ProcSplitView();
    ~ProcSplitView() override;

    void OnDraw(CDC* pDC) override;
};
