// The entry field a gauge opens under a bar. Every sign of activity goes to the gauge as a
// notification, so the gauge can keep its edit time-out running; Enter goes to the gauge too instead
// of the dialog that holds it (which would press its default button).
#pragma once

#include <base/ui/MEdit.h>

// The notification record: code kActivity with one of the details, or kEnter with detail 0.
struct EditNotify
{
    NMHDR hdr;
    DWORD detail = 0;
};

class NotifyEditControl : public MEdit
{
    DECLARE_DYNAMIC(NotifyEditControl)
public:
    static constexpr UINT kActivity = 1;
    static constexpr UINT kEnter = 2;
    enum Detail : DWORD
    {
        GotFocus = 1,
        Clicked = 2,
        Typed = 3,
        Pasted = 4
    };

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

private:
    void notifyParent(UINT code, DWORD detail);
};
