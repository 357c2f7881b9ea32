#include "ControlNotify.h"

#include "CWnd.h"

namespace kw::ui {

void SendControlCommand(CWnd& ctrl, UINT code)
{
    if (CWnd* parent = ctrl.GetParent()) {
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(ctrl.GetDlgCtrlID()), static_cast<WORD>(code)),
                            reinterpret_cast<LPARAM>(ctrl.m_hWnd));
    }
}

LRESULT SendControlNotify(CWnd& ctrl, NMHDR& hdr, UINT code)
{
    hdr.hwndFrom = ctrl.m_hWnd;
    hdr.idFrom = static_cast<UINT_PTR>(ctrl.GetDlgCtrlID());
    hdr.code = code;
    CWnd* parent = ctrl.GetParent();
    if (parent == nullptr) {
        return 0;
    }
    return parent->SendMessage(WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}

} // namespace kw::ui
