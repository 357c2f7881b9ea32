/*
 * Keeps a list control of large images and a vector of item types side by side, with the row index
 * as the key into both. Adding and clearing change the two together, so the indexes stay aligned.
 * A click is put to the owner window by message, and the answer decides whether the current index
 * moves. Painting reads that index, and the image callback reads it together with the selection
 * state, so a changed state shows after a redraw without touching the items.
 */
#include "MethodListView.h"

#include <QPixmap>
#include <framework/ui/drawing/SysColors.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/CustomDraw.h>
#include <framework/ui/windows/Input.h>
#include <framework/ui/windows/MessageMap.h>
#include <instruments/InstrumentCatalogue.h>
#include <resources/Resources.h>
#include <resources/methods_ids.h>

IMPLEMENT_DYNCREATE(MethodListView, CListView)

BEGIN_MESSAGE_MAP(MethodListView, CListView)
ON_NOTIFY(NM_CLICK, CListView::kListId, &MethodListView::OnClick)
ON_NOTIFY(NM_CUSTOMDRAW, CListView::kListId, &MethodListView::OnCustomDraw)
ON_NOTIFY(LVN_GETDISPINFO, CListView::kListId, &MethodListView::OnGetDispInfo)
ON_NOTIFY(NM_RCLICK, CListView::kListId, &MethodListView::OnRightClick)
END_MESSAGE_MAP()

namespace {

constexpr int kImageSize = 50;

// The images of the list, in image-list order: one per instrument kind (the last for instruments the
// catalogue does not know), then the line, modified-line and fixed images; the current item's variants
// follow in the same order.
const kw::res::ImageId kMethodListImages[] = {IDB_METHOD_LIST_PUMP,          IDB_METHOD_LIST_INJECTOR,
                                              IDB_METHOD_LIST_DETECTOR,      IDB_METHOD_LIST_OVEN,
                                              IDB_METHOD_LIST_SIMULATOR,     IDB_METHOD_LIST_COLLECTOR,
                                              IDB_METHOD_LIST_INSTRUMENT,    IDB_METHOD_LIST_LINE,
                                              IDB_METHOD_LIST_LINE_MODIFIED, IDB_METHOD_LIST_FIXED};
// Must have as many entries as the array above, because imageOf finds a variant by adding one
// fixed offset. The instrument kinds use the same image in both arrays; only the last three
// entries differ.
const kw::res::ImageId kMethodListSelectedImages[] = {
    IDB_METHOD_LIST_PUMP,          IDB_METHOD_LIST_INJECTOR,      IDB_METHOD_LIST_DETECTOR,
    IDB_METHOD_LIST_OVEN,          IDB_METHOD_LIST_SIMULATOR,     IDB_METHOD_LIST_COLLECTOR,
    IDB_METHOD_LIST_INSTRUMENT,    IDB_METHOD_LIST_LINE_SELECTED, IDB_METHOD_LIST_LINE_MODIFIED_SELECTED,
    IDB_METHOD_LIST_FIXED_SELECTED};
constexpr int kUnknownKindImage = 6;
// A position in the arrays above, so an image put in before it moves it. The modified-line image
// must stay directly behind it, since imageOf reaches it as kLineImage + 1.
constexpr int kLineImage = 7;

// An unknown or undecodable image gives a transparent square, so the caller still has one pixmap
// per id to add and the later images keep their positions.
QPixmap methodListPixmap(kw::res::ImageId id)
{
    const kw::res::ImageResource* image = Resources::image(id);
    QPixmap pixmap(kImageSize, kImageSize);
    if (image == nullptr || !pixmap.loadFromData(image->data.data(), static_cast<uint>(image->data.size()),
                                                 image->format == "svg" ? "SVG" : "PNG"))
        pixmap.fill(Qt::transparent);
    // Loading takes over the size of the stored image, so the result is brought back to the cell
    // size of the image list.
    return pixmap.scaled(kImageSize, kImageSize);
}

// Proxy instruments share one type number, so the type name finds them instead. Callers have to
// handle null for an instrument the catalogue does not know.
const InstrumentType* catalogueType(int type, const CString& typeName)
{
    const InstrumentCatalogue& catalogue = InstrumentCatalogue::Instance();
    return type == MethodListView::kProxyInstrument ? catalogue.FindByModel(typeName.toQString())
                                                    : catalogue.Find(type);
}

} // namespace

MethodListView::MethodListView() = default;
MethodListView::~MethodListView() = default;

BOOL MethodListView::PreCreateWindow(CREATESTRUCT& cs)
{
    // An icon view (no report style) with one item selected at a time.
    cs.style = (cs.style & ~LVS_REPORT) | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
    return CListView::PreCreateWindow(cs);
}

