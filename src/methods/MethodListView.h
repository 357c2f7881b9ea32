// The method list of the method editor window; help is chosen by its class.
#pragma once

#include <framework/ui/windows/CView.h>

class MethodListView : public CView
{
    DECLARE_DYNCREATE(MethodListView)
public:
    MethodListView();
    ~MethodListView() override;

    void OnDraw(CDC* pDC) override;
};
