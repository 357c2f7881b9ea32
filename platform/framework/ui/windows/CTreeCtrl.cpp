/*
 * Implements a Win32-style tree control on a Qt tree widget, with item handles standing for Qt
 * items. User input reaches the parent as notifications: AllowsCurrentChange asks before the
 * selection moves and OnCurrentChanged tells afterwards. Both keep quiet while m_bSetting is on,
 * which the methods that insert, delete, sort or select hold through a ProgrammaticChange.
 * SelectItem sends its own pair of notifications around the silent change. Item data and image
 * index live in data roles of the Qt item, so they go when the item goes.
 */
#include "CTreeCtrl.h"

#include "CEdit.h"
#include "CImageList.h"
#include "TreeWidget.h"

#include <QFont>
#include <algorithm>
#include <QIcon>
#include <QTreeWidget>
#include <framework/ui/windows/ItemDataRole.h>

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

namespace {
// Holds an item's image index, so that SetImageList can look its icon up again in a new list.
constexpr int kImageRole = Qt::UserRole + 2;

// The cast relies on CreateWidget, which makes a TreeWidget for this control.
QTreeWidget* tree(const CWnd* w)
{
    return static_cast<QTreeWidget*>(w->GetWidget());
}

QTreeWidgetItem* item(HTREEITEM h)
{
    return kw::ui::treeItem(h);
}

HTREEITEM handle(QTreeWidgetItem* i)
{
    return kw::ui::treeHandle(i);
}
} // namespace

CTreeCtrl::CTreeCtrl() = default;
CTreeCtrl::~CTreeCtrl() = default;

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("SysTreeView32", nullptr, dwStyle, rect, pParentWnd, nID);
}

QWidget* CTreeCtrl::CreateWidget(QWidget* pParent, const CREATESTRUCT& cs)
{
    auto* w = new kw::ui::TreeWidget(*this, pParent);
    w->setHeaderHidden(true);
    w->setColumnCount(1);
    // Without TVS_LINESATROOT the top-level items get no expansion marks.
    w->setRootIsDecorated((cs.style & TVS_LINESATROOT) != 0);
    w->setSelectionMode(QAbstractItemView::SingleSelection);
    // Replaces the selection model Qt made; it has to work on the widget's own model, or Qt
    // refuses it.
    w->setSelectionModel(new kw::ui::TreeSelectionModel(*w, w->model()));
    w->setItemDelegate(new kw::ui::TreeItemDelegate(*w));
    // With this policy Qt emits customContextMenuRequested, connected below, instead of handling
    // the menu itself.
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    // The widget is the connection's context object, so the connection ends with it.
    QObject::connect(w, &QTreeWidget::itemClicked, w, [this](QTreeWidgetItem*, int) {
        NMHDR hdr{};
        kw::ui::SendControlNotify(*this, hdr, NM_CLICK);
    });
    // A double click reports NM_DBLCLK; the item's expansion toggles unless the parent answered non-zero.
    w->setExpandsOnDoubleClick(false);
    QObject::connect(w, &QTreeWidget::itemDoubleClicked, w, [this](QTreeWidgetItem* node, int) {
        NMHDR hdr{};
        if (kw::ui::SendControlNotify(*this, hdr, NM_DBLCLK) == 0 && node != nullptr) {
            node->setExpanded(!node->isExpanded());
        }
    });
    QObject::connect(w, &QWidget::customContextMenuRequested, w, [this, w](const QPoint& at) {
        // A scroll area reports this position relative to its viewport, not its outer frame, so
        // the viewport does the mapping.
        const QPoint screen = w->viewport()->mapToGlobal(at);
        OnContextMenuAsked(CPoint(screen.x(), screen.y()));
    });
    return w;
}

kw::ui::TreeWidget* CTreeCtrl::Widget() const
{
    return static_cast<kw::ui::TreeWidget*>(GetWidget());
}

// Fills the record shared by the asking and the telling notification. Either item may be null, as
// when nothing was selected before; its lParam is then 0. The lParam values are those given to
// SetItemData, so a parent can recognise its items without asking back.
NMTREEVIEW CTreeCtrl::Change(QTreeWidgetItem* now, QTreeWidgetItem* before, UINT action) const
{
    NMTREEVIEW nm{};
    nm.action = action;
    nm.itemOld.mask = nm.itemNew.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
    nm.itemOld.hItem = handle(before);
    nm.itemOld.lParam = before != nullptr ? static_cast<LPARAM>(GetItemData(handle(before))) : 0;
    nm.itemNew.hItem = handle(now);
    nm.itemNew.lParam = now != nullptr ? static_cast<LPARAM>(GetItemData(handle(now))) : 0;
    nm.itemNew.state = TVIS_SELECTED;
    return nm;
}

