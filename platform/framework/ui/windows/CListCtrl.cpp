#include "CListCtrl.h"

#include "CImageList.h"
#include "CustomDraw.h"

#include <QApplication>
#include <QHeaderView>
#include <QIcon>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <framework/ui/windows/ItemDataRole.h>

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace {
constexpr int kImageRole = Qt::UserRole + 2;
constexpr int kTextCallbackRole = Qt::UserRole + 3;

QTreeWidget* view(const CWnd* w)
{
    return qobject_cast<QTreeWidget*>(w->GetWidget());
}
} // namespace

namespace {
// The list's rows; painting goes through the list's custom draw.
class ListViewWidget : public QTreeWidget
{
public:
    ListViewWidget(CListCtrl& list, QWidget* parent) : QTreeWidget(parent), m_draw(list) {}
    kw::ui::CustomDraw& Draw() { return m_draw; }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        m_draw.PaintView(viewport(), [&] { QTreeWidget::paintEvent(e); });
    }

private:
    kw::ui::CustomDraw m_draw;
};
} // namespace

// Shows the texts and images the parent gives on LVN_GETDISPINFO, and each row as its custom draw asks.
class ListDispInfoDelegate : public QStyledItemDelegate
{
public:
    ListDispInfoDelegate(CListCtrl& list, QObject* parent) : QStyledItemDelegate(parent), m_list(list) {}

    // The parent is asked once per row, before its first column; the other columns look the same.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem shown(option);
        initStyleOption(&shown, index);
        auto* view = static_cast<ListViewWidget*>(m_list.GetWidget());
        kw::ui::CustomDraw& draw = view->Draw();
        if (index.column() == 0 || index.row() != m_row) {
            kw::ui::CustomDrawItem item;
            item.spec = static_cast<DWORD_PTR>(index.row());
            item.data = static_cast<LPARAM>(m_list.GetItemData(index.row()));
            item.rect = view->visualRect(index).united(
                view->visualRect(index.siblingAtColumn(view->columnCount() - 1)));
            m_row = index.row();
            m_look = draw.AskItem(painter, shown, item);
        }
        const QWidget* widget = option.widget;
        QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        draw.PaintItem(shown, m_look, [&](const QStyleOptionViewItem& drawn) {
            style->drawControl(QStyle::CE_ItemViewItem, &drawn, painter, widget);
        });
        if (index.column() == view->columnCount() - 1) {
            draw.AfterItem(painter, m_look);
        }
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const bool text = index.data(kTextCallbackRole).toBool();
        const bool image = index.column() == 0 && index.data(kImageRole).isValid() &&
                           index.data(kImageRole).toInt() == I_IMAGECALLBACK;
        if (!text && !image) {
            return;
        }
        CString shown;
        int picture = I_IMAGECALLBACK;
        m_list.AskDispInfo(index.row(), index.column(), (text ? LVIF_TEXT : 0) | (image ? LVIF_IMAGE : 0), &shown,
                           &picture);
        if (text) {
            option->text = shown.toQString();
        }
        if (image && m_list.m_pImages != nullptr && picture >= 0) {
            option->icon = m_list.m_pImages->Icon(picture);
            option->features |= QStyleOptionViewItem::HasDecoration;
        }
    }

private:
    CListCtrl& m_list;
    mutable int m_row = -1;
    mutable kw::ui::CustomDrawLook m_look;
};

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("SysListView32", nullptr, dwStyle, rect, pParentWnd, nID);
}

