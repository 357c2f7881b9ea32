// Drawing, selecting, moving, editing and deleting annotations with the mouse and keyboard.
#include "CRptDoc.h"
#include "ReportFrame.h"
#include "ReportView.h"

#include <framework/ui/drawing/CBrush.h>
#include <framework/ui/drawing/CPen.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/CPaintDC.h>
#include <resources/annotate_ids.h>
#include <resources/framework_ids.h>
#include <resources/report_ids.h>
#include <views/AnnotateObjs.h>
#include <views/AnnotateSheet.h>
#include <views/LineObj.h>
#include <views/MAnnotateCombo.h>
#include <views/MDC.h>
#include <views/TextObj.h>

namespace {

// Pixels around an object repainted with it, and around a new object.
constexpr int kObjectMargin = 5;
constexpr int kNewObjectMargin = 100;
// A click without a drag makes an object of this size, right of and below the click.
constexpr double kClickObjectSize = 500.0;

// Stands for "no gesture in progress". It equals the starting value of m_press and m_last, and the
// mouse handlers compare m_press with it before they act on a drag.
const FPoint kNoPoint{-1.0, -1.0};

} // namespace

// Goes from client pixels to logical units under the view's prepared mapping, then through the MDC
// to world units. OnPrepareDC must come before DPtoLP, or the pixel would be converted under the
// context's default mapping.
FPoint ReportView::ClientToPage(CPoint point)
{
    CClientDC dc(this);
    OnPrepareDC(&dc);
    dc.DPtoLP(&point);
    const MDC mdc = MakeMDC(&dc);
    return {mdc.LogicalToWorldX(point.x), mdc.LogicalToWorldY(point.y)};
}

// The reverse path of ClientToPage, world to logical to device. The mapping can swap top and
// bottom, so the device rectangle is normalized again before it grows; inflating an inverted
// rectangle would shrink it.
CRect ReportView::PageToClient(const FRect& rect)
{
    CClientDC dc(this);
    OnPrepareDC(&dc);
    const MDC mdc = MakeMDC(&dc);
    const FRect r = rect.Normalized();
    CRect device(mdc.WorldToLogical(r.x1, r.y1), mdc.WorldToLogical(r.x2, r.y2));
    dc.LPtoDP(&device);
    device.NormalizeRect();
    device.InflateRect(kObjectMargin, kObjectMargin);
    return device;
}

// Converts the pixel margin to page units, so picking feels the same at each zoom. With zoom 1, a
// client width of 1000 and a page 20000 units wide, a pixel is 20 units (0.05 pixels per unit) and
// the tolerance is 5 / 0.05 = 100 units. The lower bounds on width and scale keep an empty window
// from causing a division by zero.
double ReportView::HitTolerance()
{
    CRect client;
    GetClientRect(&client);
    const double pixelsPerUnit = EffectiveZoom() * std::max(1, client.Width()) / PageSize().cx;
    return kObjectMargin / std::max(pixelsPerUnit, 1e-6);
}

// The result points into the document's own lists, so callers fetch it anew after anything that
// may rebuild them. Null is an ordinary answer, as the lists can be absent or shorter than the
// page number.
AnnotateObjs* ReportView::PageAnnotations() const
{
    CRptDoc* document = report();
    if (document == nullptr || m_page >= document->GetAnnotations().size())
        return nullptr;
    return &document->GetAnnotations()[m_page];
}

bool ReportView::PageHasSelection() const
{
    const AnnotateObjs* list = PageAnnotations();
    return list != nullptr && list->HasSelected();
}

// Covers only the place where the object is now. Code that moves an object must also repaint the
// bounds it had before.
void ReportView::InvalidateObject(const AnnotateObj& object)
{
    const CRect area = PageToClient(object.GetBounds());
    InvalidateRect(&area);
}

void ReportView::ResetGesture()
{
    m_press = kNoPoint;
    m_last = kNoPoint;
}

