// A tree item's label edited in place: an edit field over the item that Return or the focus leaving
// ends and Escape cancels; the parent refuses the edit before it starts and decides after it whether the
// item takes the new text.
#include "CEdit.h"
#include "CTreeCtrl.h"
#include "TreeWidget.h"

#include <QTreeWidgetItemIterator>
#include <string>

namespace kw::ui {

class TreeLabelEdit : public CEdit
{
public:
    explicit TreeLabelEdit(CTreeCtrl& tree) : m_tree(&tree) {}

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        auto* tree = static_cast<CTreeCtrl*>(m_tree.get());
        if (message == WM_GETDLGCODE) {
            return DLGC_WANTALLKEYS; // Return and Escape end the edit, not the dialog
        }
        if (message == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
            if (tree != nullptr) {
                tree->EndLabelEdit(wParam == VK_ESCAPE); // this field is gone afterwards
            }
            return 0;
        }
        const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
        if (message == WM_KILLFOCUS && tree != nullptr) {
            tree->EndLabelEdit(false);
        }
        return result;
    }

private:
    CWnd::Guard m_tree;
};

} // namespace kw::ui

namespace {

bool holds(QTreeWidget* tree, QTreeWidgetItem* node)
{
    if (tree == nullptr || node == nullptr) {
        return false;
    }
    for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
        if (*it == node) {
            return true;
        }
    }
    return false;
}

// The edit field over the item's label, out to the visible width of the tree.
CRect labelRect(QTreeWidget* tree, QTreeWidgetItem* node)
{
    const QRect item = tree->visualItemRect(node);
    const QPoint topLeft = tree->viewport()->mapTo(tree, item.topLeft());
    const int right = tree->viewport()->mapTo(tree, QPoint(tree->viewport()->width(), 0)).x();
    const int height = std::max(item.height(), tree->fontMetrics().height() + 6);
    return CRect(topLeft.x(), topLeft.y(), std::max(right, topLeft.x() + 40), topLeft.y() + height);
}

} // namespace

CEdit* CTreeCtrl::EditLabel(HTREEITEM hItem)
{
    QTreeWidgetItem* node = kw::ui::treeItem(hItem);
    if (node == nullptr || (GetStyle() & TVS_EDITLABELS) == 0) {
        return nullptr;
    }
    EndLabelEdit(false);
    const Guard self(this);
    if (!SelectItem(hItem) || !self || !holds(Widget(), node)) {
        return nullptr;
    }
    EnsureVisible(hItem);
    auto edit = std::make_unique<kw::ui::TreeLabelEdit>(*this);
    const CString label = GetItemText(hItem);
    if (!edit->Create(WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, labelRect(Widget(), node), this, 1)) {
        return nullptr;
    }
    edit->SetWindowText(label);
    m_edit = std::move(edit);
    m_editItem = hItem;
    // The field exists while the parent decides, so that it can limit or subclass it.
    std::string text(label.GetString());
    NMTVDISPINFO nm{};
    nm.item.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE | TVIF_TEXT;
    nm.item.hItem = hItem;
    nm.item.state = GetItemState(hItem, TVIS_SELECTED | TVIS_EXPANDED | TVIS_BOLD);
    nm.item.lParam = static_cast<LPARAM>(GetItemData(hItem));
    nm.item.pszText = text.data();
    nm.item.cchTextMax = static_cast<int>(text.size()) + 1;
    const LRESULT refused = kw::ui::SendControlNotify(*this, nm.hdr, TVN_BEGINLABELEDIT, true);
    if (!self) {
        return nullptr;
    }
    if (refused != 0) {
        m_edit.reset();
        m_editItem = nullptr;
        return nullptr;
    }
    if (m_edit == nullptr) {
        return nullptr; // the parent ended it
    }
    m_edit->ShowWindow(SW_SHOW);
    m_edit->SetSel(0, -1);
    m_edit->SetFocus();
    return m_edit.get();
}

CEdit* CTreeCtrl::GetEditControl() const
{
    return m_edit.get();
}

BOOL CTreeCtrl::EndEditLabelNow(BOOL bCancel)
{
    if (m_edit == nullptr) {
        return FALSE;
    }
    EndLabelEdit(bCancel != FALSE);
    return TRUE;
}

void CTreeCtrl::EndLabelEdit(bool cancel)
{
    if (m_edit == nullptr) {
        return;
    }
    // Whatever the parent does meanwhile (a message box takes the focus), this edit ends once.
    const std::unique_ptr<CEdit> edit = std::move(m_edit);
    const HTREEITEM hItem = std::exchange(m_editItem, nullptr);
    QTreeWidgetItem* node = kw::ui::treeItem(hItem);
    std::string text(edit->GetWindowTextValue().GetString());
    NMTVDISPINFO nm{};
    nm.item.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_TEXT;
    nm.item.hItem = hItem;
    nm.item.lParam = holds(Widget(), node) ? static_cast<LPARAM>(GetItemData(hItem)) : 0;
    nm.item.pszText = cancel ? nullptr : text.data();
    nm.item.cchTextMax = static_cast<int>(text.size()) + 1;
    const bool focused = CWnd::GetFocus() == edit.get();
    const Guard self(this);
    const LRESULT taken = kw::ui::SendControlNotify(*this, nm.hdr, TVN_ENDLABELEDIT, true);
    if (!self) {
        return;
    }
    // The parent may have removed the item (a rename that files it elsewhere) before taking the text.
    if (!cancel && taken != 0 && nm.item.pszText != nullptr && holds(Widget(), node)) {
        SetItemText(hItem, nm.item.pszText);
    }
    if (focused && CWnd::GetFocus() == edit.get()) {
        SetFocus();
    }
}
