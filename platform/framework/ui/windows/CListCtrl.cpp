#include "CListCtrl.h"

#include "CImageList.h"

#include <QHeaderView>
#include <QIcon>
#include <QTreeWidget>
#include <framework/ui/windows/ItemDataRole.h>

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace {
constexpr int kImageRole = Qt::UserRole + 2;

QTreeWidget* view(const CWnd* w)
{
    return qobject_cast<QTreeWidget*>(w->GetWidget());
}
} // namespace

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("SysListView32", nullptr, dwStyle, rect, pParentWnd, nID);
}

QWidget* CListCtrl::CreateWidget(QWidget* pParent, const CREATESTRUCT& cs)
{
    auto* w = new QTreeWidget(pParent);
    w->setRootIsDecorated(false);
    w->setUniformRowHeights(true);
    w->setColumnCount(0);
    w->setHeaderHidden((cs.style & LVS_REPORT) == 0);
    w->setSelectionMode((cs.style & LVS_SINGLESEL) != 0 ? QAbstractItemView::SingleSelection
                                                        : QAbstractItemView::ExtendedSelection);
    w->setSelectionBehavior(QAbstractItemView::SelectRows);
    QObject::connect(w, &QTreeWidget::itemSelectionChanged, w, [this] { OnSelectionChanged(); });
    QObject::connect(w, &QTreeWidget::itemDoubleClicked, w, [this, w](QTreeWidgetItem* item, int column) {
        NMITEMACTIVATE nm{};
        nm.iItem = w->indexOfTopLevelItem(item);
        nm.iSubItem = column;
        kw::ui::SendControlNotify(*this, nm.hdr, NM_DBLCLK);
    });
    return w;
}

std::vector<bool> CListCtrl::SelectionSnapshot() const
{
    QTreeWidget* w = view(this);
    std::vector<bool> selected(static_cast<size_t>(w->topLevelItemCount()));
    for (int i = 0; i < w->topLevelItemCount(); ++i) {
        selected[static_cast<size_t>(i)] = w->topLevelItem(i)->isSelected();
    }
    return selected;
}

void CListCtrl::OnSelectionChanged()
{
    std::vector<bool> now = SelectionSnapshot();
    std::vector<bool> before = std::exchange(m_lastSelection, now);
    if (m_bSetting) {
        return;
    }
    before.resize(now.size(), false);
    const Guard self(this);
    for (size_t i = 0; i < now.size() && self; ++i) {
        if (now[i] == before[i]) {
            continue;
        }
        NMLISTVIEW nm{};
        nm.iItem = static_cast<int>(i);
        nm.uChanged = LVIF_STATE;
        nm.uOldState = before[i] ? LVIS_SELECTED : 0;
        nm.uNewState = now[i] ? LVIS_SELECTED : 0;
        nm.lParam = static_cast<LPARAM>(GetItemData(nm.iItem));
        kw::ui::SendControlNotify(*this, nm.hdr, LVN_ITEMCHANGED);
    }
}

int CListCtrl::InsertColumn(int nCol, const char* lpszColumnHeading, int nFormat, int nWidth, int)
{
    QTreeWidget* w = view(this);
    const int count = w->columnCount();
    nCol = std::clamp(nCol, 0, count);
    QStringList labels;
    for (int i = 0; i < count; ++i) {
        labels << w->headerItem()->text(i);
    }
    labels.insert(nCol, QString::fromUtf8(lpszColumnHeading != nullptr ? lpszColumnHeading : ""));
    w->setColumnCount(count + 1);
    // Existing rows keep their sub-item texts under their own columns.
    for (int r = 0; r < w->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = w->topLevelItem(r);
        for (int c = count; c > nCol; --c) {
            item->setText(c, item->text(c - 1));
        }
        item->setText(nCol, QString());
    }
    w->setHeaderLabels(labels);
    const Qt::Alignment align = nFormat == LVCFMT_RIGHT    ? Qt::AlignRight
                                : nFormat == LVCFMT_CENTER ? Qt::AlignHCenter
                                                           : Qt::AlignLeft;
    w->headerItem()->setTextAlignment(nCol, align | Qt::AlignVCenter);
    if (nWidth >= 0) {
        w->setColumnWidth(nCol, nWidth);
    }
    return nCol;
}

BOOL CListCtrl::DeleteColumn(int nCol)
{
    QTreeWidget* w = view(this);
    const int count = w->columnCount();
    if (nCol < 0 || nCol >= count) {
        return FALSE;
    }
    QStringList labels;
    for (int i = 0; i < count; ++i) {
        if (i != nCol) {
            labels << w->headerItem()->text(i);
        }
    }
    for (int r = 0; r < w->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = w->topLevelItem(r);
        for (int c = nCol; c + 1 < count; ++c) {
            item->setText(c, item->text(c + 1));
        }
    }
    w->setColumnCount(count - 1);
    w->setHeaderLabels(labels);
    return TRUE;
}

int CListCtrl::GetColumnCount() const
{
    return view(this)->columnCount();
}

BOOL CListCtrl::SetColumnWidth(int nCol, int cx)
{
    if (nCol < 0 || nCol >= GetColumnCount()) {
        return FALSE;
    }
    view(this)->setColumnWidth(nCol, cx);
    return TRUE;
}

int CListCtrl::GetColumnWidth(int nCol) const
{
    return view(this)->columnWidth(nCol);
}