int MethodListView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CListView::OnCreate(lpcs) == -1)
        return -1;
    m_images.Create(kImageSize, kImageSize, ILC_COLOR32, 2 * int(std::size(kMethodListImages)), 5);
    for (kw::res::ImageId id : kMethodListImages)
        m_images.Add(QIcon(methodListPixmap(id)));
    // Must be read between the two loops: with ten images added the offset is 10, so the line
    // image 7 has its variant at 17.
    m_selectedOffset = m_images.GetImageCount();
    for (kw::res::ImageId id : kMethodListSelectedImages)
        m_images.Add(QIcon(methodListPixmap(id)));
    GetListCtrl().SetImageList(&m_images, LVSIL_NORMAL);
    GetListCtrl().SetBkColor(GetSysColor(COLOR_BTNFACE));
    return 0;
}

int MethodListView::AddItem(int type, const CString& label, const CString& typeName)
{
    CString shown = label;
    if (shown.IsEmpty()) {
        const InstrumentType* known = catalogueType(type, typeName);
        shown = known != nullptr ? CString(known->description) : typeName;
    }
    // The count is taken before the new item joins the vector: the first of a type keeps its plain
    // label, the second gets number 2, the third number 3. Proxy instruments count as the same
    // only when their type names match too.
    if (type != kLineItem) {
        const auto same = std::count_if(m_items.begin(), m_items.end(), [&](const Item& item) {
            return item.type == type && (type != kProxyInstrument || item.typeName == typeName);
        });
        if (same > 0)
            shown = Resources::format(IDS_METHOD_LIST_NUMBERED, shown, int(same) + 1);
    }
    CListCtrl& list = GetListCtrl();
    // I_IMAGECALLBACK makes the control ask for the image through LVN_GETDISPINFO, so the item
    // stores no image that could go stale. A request that came before the vector has grown would
    // get image 0 from the range check in imageOf.
    const int index = list.InsertItem(list.GetItemCount(), shown, I_IMAGECALLBACK);
    m_items.push_back(Item{type, typeName});
    LayOutItems();
    return index;
}

// Answers 0 for an index outside the list, such as the -1 of a search that found nothing.
int MethodListView::ItemType(int index) const
{
    return index >= 0 && index < int(m_items.size()) ? m_items[std::size_t(index)].type : 0;
}

// Measures each item after placing it, so a label that wraps pushes the later ones down. With
// bounds 70 pixels high the items stand at y 10, 90 and 170.
int MethodListView::LayOutItems()
{
    CListCtrl& list = GetListCtrl();
    int y = 10;
    for (int i = 0; i < list.GetItemCount(); ++i) {
        list.SetItemPosition(i, POINT{20, y});
        CRect rect;
        list.GetItemRect(i, &rect, LVIR_BOUNDS);
        y += rect.Height() + 10;
    }
    return list.GetItemCount();
}

// Moves the selection without sending WM_METHOD_LIST_CLICK, so the owner is not asked. An index
// out of range changes nothing.
void MethodListView::SetCurrentItem(int index)
{
    CListCtrl& list = GetListCtrl();
    if (index < 0 || index >= list.GetItemCount())
        return;
    // Index -1 addresses all items, which clears the old selection before the new one is set.
    list.SetItemState(-1, 0, LVIS_SELECTED);
    list.SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_current = index;
    Redraw();
}

// Invalidate alone would wait for the next paint message; UpdateWindow paints at once, even when
// the caller goes on working.
void MethodListView::Redraw()
{
    GetListCtrl().Invalidate();
    GetListCtrl().UpdateWindow();
}

// With the current index back at 0, the next first item gets the current image straight away, but
// the pressed-in frame only once it is selected as well.
void MethodListView::DeleteAllItems()
{
    GetListCtrl().DeleteAllItems();
    m_items.clear();
    m_current = 0;
}

void MethodListView::OnClick(NMHDR*, LRESULT* result)
{
    *result = 0;
    CListCtrl& list = GetListCtrl();
    // The control has already moved the selection when the click is reported, so the selection
    // tells which item was hit. A click beside the items leaves none, and the owner is not asked.
    const int clicked = list.GetNextItem(-1, LVNI_SELECTED);
    if (clicked < 0)
        return;
    CWnd* owner = GetOwner();
    // Handling the message may destroy this view. The guard notices that, and no member may be
    // touched once it fails.
    const Guard self(this);
    const LRESULT accepted =
        owner != nullptr ? owner->SendMessage(WM_METHOD_LIST_CLICK, WPARAM(clicked), 0) : 0;
    if (!self)
        return;
    // After a refusal m_current still names the earlier item, and the clicked one loses the
    // selection the control gave it.
    if (accepted != 0)
        m_current = clicked;
    else
        list.SetItemState(clicked, 0, LVIS_SELECTED);
    Redraw();
}

