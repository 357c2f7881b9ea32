// The method list: the left pane of the method editor's split panes, a column of large images for the
// instruments of the instrument method or for the channel lines of the method set. A click offers the
// item to the owner (the split pane) with WM_METHOD_LIST_CLICK, which may refuse it. Help is chosen by
// its class. A list of channel lines offers the line commands on a right click.
#pragma once

#include <framework/ui/windows/CImageList.h>
#include <framework/ui/windows/CListView.h>
#include <functional>
#include <map>
#include <vector>

struct NMHDR;

// wParam: the clicked item's index. Non-zero answer: the item becomes current.
inline constexpr UINT WM_METHOD_LIST_CLICK = 0x254A;

class MethodListView : public CListView
{
    DECLARE_DYNCREATE(MethodListView)
public:
    // Item types besides the instrument types: a channel line of the method set, and the proxy type whose
    // instruments are told apart by their type name.
    static constexpr int kLineItem = 101;
    static constexpr int kProxyInstrument = 100;

    MethodListView();
    ~MethodListView() override;

    // Adds an item at the end and places it. An empty label becomes the instrument type's text; a further
    // instrument of a type already listed is numbered ("%s - %d"); channel lines keep their labels.
    // `typeName` tells proxy instruments apart. Answers the item's index.
    int AddItem(int type, const CString& label, const CString& typeName = CString());
    // Makes a valid index the only selected and the current item.
    void SetCurrentItem(int index);
    int CurrentItem() const { return m_current; }
    int ItemType(int index) const;
    // Places every item: a column at x 20 from y 10, 10 pixels apart. Answers the item count.
    int LayOutItems();
    void Redraw();
    void DeleteAllItems();
    // Which line items show the modified-line image: their line's method was changed.
    void SetModifiedQuery(std::function<bool(int)> query) { m_isModified = std::move(query); }
    // A right click offers the line commands (ID_METHOD_LIST_DELETE_LINE for a line, not for the default
    // item; ID_METHOD_LIST_CHANNELS always) and sends the one chosen to the owner. Off for instruments.
    void SetLineCommands(bool on) { m_lineCommands = on; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnClick(NMHDR* header, LRESULT* result);
    void OnCustomDraw(NMHDR* header, LRESULT* result);
    void OnGetDispInfo(NMHDR* header, LRESULT* result);
    void OnRightClick(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    struct Item
    {
        int type = 0;
        CString typeName;
    };
    int imageOf(int index) const;

    CImageList m_images;
    std::vector<Item> m_items;
    int m_current = 0;
    // Where the images of the current item begin in the image list.
    int m_selectedOffset = 0;
    std::function<bool(int)> m_isModified;
    bool m_lineCommands = false;
};