int CListCtrl::InsertItem(int nItem, const char* lpszItem, int nImage)
{
    const kw::ui::ProgrammaticChange change(m_bSetting);
    QTreeWidget* w = view(this);
    nItem = std::clamp(nItem, 0, w->topLevelItemCount());
    auto* item = new QTreeWidgetItem;
    item->setText(0, QString::fromUtf8(lpszItem != nullptr ? lpszItem : ""));
    item->setData(0, kw::ui::kItemDataRole, QVariant::fromValue<qulonglong>(0));
    w->insertTopLevelItem(nItem, item);
    SetItemImage(nItem, nImage);
    m_lastSelection = SelectionSnapshot();
    return nItem;
}

BOOL CListCtrl::DeleteItem(int nItem)
{
    const kw::ui::ProgrammaticChange change(m_bSetting);
    QTreeWidget* w = view(this);
    if (nItem < 0 || nItem >= w->topLevelItemCount()) {
        return FALSE;
    }
    delete w->takeTopLevelItem(nItem);
    m_lastSelection = SelectionSnapshot();
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems()
{
    const kw::ui::ProgrammaticChange change(m_bSetting);
    view(this)->clear();
    m_lastSelection.clear();
    return TRUE;
}

int CListCtrl::GetItemCount() const
{
    return view(this)->topLevelItemCount();
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, const char* lpszText)
{
    QTreeWidget* w = view(this);
    if (nItem < 0 || nItem >= w->topLevelItemCount() || nSubItem < 0 ||
        nSubItem >= std::max(w->columnCount(), 1)) {
        return FALSE;
    }
    w->topLevelItem(nItem)->setText(nSubItem, QString::fromUtf8(lpszText != nullptr ? lpszText : ""));
    return TRUE;
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    QTreeWidget* w = view(this);
    if (nItem < 0 || nItem >= w->topLevelItemCount()) {
        return CString();
    }
    return CString(w->topLevelItem(nItem)->text(nSubItem));
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    QTreeWidget* w = view(this);
    if (nItem < 0 || nItem >= w->topLevelItemCount()) {
        return FALSE;
    }
    w->topLevelItem(nItem)->setData(0, kw::ui::kItemDataRole, QVariant::fromValue<qulonglong>(dwData));
    return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    QTreeWidget* w = view(this);
    if (nItem < 0 || nItem >= w->topLevelItemCount()) {
        return 0;
    }
    return static_cast<DWORD_PTR>(w->topLevelItem(nItem)->data(0, kw::ui::kItemDataRole).toULongLong());
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    const kw::ui::ProgrammaticChange change(m_bSetting);
    QTreeWidget* w = view(this);
    auto apply = [&](QTreeWidgetItem* item) {
        if ((nMask & LVIS_SELECTED) != 0) {
            // A single-selection list holds one selected row, whoever selects it.
            if ((nState & LVIS_SELECTED) != 0 && w->selectionMode() == QAbstractItemView::SingleSelection) {
                w->clearSelection();
            }
            item->setSelected((nState & LVIS_SELECTED) != 0);
        }
        if ((nMask & LVIS_FOCUSED) != 0 && (nState & LVIS_FOCUSED) != 0) {
            w->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
        }
    };
    if (nItem == -1) {
        for (int i = 0; i < w->topLevelItemCount(); ++i) {
            apply(w->topLevelItem(i));
        }
    } else if (nItem >= 0 && nItem < w->topLevelItemCount()) {
        apply(w->topLevelItem(nItem));
    } else {
        return FALSE;
    }
    m_lastSelection = SelectionSnapshot();
    return TRUE;
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const
{
    QTreeWidget* w = view(this);
    if (nItem < 0 || nItem >= w->topLevelItemCount()) {
        return 0;
    }
    QTreeWidgetItem* item = w->topLevelItem(nItem);
    UINT state = 0;
    if (item->isSelected()) {
        state |= LVIS_SELECTED;
    }
    if (w->currentItem() == item) {
        state |= LVIS_FOCUSED;
    }
    return state & nMask;
}

int CListCtrl::GetNextItem(int nItem, int nFlags) const
{
    QTreeWidget* w = view(this);
    for (int i = std::max(nItem + 1, 0); i < w->topLevelItemCount(); ++i) {
        if ((nFlags & LVNI_SELECTED) == 0 || w->topLevelItem(i)->isSelected()) {
            return i;
        }
    }
    return -1;
}

UINT CListCtrl::GetSelectedCount() const
{
    return static_cast<UINT>(view(this)->selectedItems().size());
}

BOOL CListCtrl::SetItemImage(int nItem, int nImage)
{
    QTreeWidget* w = view(this);
    if (nItem < 0 || nItem >= w->topLevelItemCount()) {
        return FALSE;
    }
    QTreeWidgetItem* item = w->topLevelItem(nItem);
    item->setData(0, kImageRole, nImage);
    item->setIcon(0, m_pImages != nullptr ? m_pImages->Icon(nImage) : QIcon());
    return TRUE;
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL)
{
    QTreeWidget* w = view(this);
    if (nItem < 0 || nItem >= w->topLevelItemCount()) {
        return FALSE;
    }
    w->scrollToItem(w->topLevelItem(nItem));
    return TRUE;
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int)
{
    CImageList* old = std::exchange(m_pImages, pImageList);
    QTreeWidget* w = view(this);
    if (pImageList != nullptr) {
        w->setIconSize(QSize(pImageList->Width(), pImageList->Height()));
    }
    for (int i = 0; i < w->topLevelItemCount(); ++i) {
        SetItemImage(i, w->topLevelItem(i)->data(0, kImageRole).toInt());
    }
    return old;
}

DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle)
{
    view(this)->setAllColumnsShowFocus((dwNewStyle & LVS_EX_FULLROWSELECT) != 0);
    return std::exchange(m_dwListExStyle, dwNewStyle);
}
