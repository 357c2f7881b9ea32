#include "CListBox.h"

#include "ControlNotify.h"

#include <QListWidget>
#include <framework/ui/windows/ItemDataRole.h>

IMPLEMENT_DYNAMIC(CListBox, CWnd)

namespace {

QListWidget* list(const CWnd* w)
{
    return qobject_cast<QListWidget*>(w->GetWidget());
}
} // namespace

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

QWidget* CListBox::CreateWidget(QWidget* pParent, const CREATESTRUCT& cs)
{
    auto* w = new QListWidget(pParent);
    m_bSorted = (cs.style & LBS_SORT) != 0;
    QObject::connect(w, &QListWidget::currentRowChanged, w, [this](int) {
        kw::ui::SendControlCommand(*this, LBN_SELCHANGE, m_bSetting);
    });
    QObject::connect(w, &QListWidget::itemDoubleClicked, w,
                     [this](QListWidgetItem*) { kw::ui::SendControlCommand(*this, LBN_DBLCLK); });
    return w;
}

int CListBox::GetCount() const
{
    return list(this)->count();
}

int CListBox::AddString(const char* lpszItem)
{
    QListWidget* w = list(this);
    const QString text = QString::fromUtf8(lpszItem != nullptr ? lpszItem : "");
    int index = w->count();
    if (m_bSorted) {
        index = 0;
        while (index < w->count() &&
               QString::compare(w->item(index)->text(), text, Qt::CaseInsensitive) <= 0) {
            ++index;
        }
    }
    return InsertString(index, lpszItem);
}

int CListBox::InsertString(int nIndex, const char* lpszItem)
{
    const kw::ui::ProgrammaticChange change(m_bSetting);
    QListWidget* w = list(this);
    if (nIndex < 0 || nIndex > w->count()) {
        nIndex = w->count();
    }
    w->insertItem(nIndex, QString::fromUtf8(lpszItem != nullptr ? lpszItem : ""));
    return nIndex;
}

int CListBox::DeleteString(UINT nIndex)
{
    const kw::ui::ProgrammaticChange change(m_bSetting);
    QListWidget* w = list(this);
    if (static_cast<int>(nIndex) >= w->count()) {
        return LB_ERR;
    }
    delete w->takeItem(static_cast<int>(nIndex));
    return w->count();
}

void CListBox::ResetContent()
{
    const kw::ui::ProgrammaticChange change(m_bSetting);
    list(this)->clear();
}

int CListBox::GetCurSel() const
{
    QListWidget* w = list(this);
    return w->currentItem() != nullptr && w->currentItem()->isSelected() ? w->currentRow() : LB_ERR;
}

int CListBox::SetCurSel(int nSelect)
{
    const kw::ui::ProgrammaticChange change(m_bSetting);
    QListWidget* w = list(this);
    if (nSelect < 0 || nSelect >= w->count()) {
        w->setCurrentRow(-1);
        w->clearSelection();
        return nSelect == -1 ? 0 : LB_ERR;
    }
    w->setCurrentRow(nSelect);
    return nSelect;
}

int CListBox::FindStringExact(int nIndexStart, const char* lpszFind) const
{
    QListWidget* w = list(this);
    const QString text = QString::fromUtf8(lpszFind != nullptr ? lpszFind : "");
    const int count = w->count();
    const int start = nIndexStart < 0 || nIndexStart >= count ? 0 : nIndexStart + 1;
    for (int n = 0; n < count; ++n) {
        const int i = (start + n) % count;
        if (QString::compare(w->item(i)->text(), text, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return LB_ERR;
}

int CListBox::SelectString(int nStartAfter, const char* lpszItem)
{
    QListWidget* w = list(this);
    const QString text = QString::fromUtf8(lpszItem != nullptr ? lpszItem : "");
    const int count = w->count();
    const int start = nStartAfter < 0 || nStartAfter >= count ? 0 : nStartAfter + 1;
    for (int n = 0; n < count; ++n) {
        const int i = (start + n) % count;
        if (w->item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
            return SetCurSel(i);
        }
    }
    return LB_ERR;
}

int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    QListWidget* w = list(this);
    if (nIndex < 0 || nIndex >= w->count()) {
        return LB_ERR;
    }
    w->item(nIndex)->setData(kw::ui::kItemDataRole, QVariant::fromValue<qulonglong>(dwItemData));
    return 0;
}

DWORD_PTR CListBox::GetItemData(int nIndex) const
{
    QListWidget* w = list(this);
    if (nIndex < 0 || nIndex >= w->count()) {
        return static_cast<DWORD_PTR>(LB_ERR);
    }
    return static_cast<DWORD_PTR>(w->item(nIndex)->data(kw::ui::kItemDataRole).toULongLong());
}

int CListBox::GetText(int nIndex, CString& rString) const
{
    QListWidget* w = list(this);
    if (nIndex < 0 || nIndex >= w->count()) {
        rString.Empty();
        return LB_ERR;
    }
    rString = CString(w->item(nIndex)->text());
    return rString.GetLength();
}
