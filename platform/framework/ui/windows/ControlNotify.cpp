#include "ControlNotify.h"

#include "CWnd.h"

namespace kw::ui {

namespace {

struct CodeChangeRule
{
    UINT message;
    UINT code;
    bool reported;
};

// What Win32 controls report when code, not the user, changes them. Focus changes and list and tree
// selections are reported whoever makes them (a tree's with the action TVC_UNKNOWN, so that its parent
// can tell and refuse them), as is a label edit that code starts; a combo box, list box, tab or button set
// by code is silent; clicks, drags, spin steps and a combo box's confirmed or cancelled choice come only
// from the user. Codes not listed are silent.
constexpr CodeChangeRule kCodeChangeRules[] = {
    {WM_COMMAND, BN_CLICKED, false},     {WM_COMMAND, EN_SETFOCUS, true},
    {WM_COMMAND, EN_KILLFOCUS, true},    {WM_COMMAND, CBN_SELCHANGE, false},
    {WM_COMMAND, CBN_EDITCHANGE, false}, {WM_COMMAND, CBN_SETFOCUS, true},
    {WM_COMMAND, CBN_KILLFOCUS, true},   {WM_COMMAND, CBN_DROPDOWN, true},
    {WM_COMMAND, CBN_CLOSEUP, true},     {WM_COMMAND, CBN_SELENDOK, false},
    {WM_COMMAND, CBN_SELENDCANCEL, false},
    {WM_COMMAND, LBN_SELCHANGE, false},  {WM_NOTIFY, NM_CLICK, false},
    {WM_NOTIFY, NM_DBLCLK, false},       {WM_NOTIFY, NM_RCLICK, false},
    {WM_NOTIFY, LVN_ITEMCHANGED, true},  {WM_NOTIFY, LVN_GETDISPINFO, true},
    {WM_NOTIFY, TVN_SELCHANGING, true},  {WM_NOTIFY, TVN_SELCHANGED, true},
    {WM_NOTIFY, TVN_BEGINLABELEDIT, true}, {WM_NOTIFY, TVN_ENDLABELEDIT, true},
    {WM_NOTIFY, TCN_SELCHANGE, false},
    {WM_NOTIFY, UDN_DELTAPOS, false},    {WM_NOTIFY, TTN_NEEDTEXT, true},
};

} // namespace

bool NotifiesCodeChanges(UINT message, UINT code)
{
    for (const CodeChangeRule& rule : kCodeChangeRules) {
        if (rule.message == message && rule.code == code) {
            return rule.reported;
        }
    }
    return false;
}

void SendControlCommand(CWnd& ctrl, UINT code, bool byCode)
{
    if (byCode && !NotifiesCodeChanges(WM_COMMAND, code)) {
        return;
    }
    if (CWnd* parent = ctrl.GetParent()) {
        parent->SendMessage(WM_COMMAND,
                            MAKEWPARAM(static_cast<WORD>(ctrl.GetDlgCtrlID()), static_cast<WORD>(code)),
                            reinterpret_cast<LPARAM>(ctrl.m_hWnd));
    }
}

LRESULT SendControlNotify(CWnd& ctrl, NMHDR& hdr, UINT code, bool byCode)
{
    if (byCode && !NotifiesCodeChanges(WM_NOTIFY, code)) {
        return 0;
    }
    hdr.hwndFrom = ctrl.m_hWnd;
    hdr.idFrom = static_cast<UINT_PTR>(ctrl.GetDlgCtrlID());
    hdr.code = code;
    CWnd* parent = ctrl.GetParent();
    if (parent == nullptr) {
        return 0;
    }
    return parent->SendMessage(WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}

void SendRightClick(CWnd& ctrl, NMHDR& hdr, POINT screen)
{
    const CWnd::Guard self(&ctrl);
    if (SendControlNotify(ctrl, hdr, NM_RCLICK) == 0 && self) {
        ctrl.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(ctrl.m_hWnd),
                         MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
    }
}

} // namespace kw::ui