bool CTreeCtrl::AllowsCurrentChange(QTreeWidgetItem* now, QTreeWidgetItem* before, UINT action)
{
    // The program's own changes asked already (SelectItem) or report nothing (inserting, deleting);
    // outside input, Qt only follows the items it shows.
    if (m_hWnd == nullptr || m_bSetting || now == before || action == TVC_UNKNOWN) {
        return true;
    }
    NMTREEVIEW nm = Change(now, before, action);
    // Zero from the parent means yes; any other answer blocks the move.
    return kw::ui::SendControlNotify(*this, nm.hdr, TVN_SELCHANGING) == 0;
}

void CTreeCtrl::OnCurrentChanged(QTreeWidgetItem* now, QTreeWidgetItem* before, UINT action)
{
    // Selecting by code reports itself (SelectItem); inserting and removing items does not.
    if (m_hWnd == nullptr || m_bSetting) {
        return;
    }
    NMTREEVIEW nm = Change(now, before, action);
    kw::ui::SendControlNotify(*this, nm.hdr, TVN_SELCHANGED);
}

HTREEITEM CTreeCtrl::InsertItem(const char* lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    // The index -1 stands for no image given.
    return InsertItem(lpszItem, -1, -1, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(const char* lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter)
{
    // Qt may make a new item current by itself; while this object lives, such a change is not
    // reported.
    const kw::ui::ProgrammaticChange change(m_bSetting);
    QTreeWidget* w = tree(this);
    QTreeWidgetItem* parent = item(hParent);
    const QString text = QString::fromUtf8(lpszItem != nullptr ? lpszItem : "");
    // Built without a parent so that it enters the tree once, at the index worked out below.
    auto* node = new QTreeWidgetItem;
    node->setText(0, text);
    node->setData(0, kw::ui::kItemDataRole, QVariant::fromValue<qulonglong>(0));
    const int count = parent != nullptr ? parent->childCount() : w->topLevelItemCount();
    // Top-level items have no parent item, so both cases are reached through one function.
    auto childAt = [&](int i) { return parent != nullptr ? parent->child(i) : w->topLevelItem(i); };
    // Appending is the default; it also holds when hInsertAfter names an item that is not among
    // these siblings.
    int index = count;
    if (hInsertAfter == TVI_FIRST) {
        index = 0;
    } else if (hInsertAfter == TVI_SORT) {
        index = 0;
        // Stops at the first sibling that sorts after the text, which assumes the siblings are in
        // order already. Equal texts are passed over: "beta" put among "Alpha", "Beta" and "gamma"
        // gets index 2, after "Beta".
        while (index < count && QString::compare(childAt(index)->text(0), text, Qt::CaseInsensitive) <= 0) {
            ++index;
        }
    } else if (QTreeWidgetItem* after = item(hInsertAfter)) {
        for (int i = 0; i < count; ++i) {
            if (childAt(i) == after) {
                // The new item takes the place right behind the named one: after the sibling at 0
                // it gets index 1.
                index = i + 1;
                break;
            }
        }
    }
    if (parent != nullptr) {
        parent->insertChild(index, node);
    } else {
        w->insertTopLevelItem(index, node);
    }
    SetItemImage(handle(node), nImage, nSelectedImage);
    return handle(node);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem)
{
    if (hItem == TVI_ROOT) {
        return DeleteAllItems();
    }
    QTreeWidgetItem* node = item(hItem);
    if (node == nullptr) {
        return FALSE;
    }
    // Walks up from the item being edited. If the deleted item is that item or one of its
    // ancestors, the edit is cancelled first, because m_editItem would otherwise point to a
    // destroyed item.
    for (QTreeWidgetItem* edited = item(m_editItem); edited != nullptr; edited = edited->parent()) {
        if (edited == node) {
            EndLabelEdit(true);
            break;
        }
    }
    const kw::ui::ProgrammaticChange change(m_bSetting);
    // Qt's destructor takes the item out of the tree and destroys its children with it.
    delete node;
    return TRUE;
}

BOOL CTreeCtrl::DeleteAllItems()
{
    // The edit is cancelled while its item still exists; clear destroys every item.
    EndLabelEdit(true);
    const kw::ui::ProgrammaticChange change(m_bSetting);
    tree(this)->clear();
    return TRUE;
}

UINT CTreeCtrl::GetCount() const
{
    UINT count = 0;
    // The iterator visits items at every depth, also those under collapsed parents.
    for (QTreeWidgetItemIterator it(tree(this)); *it != nullptr; ++it) {
        ++count;
    }
    return count;
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    QTreeWidgetItem* node = item(hItem);
    return node != nullptr ? CString(node->text(0)) : CString();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, const char* lpszItem)
{
    QTreeWidgetItem* node = item(hItem);
    if (node == nullptr) {
        return FALSE;
    }
    // A null text is stored as an empty one.
    node->setText(0, QString::fromUtf8(lpszItem != nullptr ? lpszItem : ""));
    return TRUE;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    QTreeWidgetItem* node = item(hItem);
    if (node == nullptr) {
        return FALSE;
    }
    node->setData(0, kw::ui::kItemDataRole, QVariant::fromValue<qulonglong>(dwData));
    return TRUE;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    QTreeWidgetItem* node = item(hItem);
    // Zero means either no item or data never set, since InsertItem starts each item with 0.
    return node != nullptr ? static_cast<DWORD_PTR>(node->data(0, kw::ui::kItemDataRole).toULongLong()) : 0;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int)
{
    QTreeWidgetItem* node = item(hItem);
    if (node == nullptr) {
        return FALSE;
    }
    // The index is kept even while there is no image list; a list set later then supplies the
    // icon.
    node->setData(0, kImageRole, nImage);
    node->setIcon(0, m_pImages != nullptr ? m_pImages->Icon(nImage) : QIcon());
    return TRUE;
}

// Only the bits in nStateMask are looked at, and nState gives their new values. With nState 0x10
// and mask 0x30 the item turns bold and is collapsed; with mask 0x10 its expansion stays as it is.
BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    QTreeWidgetItem* node = item(hItem);
    if (node == nullptr) {
        return FALSE;
    }
    if ((nStateMask & TVIS_BOLD) != 0) {
        QFont font = node->font(0);
        font.setBold((nState & TVIS_BOLD) != 0);
        node->setFont(0, font);
    }
    if ((nStateMask & TVIS_EXPANDED) != 0) {
        node->setExpanded((nState & TVIS_EXPANDED) != 0);
    }
    if ((nStateMask & TVIS_SELECTED) != 0 && (nState & TVIS_SELECTED) != 0) {
        // Goes through SelectItem, so the parent is asked and told here too.
        SelectItem(hItem);
    }
    return TRUE;
}

// Reads the state from the Qt item rather than from a stored copy, so changes by the user show up
// as well. A bold, expanded item has 0x30; a mask of 0x20 leaves 0x20.
UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const
{
    QTreeWidgetItem* node = item(hItem);
    if (node == nullptr) {
        return 0;
    }
    UINT state = 0;
    if (node->font(0).bold()) {
        state |= TVIS_BOLD;
    }
    if (node->isExpanded()) {
        state |= TVIS_EXPANDED;
    }
    if (tree(this)->currentItem() == node) {
        state |= TVIS_SELECTED;
    }
    return state & nStateMask;
}

HTREEITEM CTreeCtrl::GetSelectedItem() const
{
    return handle(tree(this)->currentItem());
}

// Selects an item, or nothing for a null item, in three steps: ask the parent, change silently,
// tell the parent. Choosing the item that is already current sends no notification and returns
// TRUE.
BOOL CTreeCtrl::SelectItem(HTREEITEM hItem)
{
    QTreeWidgetItem* node = item(hItem);
    QTreeWidgetItem* before = tree(this)->currentItem();
    // The parent's handler may destroy this control during the question; the guard shows that
    // before a member is touched again.
    const Guard self(this);
    if (node != before) {
        NMTREEVIEW asked = Change(node, before, TVC_UNKNOWN);
        if (kw::ui::SendControlNotify(*this, asked.hdr, TVN_SELCHANGING, true) != 0 || !self) {
            return FALSE;
        }
    }
    {
        // The block ends before TVN_SELCHANGED goes out, so m_bSetting does not silence changes
        // while the parent handles that message.
        const kw::ui::ProgrammaticChange change(m_bSetting);
        tree(this)->setCurrentItem(node);
        if (node == nullptr) {
            // Having no current item and having no selected item are separate things in Qt, so the
            // selection is cleared as well.
            tree(this)->clearSelection();
        }
    }
    if (node != before) {
        NMTREEVIEW told = Change(node, before, TVC_UNKNOWN);
        kw::ui::SendControlNotify(*this, told.hdr, TVN_SELCHANGED, true);
    }
    return TRUE;
}

BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode)
{
    QTreeWidgetItem* node = item(hItem);
    if (node == nullptr) {
        return FALSE;
    }
    // Only the low two bits choose the action; higher flags are dropped. For example 0x8002 gives
    // 0x2 and expands, while 0 matches no case and returns FALSE.
    switch (nCode & 0x3) {
    case TVE_EXPAND:
        node->setExpanded(true);
        break;
    case TVE_COLLAPSE:
        node->setExpanded(false);
        break;
    case TVE_TOGGLE:
        node->setExpanded(!node->isExpanded());
        break;
    default:
        return FALSE;
    }
    return TRUE;
}

