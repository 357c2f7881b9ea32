/*
 * Wraps Qt's painting of a list or tree in custom-draw notifications to the control's parent.
 * PaintView sends the whole-control stages and keeps the first answer in m_viewAnswer while the
 * paint callback runs. During that callback each item goes through AskItem, PaintItem and
 * AfterItem in that order, with one CustomDrawLook carrying the parent's answer, colours and font
 * between them. Outside PaintView the kept answer is CDRF_DODEFAULT, so AskItem then asks nothing.
 */
#include "CustomDraw.h"

#include "ControlNotify.h"

#include <QPainter>
#include <QStyleOptionViewItem>
#include <QWidget>

namespace kw::ui {

namespace {

COLORREF colorRef(const QColor& c)
{
    return RGB(c.red(), c.green(), c.blue());
}

QColor qColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// A RECT's right and bottom lie one past the last pixel, while QRect::right() is the last pixel
// itself: left 10 and width 5 give 15, where right() would give 14.
RECT rectOf(const QRect& r)
{
    return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

UINT itemState(const QStyleOptionViewItem& option)
{
    UINT state = 0;
    if (option.state & QStyle::State_Selected) {
        state |= CDIS_SELECTED;
    }
    if (option.state & QStyle::State_HasFocus) {
        state |= CDIS_FOCUS;
    }
    if (!(option.state & QStyle::State_Enabled)) {
        state |= CDIS_DISABLED;
    }
    return state;
}

} // namespace

LRESULT CustomDraw::Send(NMLVCUSTOMDRAW& nm)
{
    // A null control counts as CDRF_DODEFAULT, so the painting goes on as if the parent wanted
    // nothing.
    CWnd* control = m_control.get();
    return control != nullptr ? SendControlNotify(*control, nm.nmcd.hdr, NM_CUSTOMDRAW) : CDRF_DODEFAULT;
}

void CustomDraw::PaintView(QWidget* viewport, const std::function<void()>& paint)
{
    NMLVCUSTOMDRAW nm{};
    nm.nmcd.rc = rectOf(viewport->rect());
    nm.clrText = nm.clrTextBk = CLR_DEFAULT;
    {
        // This painter must end before paint() runs, because Qt allows one active painter on a
        // widget at a time; hence the block.
        QPainter painter(viewport);
        CDC dc;
        dc.AttachPainter(&painter);
        nm.nmcd.dwDrawStage = CDDS_PREPAINT;
        nm.nmcd.hdc = dc.GetSafeHdc();
        m_viewAnswer = Send(nm);
    }
    const LRESULT answer = m_viewAnswer;
    paint();
    m_viewAnswer = CDRF_DODEFAULT;
    if ((answer & CDRF_NOTIFYPOSTPAINT) != 0) {
        QPainter painter(viewport);
        CDC dc;
        dc.AttachPainter(&painter);
        nm.nmcd.dwDrawStage = CDDS_POSTPAINT;
        nm.nmcd.hdc = dc.GetSafeHdc();
        Send(nm);
    }
}

CustomDrawLook CustomDraw::AskItem(QPainter* painter, const QStyleOptionViewItem& option,
                                   const CustomDrawItem& item)
{
    CustomDrawLook look;
    if ((m_viewAnswer & CDRF_NOTIFYITEMDRAW) == 0) {
        return look;
    }
    // RGB leaves the top byte zero, so a colour stored here can never equal CLR_DEFAULT. PaintItem
    // relies on that to tell whether the parent was asked.
    look.text = colorRef(option.palette.color(QPalette::Text));
    look.background = colorRef(option.palette.color(QPalette::Base));
    NMLVCUSTOMDRAW& nm = look.nm;
    nm.nmcd.rc = rectOf(item.rect.isValid() ? item.rect : option.rect);
    nm.nmcd.dwItemSpec = item.spec;
    nm.nmcd.uItemState = itemState(option);
    nm.nmcd.lItemlParam = item.data;
    nm.iSubItem = item.levelOrSubItem;
    nm.clrText = look.text;
    nm.clrTextBk = look.background;
    // What the parent draws or selects stays in its own stage: Qt's painting goes on unchanged.
    painter->save();
    CDC dc;
    dc.AttachPainter(painter);
    nm.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
    nm.nmcd.hdc = dc.GetSafeHdc();
    look.answer = Send(nm);
    if ((look.answer & CDRF_NEWFONT) != 0) {
        look.font = dc.GetDeviceFont();
    }
    // The look outlives this context, so its handle is cleared; AfterItem puts in a new one.
    nm.nmcd.hdc = nullptr;
    dc.DeleteDC();
    painter->restore();
    return look;
}

void CustomDraw::PaintItem(const QStyleOptionViewItem& option, const CustomDrawLook& look,
                           const std::function<void(const QStyleOptionViewItem&)>& paint) const
{
    if ((look.answer & CDRF_SKIPDEFAULT) != 0) {
        return;
    }
    if (look.text == CLR_DEFAULT) {
        paint(option); // the parent was not asked
        return;
    }
    QStyleOptionViewItem shown(option);
    if (look.nm.clrText != look.text) {
        shown.palette.setColor(QPalette::Text, qColor(look.nm.clrText));
    }
    if (look.nm.clrTextBk != look.background) {
        shown.backgroundBrush = QBrush(qColor(look.nm.clrTextBk));
    }
    // State bits are only taken off: one that the parent adds to uItemState changes nothing here.
    if ((look.nm.nmcd.uItemState & CDIS_SELECTED) == 0) {
        shown.state &= ~QStyle::State_Selected;
    }
    if ((look.nm.nmcd.uItemState & CDIS_FOCUS) == 0) {
        shown.state &= ~QStyle::State_HasFocus;
    }
    if (look.font) {
        shown.font = *look.font;
        shown.fontMetrics = QFontMetrics(shown.font);
    }
    paint(shown);
}

void CustomDraw::AfterItem(QPainter* painter, CustomDrawLook& look)
{
    // An item the parent drew itself gets no post-paint stage, even if the answer asked for one.
    if ((look.answer & CDRF_SKIPDEFAULT) != 0 || (look.answer & CDRF_NOTIFYPOSTPAINT) == 0) {
        return;
    }
    painter->save();
    CDC dc;
    dc.AttachPainter(painter);
    look.nm.nmcd.dwDrawStage = CDDS_ITEMPOSTPAINT;
    look.nm.nmcd.hdc = dc.GetSafeHdc();
    Send(look.nm);
    look.nm.nmcd.hdc = nullptr;
    dc.DeleteDC();
    painter->restore();
}

} // namespace kw::ui
