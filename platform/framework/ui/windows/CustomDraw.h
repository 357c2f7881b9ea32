// NM_CUSTOMDRAW of list and tree controls, as Win32 sends it while a control paints: CDDS_PREPAINT once
// per paint; when the parent answers CDRF_NOTIFYITEMDRAW, CDDS_ITEMPREPAINT before each item, where the
// parent may set the item's text and background colours, select a font into the context (answering
// CDRF_NEWFONT), take the selected state off for the painting, draw the item itself (CDRF_SKIPDEFAULT) or
// ask to draw over it afterwards (CDRF_NOTIFYPOSTPAINT, CDDS_ITEMPOSTPAINT); CDDS_POSTPAINT after the
// items when the first answer asked for it. The context is the control's painter (CDC::FromHandle).
#pragma once

#include <QFont>
#include <QRect>
#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/GdiTypes.h>
#include <framework/ui/windows/CWnd.h>
#include <framework/ui/windows/ControlStyles.h>
#include <functional>
#include <optional>

class QPainter;
class QStyleOptionViewItem;
class QWidget;

inline constexpr UINT NM_CUSTOMDRAW = static_cast<UINT>(-12);

inline constexpr DWORD CDDS_PREPAINT = 0x1;
inline constexpr DWORD CDDS_POSTPAINT = 0x2;
inline constexpr DWORD CDDS_ITEM = 0x10000;
inline constexpr DWORD CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT;
inline constexpr DWORD CDDS_ITEMPOSTPAINT = CDDS_ITEM | CDDS_POSTPAINT;

inline constexpr LRESULT CDRF_DODEFAULT = 0x0;
inline constexpr LRESULT CDRF_NEWFONT = 0x2;
inline constexpr LRESULT CDRF_SKIPDEFAULT = 0x4;
inline constexpr LRESULT CDRF_NOTIFYPOSTPAINT = 0x10;
inline constexpr LRESULT CDRF_NOTIFYITEMDRAW = 0x20;

inline constexpr UINT CDIS_SELECTED = 0x1;
inline constexpr UINT CDIS_DISABLED = 0x4;
inline constexpr UINT CDIS_FOCUS = 0x10;

// A colour left to the control.
inline constexpr COLORREF CLR_DEFAULT = 0xFF000000;

struct NMCUSTOMDRAW
{
    NMHDR hdr;
    DWORD dwDrawStage;
    HDC hdc;
    RECT rc;
    DWORD_PTR dwItemSpec; // a list's row, a tree's HTREEITEM
    UINT uItemState;      // CDIS_*
    LPARAM lItemlParam;   // the item's data
};

struct NMLVCUSTOMDRAW
{
    NMCUSTOMDRAW nmcd;
    COLORREF clrText;
    COLORREF clrTextBk;
    int iSubItem;
};

struct NMTVCUSTOMDRAW
{
    NMCUSTOMDRAW nmcd;
    COLORREF clrText;
    COLORREF clrTextBk;
    int iLevel;
};

namespace kw::ui {

// The item about to be painted, as the control knows it.
struct CustomDrawItem
{
    DWORD_PTR spec = 0;
    LPARAM data = 0;
    int levelOrSubItem = 0; // a tree item's depth, a list item's column
    QRect rect;             // the whole item, in the viewport
};

// What the parent answered before an item was painted; a list keeps it for the item's other columns.
struct CustomDrawLook
{
    LRESULT answer = CDRF_DODEFAULT;
    NMLVCUSTOMDRAW nm{};
    COLORREF text = CLR_DEFAULT;       // what the control would have used
    COLORREF background = CLR_DEFAULT; // likewise
    std::optional<QFont> font;
};

// Sends a control's custom-draw notifications around Qt's painting of it.
class CustomDraw
{
public:
    // A tree's NMTVCUSTOMDRAW and a list's NMLVCUSTOMDRAW have the same layout: one is sent for both.
    explicit CustomDraw(CWnd& control) : m_control(&control) {}

    // Around the painting of the whole control on `viewport`.
    void PaintView(QWidget* viewport, const std::function<void()>& paint);
    // Before an item is painted; `option` is Qt's, already filled for the item.
    CustomDrawLook AskItem(QPainter* painter, const QStyleOptionViewItem& option, const CustomDrawItem& item);
    // Paints (a part of) the item as the parent asked, unless it drew the item itself.
    void PaintItem(const QStyleOptionViewItem& option, const CustomDrawLook& look,
                   const std::function<void(const QStyleOptionViewItem&)>& paint) const;
    // After the item was painted: CDDS_ITEMPOSTPAINT when the parent asked for it.
    void AfterItem(QPainter* painter, CustomDrawLook& look);

private:
    LRESULT Send(NMLVCUSTOMDRAW& nm);

    CWnd::Guard m_control;
    LRESULT m_viewAnswer = CDRF_DODEFAULT;
};

} // namespace kw::ui
