/*
 * Shows tool tips for registered windows by filtering the tool-tip events Qt sends to their
 * widgets. AddTool records a fixed text or a callback mark in a map keyed by widget and puts one
 * shared event filter on the widget. When a tip is due, the filter asks GetTipText, which answers
 * the stored text or sends TTN_NEEDTEXT to the owner. Create has to succeed first, since it makes
 * the filter.
 */
#include "CToolTipCtrl.h"

#include <QEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>
#include <cstring>

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

class CToolTipCtrl::Filter : public QObject
{
public:
    explicit Filter(CToolTipCtrl* owner) : m_owner(owner) {}
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        // False leaves the event to the widget, so an inactive control does not swallow tips.
        if (e->type() != QEvent::ToolTip || !m_owner->m_bActive) {
            return false;
        }
        auto* widget = static_cast<QWidget*>(obj);
        CWnd* tool = CWnd::FromWidget(widget);
        const CString text = tool != nullptr ? m_owner->GetTipText(tool) : CString();
        if (text.IsEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text.toQString(), widget);
        }
        // True ends the handling here, even when the text was empty, so the widget shows no tip of
        // its own over this one.
        return true;
    }

private:
    CToolTipCtrl* m_owner;
};

CToolTipCtrl::CToolTipCtrl() = default;

CToolTipCtrl::~CToolTipCtrl()
{
    // The keys are raw pointers that may outlast their widgets, so a key is used only while the
    // guarded window still reports that same widget.
    for (auto& [widget, tool] : m_tools) {
        // A tool object may outlive its window (a member control of the same owner).
        if (CWnd* live = tool.wnd.get(); live != nullptr && live->GetWidget() == widget) {
            widget->removeEventFilter(m_pFilter);
        }
    }
    delete m_pFilter;
}

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    if (!CWnd::CreateEx(0, "tooltips_class32", nullptr, WS_CHILD | dwStyle, 0, 0, 0, 0, pParentWnd, 0)) {
        return FALSE;
    }
    // The owner is the window that GetTipText asks for callback texts.
    SetOwner(pParentWnd);
    m_pFilter = new Filter(this);
    return TRUE;
}

QWidget* CToolTipCtrl::CreateWidget(QWidget* pParent, const CREATESTRUCT&)
{
    // The tips are Qt's; the window only anchors the control in the window tree.
    auto* w = new QWidget(pParent);
    w->hide();
    return w;
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, const char* lpszText, const RECT*, UINT_PTR nIDTool)
{
    if (pWnd == nullptr || pWnd->GetWidget() == nullptr || m_pFilter == nullptr) {
        return FALSE;
    }
    Tool tool;
    tool.wnd = CWnd::Guard(pWnd);
    // LPSTR_TEXTCALLBACK is a marker, not a string, so it is compared as a pointer and never
    // copied into the text.
    tool.callback = lpszText == LPSTR_TEXTCALLBACK;
    tool.text = tool.callback ? CString() : CString(lpszText);
    tool.id = nIDTool != 0 ? nIDTool : static_cast<UINT_PTR>(pWnd->GetDlgCtrlID());
    pWnd->GetWidget()->installEventFilter(m_pFilter);
    // Adding a window again replaces its entry; Qt keeps a filter only once per object.
    m_tools[pWnd->GetWidget()] = tool;
    return TRUE;
}

void CToolTipCtrl::DelTool(CWnd* pWnd)
{
    if (pWnd != nullptr && pWnd->GetWidget() != nullptr && m_tools.erase(pWnd->GetWidget()) > 0) {
        pWnd->GetWidget()->removeEventFilter(m_pFilter);
    }
}

void CToolTipCtrl::UpdateTipText(const char* lpszText, CWnd* pWnd)
{
    if (pWnd == nullptr) {
        return;
    }
    if (auto it = m_tools.find(pWnd->GetWidget()); it != m_tools.end()) {
        it->second.callback = lpszText == LPSTR_TEXTCALLBACK;
        it->second.text = it->second.callback ? CString() : CString(lpszText);
    }
}

void CToolTipCtrl::Activate(BOOL bActivate)
{
    m_bActive = bActivate != FALSE;
}

void CToolTipCtrl::SetDelayTime(UINT nDelay)
{
    m_nDelay = static_cast<int>(nDelay);
}

void CToolTipCtrl::SetDelayTime(DWORD dwDuration, int iTime)
{
    if (iTime == static_cast<int>(TTDT_INITIAL)) {
        m_nDelay = static_cast<int>(dwDuration);
    }
}

CString CToolTipCtrl::GetTipText(CWnd* pWnd)
{
    auto it = pWnd != nullptr ? m_tools.find(pWnd->GetWidget()) : m_tools.end();
    // An entry can stay after its window is gone, hence the check of the guard.
    if (it == m_tools.end() || !it->second.wnd) {
        return CString();
    }
    if (!it->second.callback) {
        return it->second.text;
    }
    // Zeroed, so an owner that fills in nothing yields an empty text and no tip.
    NMTTDISPINFO info{};
    info.hdr.hwndFrom = m_hWnd;
    info.hdr.idFrom = it->second.id;
    info.hdr.code = TTN_NEEDTEXT;
    CWnd* owner = GetOwner();
    if (owner == nullptr) {
        return CString();
    }
    owner->SendMessage(WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
    // A pointer set by the owner wins over szText.
    if (info.lpszText != nullptr && info.lpszText != LPSTR_TEXTCALLBACK) {
        return CString(info.lpszText);
    }
    // The owner's buffer holds at most 79 characters and a terminating zero.
    return CString(info.szText, static_cast<int>(strnlen(info.szText, sizeof(info.szText))));
}
