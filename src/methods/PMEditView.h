// The processing-method view of the method editor window; help is chosen by its class.
#pragma once

#include <framework/ui/windows/CView.h>

class PMEditView : public CView
{
    DECLARE_DYNCREATE(PMEditView)
public:
    PMEditView();
    ~PMEditView() override;

    void OnDraw(CDC* pDC) override;
};
