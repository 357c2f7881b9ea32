/*
 * Wraps a QTabBar as a tab control: the tabs, their texts and the selection live in the Qt widget,
 * and the methods read or change them there. A change of the current tab sends TCN_SELCHANGE
 * through SendControlNotify, which also gets m_bSetting, the flag that the methods changing tabs
 * hand to a ProgrammaticChange.
 */
#include "CTabCtrl.h"

#include "ControlNotify.h"

#include <QTabBar>

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

namespace {
// The methods use the result unchecked, so the control must have been created first.
QTabBar* tabs(const CWnd* w)
{
    return qobject_cast<QTabBar*>(w->GetWidget());
}
} // namespace

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("TAB", nullptr, dwStyle, rect, pParentWnd, nID);
}

QWidget* CTabCtrl::CreateWidget(QWidget* pParent, const CREATESTRUCT&)
{
    auto* w = new QTabBar(pParent);
    w->setExpanding(false);
    QObject::connect(w, &QTabBar::currentChanged, w, [this](int) {
        NMHDR hdr{};
        kw::ui::SendControlNotify(*this, hdr, TCN_SELCHANGE, m_bSetting);
    });
    return w;
}

int CTabCtrl::InsertItem(int nItem, const char* lpszItem)
{
    // QTabBar makes the first tab inserted current by itself, which emits currentChanged; hence
    // the guard here.
    const kw::ui::ProgrammaticChange change(m_bSetting);
    return tabs(this)->insertTab(nItem, QString::fromUtf8(lpszItem != nullptr ? lpszItem : ""));
}

BOOL CTabCtrl::DeleteItem(int nItem)
{
    const kw::ui::ProgrammaticChange change(m_bSetting);
    if (nItem < 0 || nItem >= GetItemCount()) {
        return FALSE;
    }
    tabs(this)->removeTab(nItem);
    return TRUE;
}

BOOL CTabCtrl::DeleteAllItems()
{
    while (GetItemCount() > 0) {
        DeleteItem(0);
    }
    return TRUE;
}

int CTabCtrl::GetItemCount() const
{
    return tabs(this)->count();
}

int CTabCtrl::GetCurSel() const
{
    return tabs(this)->currentIndex();
}

int CTabCtrl::SetCurSel(int nItem)
{
    const kw::ui::ProgrammaticChange change(m_bSetting);
    const int old = GetCurSel();
    if (nItem < 0 || nItem >= GetItemCount()) {
        return -1;
    }
    tabs(this)->setCurrentIndex(nItem);
    return old;
}

CString CTabCtrl::GetItemText(int nItem) const
{
    return CString(tabs(this)->tabText(nItem));
}

BOOL CTabCtrl::GetItemRect(int nItem, RECT* lpRect) const
{
    if (lpRect == nullptr || nItem < 0 || nItem >= GetItemCount()) {
        return FALSE;
    }
    // QRect's right() and bottom() lie inside the tab, while a RECT ends one past it: a tab 50
    // wide at 0 has right() 49 and gives 50.
    const QRect r = tabs(this)->tabRect(nItem);
    *lpRect = CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
    return TRUE;
}