// Toggles the object under the point, then walks the lists of all pages to clear the other
// selections, unless Ctrl is held. A miss leaves hit null, so a click on empty paper clears
// everything.
void ReportView::SelectAt(const FPoint& p)
{
    CRptDoc* document = report();
    AnnotateObjs* list = PageAnnotations();
    if (document == nullptr || list == nullptr)
        return;
    AnnotateObj* hit = list->CanSelect(p, HitTolerance(), nullptr);
    if (hit != nullptr)
        hit->m_bSelected = !hit->m_bSelected;
    for (AnnotateObjs& page : document->GetAnnotations()) {
        for (size_t i = 0; i < page.size(); ++i) {
            AnnotateObj* object = page.at(i);
            if (object == hit) {
                InvalidateObject(*object);
            } else if (!m_ctrlHeld && object->m_bSelected) {
                object->m_bSelected = false;
                InvalidateObject(*object);
            }
        }
    }
}

void ReportView::DeleteSelectedAnnotations()
{
    CRptDoc* document = report();
    if (document == nullptr)
        return;
    int deleted = 0;
    for (AnnotateObjs& page : document->GetAnnotations())
        deleted += page.DeleteSelected();
    // The count spares a full repaint when nothing was selected.
    if (deleted > 0)
        Invalidate();
}

void ReportView::OnLButtonDown(UINT, CPoint point)
{
    SetFocus();
    if (m_rubberBand) {
        m_bandStart = point;
        // The band starts empty, so a click without a drag ends with zero width and height and
        // copies nothing.
        m_bandRect = CRect(point, point);
        m_tracking = true;
        // With the capture, moves and the release still arrive when the pointer leaves the window.
        SetCapture();
        return;
    }
    const FPoint p = ClientToPage(point);
    bool remembered = false;
    // The normal tool remembers a press only when it hits an annotation, a drawing tool only when
    // it falls on the page. Other presses leave m_press at its empty value, and the later handlers
    // pass them on.
    if (m_tool == AT_NORMAL) {
        if (AnnotateObjs* list = PageAnnotations()) {
            AnnotateSelType kind = AST_NONE;
            if (AnnotateObj* object = list->CanSelect(p, HitTolerance(), &kind)) {
                m_press = m_last = p;
                m_pressed = object;
                // Tells a drag what to do: AST_BODY moves the selection, another kind changes only
                // the pressed object.
                m_selKind = kind;
                remembered = true;
            }
        }
    } else if (OnPage(p)) {
        m_press = m_last = p;
        remembered = true;
    }
    if (remembered)
        SetCapture();
    else
        Default();
}

