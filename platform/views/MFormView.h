// A form view that never scrolls: its controls lie over the whole window, and child windows that fill
// a frame control of the template (tables, plots) take the rest of the room. The controls' values are
// exchanged through DoDataExchange as in any form.
#pragma once

#include <framework/ui/windows/CFormView.h>

struct NMHDR;

// The notice a tab window sends the view it has just shown (WM_NOTIFY, from the tab strip).
inline constexpr UINT kTabSwitchNotice = 1825;
inline constexpr UINT kTabStripId = 0xEA01;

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
    // Gives the table control `tableId` (or `table`, when given) the room below the control `anchorId`
    // (the top of the form when 0) down to the bottom right of the form, `margin` pixels in from every
    // edge and from the anchor; attach type 0 is the only one. Answers the table's rectangle, empty when
    // the form or the table has no window yet.
    CRect AttachTableCtrl(UINT tableId, UINT anchorId, CWnd* table = nullptr, int attachType = 0,
                          int margin = 10);
    // A form that was hidden behind another tab missed its resizing: a derived form maps the tab
    // window's switch notice here and lays out its tables again after it.
    void OnTabSwitch(NMHDR* pNotify, LRESULT* pResult);
};
