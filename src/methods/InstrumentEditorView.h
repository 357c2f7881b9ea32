// The instrument-method editor view; the method editor frame is found through it.
#pragma once

#include <framework/ui/windows/CView.h>

class InstrumentEditorView : public CView
{
    DECLARE_DYNCREATE(InstrumentEditorView)
public:
    InstrumentEditorView();
    ~InstrumentEditorView() override;

    void OnDraw(CDC* pDC) override;
};