void ReportView::DrawRubberShape(const FPoint& to)
{
    CClientDC dc(this);
    OnPrepareDC(&dc);
    const MDC mdc = MakeMDC(&dc);
    LOGPEN logPen = MAnnotateCombo::m_cLogPen;
    // Inverting the colour makes the XOR outline show the chosen colour on white paper: red
    // 0x0000FF becomes 0xFFFF00, and white 0xFFFFFF XOR 0xFFFF00 is 0x0000FF again. Drawing the
    // same outline a second time restores the pixels.
    logPen.lopnColor ^= 0xFFFFFF;
    CPen pen;
    pen.CreatePenIndirect(&logPen);
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    CPen* oldPen = dc.SelectObject(&pen);
    const int oldRop = dc.SetROP2(R2_XORPEN);
    dc.SetBkMode(TRANSPARENT);
    const CPoint from = mdc.WorldToLogical(m_press.x, m_press.y);
    const CPoint end = mdc.WorldToLogical(to.x, to.y);
    if (m_tool == AT_CIRCLE) {
        dc.Ellipse(from.x, from.y, end.x, end.y);
    } else if (m_tool == AT_RECT || m_tool == AT_TEXT) {
        dc.Rectangle(from.x, from.y, end.x, end.y);
    } else {
        // Lines and arrows alike are previewed as a plain line.
        dc.MoveTo(from);
        dc.LineTo(end);
    }
    // The pen is destroyed before the context at the end of the scope, so it must be selected out
    // first.
    dc.SetROP2(oldRop);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

void ReportView::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_rubberBand && m_tracking) {
        CClientDC dc(this);
        // DrawFocusRect works by XOR: the first call wipes the old band, the second draws the new
        // one. m_bandRect must therefore hold exactly what is on the screen.
        dc.DrawFocusRect(&m_bandRect);
        m_bandRect = CRect(m_bandStart, point);
        m_bandRect.NormalizeRect();
        dc.DrawFocusRect(&m_bandRect);
        return;
    }
    if ((nFlags & MK_LBUTTON) == 0 || m_press == kNoPoint) {
        Default();
        return;
    }
    const FPoint p = ClientToPage(point);
    if (p == m_last)
        return;
    if (m_tool != AT_NORMAL) {
        // Erases the outline at the last point before drawing at the new one. m_last changes only
        // afterwards, as it records which outline is on the screen.
        DrawRubberShape(m_last);
        DrawRubberShape(p);
        m_last = p;
        return;
    }
    if (m_selKind == AST_NONE || m_pressed == nullptr)
        return;
    // A body drag moves only selected objects, so an unselected one needs selecting first.
    // SelectAt also drops the other selections unless Ctrl is held.
    if (!m_pressed->m_bSelected)
        SelectAt(p);
    const double dx = p.x - m_last.x, dy = p.y - m_last.y;
    auto move = [&](AnnotateObj& object, AnnotateSelType kind) {
        const FRect before = object.GetBounds();
        object.Move(kind, dx, dy);
        // The union of the old and new bounds is repainted, otherwise the object would leave a
        // trace at its former place.
        const CRect area = PageToClient(before.United(object.GetBounds()));
        InvalidateRect(&area);
    };
    if (m_selKind == AST_BODY) {
        if (AnnotateObjs* list = PageAnnotations())
            for (AnnotateObj* object : list->GetSelected())
                move(*object, AST_BODY);
    } else {
        move(*m_pressed, m_selKind);
    }
    // The next step is measured from here: a move from (100, 100) to (130, 90) shifts by 30 and
    // -10 once, not again with each later mouse message.
    m_press = m_last = p;
}

void ReportView::FinishDrawing(const FPoint& release)
{
    CRptDoc* document = report();
    FPoint end = release;
    // A click without a drag gets the default size. World y grows upward, so "below" is a
    // subtraction: a click at (1000, 3000) ends at (1500, 2500).
    if (end == m_press)
        end = {m_press.x + kClickObjectSize, m_press.y - kClickObjectSize};
    CRect area = PageToClient(FRect{m_press.x, m_press.y, end.x, end.y});
    area.InflateRect(kNewObjectMargin, kNewObjectMargin);
    InvalidateRect(&area);
    // The lists must reach the current page before it is indexed further down.
    document->EnsureAnnotationPages();
    AnnotateObj* made = nullptr;
    if (int(m_page) < document->NumPages()) {
        FRect rect{m_press.x, m_press.y, end.x, end.y};
        rect.NormalizeRect();
        std::unique_ptr<AnnotateObj> object;
        if (m_tool >= AT_LINE && m_tool <= AT_ARROW_BOTH) {
            object = std::make_unique<LineObj>(m_tool, m_press, end, MAnnotateCombo::m_cLogPen);
        } else if (m_tool == AT_RECT || m_tool == AT_CIRCLE) {
            object = std::make_unique<RectObj>(m_tool, rect, MAnnotateCombo::m_cLogPen, MAnnotateCombo::m_cLogBrush,
                                               MAnnotateCombo::m_cBackColor);
        } else if (m_tool == AT_TEXT) {
            auto text = std::make_unique<TextObj>(rect, MAnnotateCombo::m_cLogPen, MAnnotateCombo::m_cLogBrush,
                                                  MAnnotateCombo::m_cLogFont, MAnnotateCombo::m_cTextColor,
                                                  MAnnotateCombo::m_eTextAlign);
            text->m_bWordWrap = 1;
            // The list takes ownership below, so this plain pointer is kept to open the property
            // sheet on the new text afterwards.
            made = text.get();
            object = std::move(text);
        }
        document->GetAnnotations()[m_page].Add(std::move(object));
    }
    // Drawing tools serve for one object: both the tool box and the view return to the normal
    // tool, before the modal sheet opens.
    if (ReportFrame* owner = frame())
        owner->GetAnnotateCombo().SetCurSel(AT_NORMAL);
    m_tool = AT_NORMAL;
    if (made != nullptr)
        EditProperties(*made);
}

