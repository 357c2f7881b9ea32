// A form view that never scrolls: its controls lie over the whole window, and child windows that fill
// a frame control of the template (tables, plots) take the rest of the room. The controls' values are
// exchanged through DoDataExchange as in any form.
#pragma once

#include <framework/ui/windows/CFormView.h>

class MFormView : public CFormView
{
    DECLARE_DYNAMIC(MFormView)
public:
    explicit MFormView(UINT nIDTemplate);
    ~MFormView() override;

    void OnInitialUpdate() override;

protected:
    void OnSize(UINT nType, int cx, int cy) override;
    // Both scroll bars off, whatever size the template asks for.
    void HideScrollBars();
};