BOOL CTreeCtrl::SortChildren(HTREEITEM hItem)
{
    QTreeWidget* widget = tree(this);
    // Qt keeps the top-level items as children of an invisible root, so they are sorted by the
    // same code as other children.
    QTreeWidgetItem* node = hItem == nullptr || hItem == TVI_ROOT ? widget->invisibleRootItem() : item(hItem);
    if (node == nullptr) {
        return FALSE;
    }
    // Remembered because taking the children out can move the current item elsewhere.
    QTreeWidgetItem* current = widget->currentItem();
    const kw::ui::ProgrammaticChange change(m_bSetting);
    QList<QTreeWidgetItem*> children = node->takeChildren();
    // Stable, so items whose texts differ only in case keep their order: "b", "A", "a" becomes
    // "A", "a", "b".
    std::stable_sort(children.begin(), children.end(), [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return a->text(0).compare(b->text(0), Qt::CaseInsensitive) < 0;
    });
    node->addChildren(children);
    if (current != nullptr) {
        // Still under the ProgrammaticChange above, so the parent hears nothing of the detour.
        widget->setCurrentItem(current);
    }
    return TRUE;
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem)
{
    QTreeWidgetItem* node = item(hItem);
    if (node == nullptr) {
        return FALSE;
    }
    // Opens each ancestor up to the top level, so that the item has a visible row to scroll to.
    for (QTreeWidgetItem* p = node->parent(); p != nullptr; p = p->parent()) {
        p->setExpanded(true);
    }
    tree(this)->scrollToItem(node);
    return TRUE;
}