void ReportView::OnLButtonUp(UINT, CPoint point)
{
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
    if (m_rubberBand) {
        if (m_tracking)
            FinishRubberBand();
        return;
    }
    const FPoint p = ClientToPage(point);
    if (m_tool == AT_NORMAL) {
        // Pressing an object that is already selected keeps the selection, which also preserves it
        // after a drag. Otherwise the release counts as a click and selects or clears.
        if (m_pressed == nullptr || !m_pressed->m_bSelected)
            SelectAt(p);
        m_pressed = nullptr;
        m_selKind = AST_NONE;
        ResetGesture();
        return;
    }
    if (m_press == kNoPoint) {
        Default();
        return;
    }
    // Removes the outline left by the last move. A release off the page then drops the drawing
    // without making an object.
    DrawRubberShape(m_last);
    if (OnPage(p)) {
        FinishDrawing(p);
        // Comes after FinishDrawing, which still reads m_press.
        ResetGesture();
        return;
    }
    ResetGesture();
    Default();
}

BOOL ReportView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_rubberBand) {
        SetCursor(LoadCursor(nullptr, IDC_CROSS));
        return TRUE;
    }
    CPoint cursor;
    GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    const FPoint p = ClientToPage(cursor);
    if (m_tool != AT_NORMAL && OnPage(p)) {
        SetCursor(LoadCursor(nullptr, m_tool == AT_TEXT ? IDC_IBEAM : IDC_CROSS));
        return TRUE;
    }
    if (m_tool == AT_NORMAL) {
        if (AnnotateObjs* list = PageAnnotations()) {
            AnnotateSelType kind = AST_NONE;
            if (list->CanSelect(p, HitTolerance(), &kind) != nullptr) {
                SetCursor(LoadCursor(nullptr, kind == AST_BODY ? IDC_HAND : IDC_SIZEALL));
                return TRUE;
            }
        }
    }
    (void)pWnd;
    (void)nHitTest;
    (void)message;
    return BOOL(Default());
}

void ReportView::OnToolChosen()
{
    // The tool box index serves directly as the tool number. Clamping keeps an index outside the
    // list within the known tools.
    if (ReportFrame* owner = frame())
        m_tool = std::clamp(owner->GetAnnotateCombo().GetCurSel(), int(AT_NORMAL), int(AT_TEXT));
}

void ReportView::OnDeleteAnnotations()
{
    CRptDoc* document = report();
    if (document == nullptr || !document->HasAnnotationLists())
        return;
    document->DeleteAnnotations();
    Invalidate();
}

void ReportView::OnUpdateDeleteAnnotations(CCmdUI* pCmdUI)
{
    const CRptDoc* document = report();
    pCmdUI->Enable(document != nullptr && document->HasAnnotations());
}

// Properties.

void ReportView::EditProperties(AnnotateObj& object)
{
    // The sheet edits a copy and the page shows each change at once; Cancel puts the object back.
    const std::unique_ptr<AnnotateObj> before = object.Clone();
    const std::unique_ptr<AnnotateObj> copy = object.Clone();
    // While the modal sheet runs, OnAnnotationEdited writes its interim values into this object.
    // Hence Cancel has to restore the earlier state, and the pointer is cleared once the sheet
    // closes.
    m_edited = &object;
    AnnotateSheet sheet(*copy, this);
    if (sheet.DoModal() == IDOK) {
        object.Assign(*copy);
        MAnnotateCombo::UpdateDefaults(object);
    } else {
        object.Assign(*before);
    }
    m_edited = nullptr;
    Invalidate();
}

