// The PDA library-matching form of the processing-method window; help is chosen by its class, its fields are not in place yet.
#pragma once

#include <framework/ui/windows/CView.h>

class PdaLibraryFormView : public CView
{
    DECLARE_DYNCREATE(PdaLibraryFormView)
public:
    PdaLibraryFormView();
    ~PdaLibraryFormView() override;

    void OnDraw(CDC* pDC) override;
};
