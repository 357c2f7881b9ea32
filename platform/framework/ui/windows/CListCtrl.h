// A list control in report view (LVS_REPORT: columns, rows with sub-item texts) or in icon view (without
// it: one large image per item with its text below, at the place the program gives each item). Both keep
// item data, images from an image list and the selection state. Selection changes send LVN_ITEMCHANGED per
// changed row; clicks NM_CLICK, NM_RCLICK and NM_DBLCLK. Texts given as LPSTR_TEXTCALLBACK and images as
// I_IMAGECALLBACK are asked of the parent with LVN_GETDISPINFO whenever they are shown. Painting sends
// NM_CUSTOMDRAW (CustomDraw.h) with NMLVCUSTOMDRAW, once per row.
#pragma once

#include <framework/ui/drawing/GdiTypes.h>
#include <framework/ui/windows/CWnd.h>
#include <framework/ui/windows/ControlNotify.h>
#include <framework/ui/windows/ControlStyles.h>

class CImageList;

inline constexpr UINT LVIS_FOCUSED = 0x1;
inline constexpr UINT LVIS_SELECTED = 0x2;
inline constexpr UINT LVIF_TEXT = 0x1;
inline constexpr UINT LVIF_IMAGE = 0x2;
inline constexpr UINT LVIF_PARAM = 0x4;
inline constexpr UINT LVIF_STATE = 0x8;
inline constexpr int I_IMAGECALLBACK = -1;
inline constexpr UINT LVNI_ALL = 0x0;
inline constexpr UINT LVNI_SELECTED = 0x2;
inline constexpr int LVCFMT_LEFT = 0;
inline constexpr int LVCFMT_RIGHT = 1;
inline constexpr int LVCFMT_CENTER = 2;
inline constexpr int LVSIL_NORMAL = 0;
inline constexpr int LVSIL_SMALL = 1;
inline constexpr UINT LVIR_BOUNDS = 0;
inline constexpr DWORD LVS_EX_FULLROWSELECT = 0x20;
inline constexpr DWORD LVS_EX_GRIDLINES = 0x1;

struct NMLISTVIEW
{
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
};

struct LVITEM
{
    UINT mask;
    int iItem;
    int iSubItem;
    UINT state;
    UINT stateMask;
    char* pszText; // the parent writes into the buffer or points at its own text
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};

struct NMLVDISPINFO
{
    NMHDR hdr;
    LVITEM item;
};

struct NMITEMACTIVATE
{
    NMHDR hdr;
    int iItem;
    int iSubItem;
};

class CListCtrl : public CWnd
{
    DECLARE_DYNAMIC(CListCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int InsertColumn(int nCol, const char* lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                     int nSubItem = -1);
    BOOL DeleteColumn(int nCol);
    int GetColumnCount() const;
    BOOL SetColumnWidth(int nCol, int cx);
    int GetColumnWidth(int nCol) const;

    int InsertItem(int nItem, const char* lpszItem);
    int InsertItem(int nItem, const char* lpszItem, int nImage);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    BOOL SetItemText(int nItem, int nSubItem, const char* lpszText);
    CString GetItemText(int nItem, int nSubItem) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    DWORD_PTR GetItemData(int nItem) const;
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    UINT GetItemState(int nItem, UINT nMask) const;
    // The next row after nItem (-1: from the start) that matches nFlags (LVNI_SELECTED or LVNI_ALL).
    int GetNextItem(int nItem, int nFlags) const;
    UINT GetSelectedCount() const;
    BOOL SetItemImage(int nItem, int nImage);
    BOOL EnsureVisible(int nItem, BOOL bPartialOK);
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    DWORD SetExtendedStyle(DWORD dwNewStyle);
    // The background behind the items.
    BOOL SetBkColor(COLORREF color);

    // Icon view: where an item stands (its top left corner, in client coordinates); until it is placed,
    // an item stands below the one before it.
    BOOL SetItemPosition(int nItem, POINT pt);
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
    // The item under a client point, or -1.
    int HitTest(CPoint pt) const;

protected:
    QWidget* CreateWidget(QWidget* pParent, const CREATESTRUCT& cs) override;

private:
    friend class ListDispInfoDelegate;
    // What the parent answers to LVN_GETDISPINFO for the parts in mask (LVIF_TEXT, LVIF_IMAGE).
    void AskDispInfo(int nItem, int nSubItem, UINT mask, CString* text, int* image);
    void OnSelectionChanged();
    std::vector<bool> SelectionSnapshot() const;
    std::vector<bool> m_lastSelection;
    CImageList* m_pImages = nullptr;
    DWORD m_dwListExStyle = 0;
    bool m_bSetting = false;
};
