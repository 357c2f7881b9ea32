// The mass-spectrum library form of the processing-method window; help is chosen by its class, its fields are not in place yet.
#pragma once

#include <framework/ui/windows/CView.h>

class MsLibraryFormView : public CView
{
    DECLARE_DYNCREATE(MsLibraryFormView)
public:
    MsLibraryFormView();
    ~MsLibraryFormView() override;

    void OnDraw(CDC* pDC) override;
};
