// A tree control: items with text, image and item data. The selection changes as Win32's does: the
// parent is asked first (TVN_SELCHANGING, with the action TVC_BYMOUSE, TVC_BYKEYBOARD or, for SelectItem,
// TVC_UNKNOWN; a non-zero answer keeps the old selection) and told after (TVN_SELCHANGED). A double click
// sends NM_DBLCLK and then toggles the item's expansion unless the parent answered non-zero. An item
// dragged with the left or right button sends TVN_BEGINDRAG or TVN_BEGINRDRAG; a right click sends
// NM_RCLICK once the button comes up without a drag. With TVS_EDITLABELS, EditLabel edits an item's label
// in place (TVN_BEGINLABELEDIT, refused by a non-zero answer; TVN_ENDLABELEDIT, whose non-zero answer
// takes the new text): Return or the focus leaving ends the edit, Escape cancels it. Painting sends
// NM_CUSTOMDRAW (CustomDraw.h) with NMTVCUSTOMDRAW.
#pragma once

#include <framework/ui/windows/CWnd.h>
#include <framework/ui/windows/ControlNotify.h>
#include <framework/ui/windows/ControlStyles.h>
#include <framework/ui/windows/DragDetector.h>
#include <memory>

class CEdit;
class CImageList;
class QTreeWidgetItem;

namespace kw::ui {
class TreeWidget;
class TreeSelectionModel;
class TreeLabelEdit;
} // namespace kw::ui

using HTREEITEM = struct TREEITEM__*;
inline const HTREEITEM TVI_ROOT = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x10000));
inline const HTREEITEM TVI_FIRST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFF));
inline const HTREEITEM TVI_LAST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFE));
inline const HTREEITEM TVI_SORT = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFD));

inline constexpr UINT TVE_COLLAPSE = 0x1;
inline constexpr UINT TVE_EXPAND = 0x2;
inline constexpr UINT TVE_TOGGLE = 0x3;
inline constexpr UINT TVIS_SELECTED = 0x2;
inline constexpr UINT TVIS_BOLD = 0x10;
inline constexpr UINT TVIS_EXPANDED = 0x20;
inline constexpr UINT TVC_UNKNOWN = 0x0;
inline constexpr UINT TVC_BYMOUSE = 0x1;
inline constexpr UINT TVC_BYKEYBOARD = 0x2;
inline constexpr UINT TVIF_TEXT = 0x1;
inline constexpr UINT TVIF_IMAGE = 0x2;
inline constexpr UINT TVIF_PARAM = 0x4;
inline constexpr UINT TVIF_STATE = 0x8;
inline constexpr UINT TVIF_HANDLE = 0x10;
inline constexpr int TVSIL_NORMAL = 0;

struct TVITEM
{
    UINT mask;
    HTREEITEM hItem;
    UINT state;
    UINT stateMask;
    char* pszText; // a label edit's text; null when the edit was cancelled
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int cChildren;
    LPARAM lParam;
};

struct NMTREEVIEW
{
    NMHDR hdr;
    UINT action;
    TVITEM itemOld;
    TVITEM itemNew;
    POINT ptDrag;
};

struct NMTVDISPINFO
{
    NMHDR hdr;
    TVITEM item;
};

class CTreeCtrl : public CWnd
{
    DECLARE_DYNAMIC(CTreeCtrl)
public:
    CTreeCtrl();
    ~CTreeCtrl() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    HTREEITEM InsertItem(const char* lpszItem, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
    HTREEITEM InsertItem(const char* lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent = TVI_ROOT,
                         HTREEITEM hInsertAfter = TVI_LAST);
    BOOL DeleteItem(HTREEITEM hItem);
    BOOL DeleteAllItems();
    UINT GetCount() const;
    CString GetItemText(HTREEITEM hItem) const;
    BOOL SetItemText(HTREEITEM hItem, const char* lpszItem);
    BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData);
    DWORD_PTR GetItemData(HTREEITEM hItem) const;
    BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage);
    BOOL SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask);
    UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const;
    HTREEITEM GetSelectedItem() const;
    BOOL SelectItem(HTREEITEM hItem);
    BOOL Expand(HTREEITEM hItem, UINT nCode);
    // Orders the item's children (the root's items for TVI_ROOT or null) by their text without regard
    // to case; their own children go with them unsorted. The selection stays on its item.
    BOOL SortChildren(HTREEITEM hItem);
    BOOL EnsureVisible(HTREEITEM hItem);
    HTREEITEM GetRootItem() const;
    HTREEITEM GetParentItem(HTREEITEM hItem) const;
    HTREEITEM GetChildItem(HTREEITEM hItem) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const;
    HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const;
    BOOL ItemHasChildren(HTREEITEM hItem) const;
    // The item at a point of the control's client area; null where there is none.
    HTREEITEM HitTest(CPoint pt) const;
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);

    // Starts editing the item's label in place (the item is selected first); the edit field, or null when
    // the tree lacks TVS_EDITLABELS or the parent refused.
    CEdit* EditLabel(HTREEITEM hItem);
    // The field of the label edit running now; null when none runs.
    CEdit* GetEditControl() const;
    // Ends the label edit running now, taking its text unless bCancel.
    BOOL EndEditLabelNow(BOOL bCancel);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    QWidget* CreateWidget(QWidget* pParent, const CREATESTRUCT& cs) override;

private:
    friend class kw::ui::TreeWidget;
    friend class kw::ui::TreeSelectionModel;
    friend class kw::ui::TreeLabelEdit;
    kw::ui::TreeWidget* Widget() const;
    NMTREEVIEW Change(QTreeWidgetItem* now, QTreeWidgetItem* before, UINT action) const;
    // Whether the parent lets the selection move to `now` (TVN_SELCHANGING) for input of `action`.
    bool AllowsCurrentChange(QTreeWidgetItem* now, QTreeWidgetItem* before, UINT action);
    void OnCurrentChanged(QTreeWidgetItem* now, QTreeWidgetItem* before, UINT action);
    void OnMouseDown(UINT message, CPoint at);
    bool OnMouseMove(UINT keys, CPoint at);
    void OnRightButtonUp();
    void OnContextMenuAsked(CPoint screen);
    void BeginDrag(UINT button);
    void EndLabelEdit(bool cancel);

    CImageList* m_pImages = nullptr;
    bool m_bSetting = false;
    DragDetector m_drag;
    bool m_menuWaiting = false; // a right click's menu waits for the button to come up
    CPoint m_menuAt;
    std::unique_ptr<CEdit> m_edit;
    HTREEITEM m_editItem = nullptr;
};