void ReportView::OnProperties()
{
    const CPoint point = m_rightClick;
    // The point is used once, so a later Properties command without a new click does nothing.
    m_rightClick = CPoint(-1, -1);
    if (point == CPoint(-1, -1))
        return;
    if (AnnotateObjs* list = PageAnnotations())
        if (AnnotateObj* object = list->CanSelect(ClientToPage(point), HitTolerance(), nullptr))
            EditProperties(*object);
}

LRESULT ReportView::OnAnnotationEdited(WPARAM, LPARAM lParam)
{
    auto* values = reinterpret_cast<AnnotateObj*>(lParam);
    // Ignores messages that arrive with no sheet open, and values of another class than the edited
    // object, which Assign could not sensibly take.
    if (m_edited == nullptr || values == nullptr || values->GetRuntimeClass() != m_edited->GetRuntimeClass())
        return 0;
    m_edited->Assign(*values);
    MAnnotateCombo::UpdateDefaults(*m_edited);
    Invalidate();
    return 0;
}

void ReportView::OnLButtonDblClk(UINT, CPoint point)
{
    SetFocus();
    // A double click borrows the right-click point, so both ways to the properties share one path.
    m_rightClick = point;
    OnProperties();
}

// Context menu.

void ReportView::OnRButtonUp(UINT, CPoint point)
{
    // OnContextMenu expects screen coordinates, while button messages carry client ones.
    CPoint screen = point;
    ClientToScreen(&screen);
    OnContextMenu(this, screen);
}

void ReportView::OnContextMenu(CWnd*, CPoint point)
{
    SetFocus();
    CPoint client = point;
    // The point (-1, -1) means the menu was called from the keyboard. It then opens near the
    // window's corner, with client kept for hit testing and point for placing the menu.
    if (point == CPoint(-1, -1)) {
        client = CPoint(5, 5);
        point = client;
        ClientToScreen(&point);
    } else {
        ScreenToClient(&client);
    }
    m_rightClick = client;
    CMenu menu;
    if (!menu.LoadMenu(IDR_REPORT_POPUPS))
        return;
    CMenu* popup = menu.GetSubMenu(2);
    if (popup == nullptr)
        return;
    constexpr UINT kLastSeparator = 10, kPropertiesSeparator = 8;
    // Removing an entry shifts those after it, so position 10 goes before position 8, and both
    // before the commands removed in the loop.
    popup->RemoveMenu(kLastSeparator, MF_BYPOSITION);
    const AnnotateObjs* list = PageAnnotations();
    if (list == nullptr || list->CanSelect(ClientToPage(client), HitTolerance(), nullptr) == nullptr) {
        popup->RemoveMenu(ID_ANNOTATE_PROPERTIES, MF_BYCOMMAND);
        popup->RemoveMenu(kPropertiesSeparator, MF_BYPOSITION);
    }
    bool anyClipboard = false;
    for (const UINT id : {UINT(ID_REPORT_CUT), UINT(ID_REPORT_COPY), UINT(ID_REPORT_PASTE), UINT(ID_REPORT_PREV_ENTRY),
                          UINT(ID_REPORT_NEXT_ENTRY), UINT(ID_REPORT_CHOOSE_ENTRY), UINT(ID_REPORT_SIGN_OFF)}) {
        // Asks each command's own update handler, so the menu follows the same rules as the other
        // places that use it. Disabled commands are taken out rather than greyed.
        CTestCmdUI state;
        state.m_nID = id;
        state.DoUpdate(this, TRUE);
        const bool enabled = state.m_bEnabled;
        if (!enabled)
            popup->RemoveMenu(id, MF_BYCOMMAND);
        else if (id == ID_REPORT_CUT || id == ID_REPORT_COPY || id == ID_REPORT_PASTE)
            anyClipboard = true;
    }
    // With cut, copy and paste all gone, the entry left at the top goes too.
    if (!anyClipboard)
        popup->RemoveMenu(0, MF_BYPOSITION);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}