QWidget* CListCtrl::CreateWidget(QWidget* pParent, const CREATESTRUCT& cs)
{
    auto* w = new ListViewWidget(*this, pParent);
    w->setRootIsDecorated(false);
    w->setUniformRowHeights(true);
    w->setColumnCount(0);
    w->setHeaderHidden((cs.style & LVS_REPORT) == 0);
    w->setSelectionMode((cs.style & LVS_SINGLESEL) != 0 ? QAbstractItemView::SingleSelection
                                                        : QAbstractItemView::ExtendedSelection);
    w->setSelectionBehavior(QAbstractItemView::SelectRows);
    w->setItemDelegate(new ListDispInfoDelegate(*this, w));
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(w, &QTreeWidget::itemSelectionChanged, w, [this] { OnSelectionChanged(); });
    QObject::connect(w, &QTreeWidget::itemClicked, w, [this, w](QTreeWidgetItem* item, int column) {
        NMITEMACTIVATE nm{};
        nm.iItem = w->indexOfTopLevelItem(item);
        nm.iSubItem = column;
        kw::ui::SendControlNotify(*this, nm.hdr, NM_CLICK);
    });
    QObject::connect(w, &QWidget::customContextMenuRequested, w, [this, w](const QPoint& at) {
        NMITEMACTIVATE nm{};
        const QModelIndex index = w->indexAt(at);
        nm.iItem = index.isValid() ? index.row() : -1;
        nm.iSubItem = index.isValid() ? index.column() : 0;
        const QPoint screen = w->viewport()->mapToGlobal(at);
        kw::ui::SendRightClick(*this, nm.hdr, CPoint(screen.x(), screen.y()));
    });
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
        kw::ui::SendControlNotify(*this, nm.hdr, LVN_ITEMCHANGED, m_bSetting);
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

int CListCtrl::InsertItem(int nItem, const char* lpszItem)
{
    const kw::ui::ProgrammaticChange change(m_bSetting);
    QTreeWidget* w = view(this);
    nItem = std::clamp(nItem, 0, w->topLevelItemCount());
    auto* item = new QTreeWidgetItem;
    item->setData(0, kw::ui::kItemDataRole, QVariant::fromValue<qulonglong>(0));
    w->insertTopLevelItem(nItem, item);
    SetItemText(nItem, 0, lpszItem);
    m_lastSelection = SelectionSnapshot();
    return nItem;
}

int CListCtrl::InsertItem(int nItem, const char* lpszItem, int nImage)
{
    nItem = InsertItem(nItem, lpszItem);
    SetItemImage(nItem, nImage);
    return nItem;
}

void CListCtrl::AskDispInfo(int nItem, int nSubItem, UINT mask, CString* text, int* image)
{
    char buffer[260] = {};
    NMLVDISPINFO info{};
    info.item.mask = mask;
    info.item.iItem = nItem;
    info.item.iSubItem = nSubItem;
    info.item.pszText = buffer;
    info.item.cchTextMax = static_cast<int>(sizeof buffer);
    info.item.iImage = I_IMAGECALLBACK;
    info.item.lParam = static_cast<LPARAM>(GetItemData(nItem));
    kw::ui::SendControlNotify(*this, info.hdr, LVN_GETDISPINFO);
    if (text != nullptr) {
        *text = info.item.pszText != nullptr && info.item.pszText != LPSTR_TEXTCALLBACK ? CString(info.item.pszText)
                                                                                       : CString();
    }
    if (image != nullptr) {
        *image = info.item.iImage;
    }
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
    QTreeWidgetItem* item = w->topLevelItem(nItem);
    const bool callback = lpszText == LPSTR_TEXTCALLBACK;
    item->setData(nSubItem, kTextCallbackRole, callback);
    item->setText(nSubItem, callback || lpszText == nullptr ? QString() : QString::fromUtf8(lpszText));
    return TRUE;
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    QTreeWidget* w = view(this);
    if (nItem < 0 || nItem >= w->topLevelItemCount()) {
        return CString();
    }
    if (w->topLevelItem(nItem)->data(nSubItem, kTextCallbackRole).toBool()) {
        CString text;
        const_cast<CListCtrl*>(this)->AskDispInfo(nItem, nSubItem, LVIF_TEXT, &text, nullptr);
        return text;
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
    item->setIcon(0, m_pImages != nullptr && nImage >= 0 ? m_pImages->Icon(nImage) : QIcon());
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
        if (const QVariant image = w->topLevelItem(i)->data(0, kImageRole); image.isValid()) {
            SetItemImage(i, image.toInt());
        }
    }
    return old;
}

DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle)
{
    view(this)->setAllColumnsShowFocus((dwNewStyle & LVS_EX_FULLROWSELECT) != 0);
    return std::exchange(m_dwListExStyle, dwNewStyle);
}