HTREEITEM CTreeCtrl::GetRootItem() const
{
    return handle(tree(this)->topLevelItem(0));
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const
{
    QTreeWidgetItem* node = item(hItem);
    // Qt gives a top-level item no parent, so it has none here either.
    return node != nullptr ? handle(node->parent()) : nullptr;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const
{
    // Null and TVI_ROOT both mean the top level. A walk over the whole tree can start here and go
    // on with GetNextSiblingItem and GetChildItem.
    if (hItem == TVI_ROOT || hItem == nullptr) {
        return GetRootItem();
    }
    QTreeWidgetItem* node = item(hItem);
    return node != nullptr && node->childCount() > 0 ? handle(node->child(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const
{
    QTreeWidgetItem* node = item(hItem);
    if (node == nullptr) {
        return nullptr;
    }
    QTreeWidgetItem* parent = node->parent();
    QTreeWidget* w = tree(this);
    // A top-level item has no parent to ask, so the widget gives its index and count.
    const int index = parent != nullptr ? parent->indexOfChild(node) : w->indexOfTopLevelItem(node);
    const int count = parent != nullptr ? parent->childCount() : w->topLevelItemCount();
    // Of three siblings the last has index 2, and 2 + 1 reaches the count, so nothing follows it.
    if (index + 1 >= count) {
        return nullptr;
    }
    return handle(parent != nullptr ? parent->child(index + 1) : w->topLevelItem(index + 1));
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM hItem) const
{
    QTreeWidgetItem* node = item(hItem);
    if (node == nullptr) {
        return nullptr;
    }
    QTreeWidgetItem* parent = node->parent();
    QTreeWidget* w = tree(this);
    const int index = parent != nullptr ? parent->indexOfChild(node) : w->indexOfTopLevelItem(node);
    // Index 0 is the first sibling, with nothing before it.
    if (index <= 0) {
        return nullptr;
    }
    return handle(parent != nullptr ? parent->child(index - 1) : w->topLevelItem(index - 1));
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const
{
    QTreeWidgetItem* node = item(hItem);
    return node != nullptr && node->childCount() > 0;
}

CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int)
{
    // The control keeps just the pointer, so the list has to live as long as it is set here. The
    // former list goes back to the caller and is not deleted.
    CImageList* old = std::exchange(m_pImages, pImageList);
    if (pImageList != nullptr) {
        // Without a list the icon size stays as it was; the loop below then clears the icons.
        tree(this)->setIconSize(QSize(pImageList->Width(), pImageList->Height()));
    }
    // Icons are stored per item, so each one is fetched anew by the index that SetItemImage
    // recorded.
    for (QTreeWidgetItemIterator it(tree(this)); *it != nullptr; ++it) {
        (*it)->setIcon(0,
                       m_pImages != nullptr ? m_pImages->Icon((*it)->data(0, kImageRole).toInt()) : QIcon());
    }
    return old;
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt) const
{
    QTreeWidget* w = tree(this);
    // There is no widget before the window is created.
    if (w == nullptr)
        return nullptr;
    // itemAt expects viewport coordinates. If the viewport starts at (1, 1) within the widget, the
    // point (10, 20) is looked up at (9, 19).
    return handle(w->itemAt(w->viewport()->mapFrom(w, QPoint(pt.x, pt.y))));
}