void MethodListView::OnCustomDraw(NMHDR* header, LRESULT* result)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    // Without this answer at the first stage the control would not report the single items, and no
    // frames would be drawn.
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *result = CDRF_NOTIFYITEMDRAW;
        return;
    }
    *result = CDRF_DODEFAULT;
    if (draw->nmcd.dwDrawStage != CDDS_ITEMPREPAINT)
        return;
    const int index = int(draw->nmcd.dwItemSpec);
    // Both tests are needed: while the owner is still deciding, the clicked item is selected but
    // not current, and must not look pressed in.
    const bool current = index == m_current && (draw->nmcd.uItemState & CDIS_SELECTED) != 0;
    // The current item looks pressed in, the others stand out; the selection colour is not shown.
    draw->nmcd.uItemState &= ~CDIS_SELECTED;
    draw->clrTextBk = GetSysColor(COLOR_BTNFACE);
    CDC* dc = CDC::FromHandle(draw->nmcd.hdc);
    CRect rect(draw->nmcd.rc);
    const COLORREF light = GetSysColor(COLOR_3DLIGHT);
    const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
    dc->Draw3dRect(&rect, current ? dark : light, current ? light : dark);
    // The edge is two frames of one pixel, the outer one drawn a pixel further out. Swapping the
    // top-left and bottom-right colours turns a raised edge into a sunken one.
    rect.InflateRect(1, 1);
    dc->Draw3dRect(&rect, current ? RGB(0, 0, 0) : RGB(255, 255, 255),
                   current ? RGB(255, 255, 255) : RGB(0, 0, 0));
}

int MethodListView::imageOf(int index) const
{
    if (index < 0 || index >= int(m_items.size()))
        return 0;
    const Item& item = m_items[std::size_t(index)];
    int image = kUnknownKindImage;
    if (item.type == kLineItem) {
        // Without a query no line counts as modified.
        image = m_isModified && m_isModified(index) ? kLineImage + 1 : kLineImage;
    } else if (const InstrumentType* known = catalogueType(item.type, item.typeName)) {
        // The kind serves directly as a position in the image arrays, so its values and their
        // order must agree.
        image = int(known->kind);
    }
    const bool selected = (GetListCtrl().GetItemState(index, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    // Either condition is enough here, unlike for the frame. A modified line that is current gets
    // 7 + 1 + 10 = 18.
    return selected || index == m_current ? image + m_selectedOffset : image;
}

void MethodListView::OnGetDispInfo(NMHDR* header, LRESULT* result)
{
    auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    if ((info->item.mask & LVIF_IMAGE) != 0)
        info->item.iImage = imageOf(info->item.iItem);
    *result = 0;
}

void MethodListView::OnRightClick(NMHDR*, LRESULT* result)
{
    *result = 1;
    CWnd* owner = GetOwner();
    if (!m_lineCommands || owner == nullptr)
        return;
    CPoint screen;
    GetCursorPos(&screen);
    CPoint point = screen;
    CListCtrl& list = GetListCtrl();
    list.ScreenToClient(&point);
    // The hit test needs client coordinates and the menu screen ones, hence the two points.
    const int hit = list.HitTest(point);
    // A line under the cursor is offered as a click; only a line the owner showed may be deleted.
    bool line = hit >= 0 && list.GetItemText(hit, 0) != Resources::string(IDS_METHOD_LIST_DEFAULT_ITEM);
    if (line) {
        const Guard self(this);
        // Asks the same question as a left click, so a delete command sent afterwards meets an
        // owner that has already accepted this line.
        line = owner->SendMessage(WM_METHOD_LIST_CLICK, WPARAM(hit), 0) != 0;
        if (!self)
            return;
        if (line)
            SetCurrentItem(hit);
    }
    CMenu menu;
    menu.CreatePopupMenu();
    if (line) {
        menu.AppendMenu(MF_STRING, ID_METHOD_LIST_DELETE_LINE, Resources::string(IDS_METHOD_LIST_DELETE_LINE));
        menu.AppendMenu(MF_SEPARATOR);
    }
    menu.AppendMenu(MF_STRING, ID_METHOD_LIST_CHANNELS, Resources::string(IDS_METHOD_LIST_CHANNELS));
    // TPM_RETURNCMD hands the chosen command back instead of posting it to this window; 0 means
    // the menu was dismissed.
    const auto command =
        UINT(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x, screen.y, this));
    if (command != 0)
        owner->SendMessage(WM_COMMAND, command, 0);
}
