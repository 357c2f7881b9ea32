// The page view's drawing: the page, the snap grid, the margins, the header and footer frames and the
// groups, with the selected ones in their trackers.
#include "CPgVw.h"

#include "CRptDoc.h"
#include "ReportWindowRecord.h"
#include <framework/ui/drawing/CBrush.h>
#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CFont.h>
#include <framework/ui/drawing/CPen.h>
#include <framework/ui/windows/CRectTracker.h>
#include <resources/Resources.h>
#include <resources/report_ids.h>

namespace {

constexpr COLORREF kFrameColour = RGB(96, 96, 96);
constexpr COLORREF kOutsideColour = RGB(64, 64, 64);
constexpr COLORREF kGroupColour = RGB(0, 0, 160);

// The type number is the index, so the names must stay in the order of the types: 2 gives "Page
// number", while -1 or 8 lies outside the eight names and gives "Group".
const char* typeName(int type)
{
    static const char* const kNames[] = {"Text",           "Method name", "Page number", "Print date",
                                         "Object details", "Chromatogram", "Peak table", "User name"};
    return type >= 0 && type < int(std::size(kNames)) ? kNames[type] : "Group";
}

} // namespace

void CPgVw::OnDraw(CDC* pDC)
{
    const CRptDoc* document = report();
    if (!m_editor || document == nullptr || !document->IsIdle())
        return;
    // Rebuilt on each paint, so a zoom or mode changed since the last one is followed before
    // anything is placed.
    UpdateMapping();
    const PageMapping& mapping = m_editor->Mapping();
    const CRect page = mapping.ToDevice(m_editor->PageRect());
    CRect clip;
    pDC->GetClipBox(&clip);
    // What is drawn later covers what came before: surroundings, white page, grid, margins,
    // frames, and the groups on top.
    pDC->FillSolidRect(&clip, kOutsideColour);
    pDC->FillSolidRect(&page, RGB(255, 255, 255));
    DrawGrid(pDC, page);
    if (ReportEditorState::Current().showMargins != 0)
        DrawMargins(pDC);
    if (m_editor->Mode() != PageLayoutEditor::kBodyMode)
        DrawFrames(pDC);
    const std::vector<GroupRef> groups = m_editor->ModeGroups();
    if (groups.empty() && m_editor->Mode() == PageLayoutEditor::kBodyMode && !pDC->IsPrinting()) {
        // One page's size at the origin, not PageRect, which covers the whole strip in body mode;
        // the text is thus centred on the first page. It is left out when printing.
        CRect first = mapping.ToDevice(CRect(CPoint(0, 0), m_editor->PageSize()));
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(kFrameColour);
        pDC->DrawText(Resources::string(IDS_LAYOUT_EMPTY_BODY), &first, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    for (const GroupRef& ref : groups)
        DrawGroup(pDC, ref);
}

void CPgVw::DrawGrid(CDC* dc, const CRect& page)
{
    const SnapDef& snap = SnapDef::Current();
    // Modes 2 to 4 each have their own pair of columns and rows: mode 2 reads values 10 and 11,
    // mode 3 reads 12 and 13, mode 4 reads 14 and 15. Other modes draw no grid.
    const int mode = snap.m_values[0];
    if (mode < 2 || mode > 4)
        return;
    const int columns = std::max(1, snap.m_values[size_t(6 + 2 * mode)]);
    int rows = snap.m_values[size_t(7 + 2 * mode)];
    // The row count is for the whole strip of body pages. A header and its footer share one page,
    // so they get one page's part of it.
    if (m_editor->Mode() != PageLayoutEditor::kBodyMode)
        rows /= PageLayoutEditor::kBodyPages;
    rows = std::max(1, rows);
    // A cell is at least one pixel, or the divisions below would fail and the loops would never
    // advance.
    const int cellWidth = std::max(1, page.Width() / columns);
    const int cellHeight = std::max(1, page.Height() / rows);
    const COLORREF colour = COLORREF(snap.m_values[5]);
    CRect clip;
    dc->GetClipBox(&clip);
    clip.IntersectRect(clip, page);
    // Starts on the grid line at or before the clip's edge: with cells of 40 and a clip starting
    // at 250, 250 / 40 * 40 = 240. Partial repaints therefore meet the lines already on the page.
    const int firstX = clip.left / cellWidth * cellWidth;
    const int firstY = clip.top / cellHeight * cellHeight;
    // Value 1 chooses lines, with style, width and colour from values 2 to 5; anything else draws
    // points.
    if (snap.m_values[1] == 1) {
        LOGPEN logPen;
        logPen.lopnStyle = unsigned(snap.m_values[2]);
        logPen.lopnWidth = POINT{snap.m_values[3], snap.m_values[4]};
        logPen.lopnColor = colour;
        CPen pen;
        pen.CreatePenIndirect(&logPen);
        CPen* old = dc->SelectObject(&pen);
        for (int x = firstX; x <= clip.right; x += cellWidth) {
            dc->MoveTo(x, clip.top);
            dc->LineTo(x, clip.bottom);
        }
        for (int y = firstY; y <= clip.bottom; y += cellHeight) {
            dc->MoveTo(clip.left, y);
            dc->LineTo(clip.right, y);
        }
        // The old pen goes back before the local one is destroyed, as GDI must not delete a pen
        // that is still selected.
        dc->SelectObject(old);
        return;
    }
    // Points: one pixel at every crossing; too dense a grid would only grey the page.
    if (cellWidth < 3 || cellHeight < 3)
        return;
    for (int y = firstY; y <= clip.bottom; y += cellHeight)
        for (int x = firstX; x <= clip.right; x += cellWidth)
            dc->SetPixel(x, y, colour);
}

void CPgVw::DrawMargins(CDC* dc)
{
    const RptMethod& method = m_editor->Method();
    const CSize size = m_editor->PageSize();
    const CRect page = m_editor->PageRect();
    const PageMapping& mapping = m_editor->Mapping();
    // Width 0 gives a pen of one pixel; GDI draws dashed and dotted styles only with such thin
    // pens.
    CPen pen(PS_DASHDOT, 0, kFrameColour);
    CPen* old = dc->SelectObject(&pen);
    const auto line = [&](CPoint from, CPoint to) {
        dc->MoveTo(mapping.ToDevice(from));
        dc->LineTo(mapping.ToDevice(to));
    };
    // The side margins run down the whole strip. Right and bottom margins are measured from the
    // far edge: a width of 210 with a right margin of 15 puts the line at 195.
    line({method.marginLeft, 0}, {method.marginLeft, page.bottom});
    line({size.cx - method.marginRight, 0}, {size.cx - method.marginRight, page.bottom});
    line({0, method.marginTop}, {size.cx, method.marginTop});
    // Drawn only when a single page is shown; in body mode there is no bottom line.
    if (m_editor->Mode() != PageLayoutEditor::kBodyMode)
        line({0, size.cy - method.marginBottom}, {size.cx, size.cy - method.marginBottom});
    dc->SelectObject(old);
}

// Only for the header modes: ModeAreas must give the header's area first and the footer's second,
// since both are read by index.
void CPgVw::DrawFrames(CDC* dc)
{
    const std::vector<int> areas = m_editor->ModeAreas();
    const bool second = m_editor->Mode() == PageLayoutEditor::kSecondHeaderMode;
    const PageMapping& mapping = m_editor->Mapping();
    CPen pen(PS_DOT, 0, kFrameColour);
    CPen* oldPen = dc->SelectObject(&pen);
    // A hollow brush leaves the grid and margins visible inside the frames.
    CGdiObject* oldBrush = dc->SelectStockObject(HOLLOW_BRUSH);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(kFrameColour);
    const CRect frames[] = {mapping.ToDevice(m_editor->HeaderRect(areas[0])),
                            mapping.ToDevice(m_editor->FooterRect(areas[1]))};
    const kw::res::StringId labels[] = {second ? IDS_LAYOUT_SECOND_HEADER_LABEL : IDS_LAYOUT_HEADER_LABEL,
                                        second ? IDS_LAYOUT_SECOND_FOOTER_LABEL : IDS_LAYOUT_FOOTER_LABEL};
    for (int i = 0; i < 2; ++i) {
        dc->Rectangle(&frames[i]);
        const CString label = Resources::string(labels[i]);
        const CSize extent = dc->GetTextExtent(label);
        // The label stands on the frame's top edge: a top of 200 and a text height of 16 put it at
        // 184.
        dc->TextOut(frames[i].left, frames[i].top - extent.cy, label);
    }
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

void CPgVw::DrawGroup(CDC* dc, GroupRef ref)
{
    const RptGrp& group = m_editor->Group(ref);
    // Measured from the page's top left and drawn without taking off the scroll position, unlike
    // in the mouse code, which works in client points.
    CRect rect = m_editor->DeviceRect(ref);
    CPen pen(PS_SOLID, 0, kGroupColour);
    CPen* oldPen = dc->SelectObject(&pen);
    CGdiObject* oldBrush = dc->SelectStockObject(HOLLOW_BRUSH);
    dc->Rectangle(&rect);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(kGroupColour);
    CRect text = rect;
    text.DeflateRect(2, 1);
    // A group without text of its own shows the name of its type, cut with an ellipsis when too
    // long.
    dc->DrawText(group.text.IsEmpty() ? CString(typeName(group.type)) : group.text, &text,
                 DT_LEFT | DT_TOP | DT_SINGLELINE | DT_END_ELLIPSIS);
    if (group.selected) {
        // OnLButtonDown tests for handles with the same tracker styles; change both together, or
        // the handles drawn will not be those that react.
        CRectTracker tracker(&rect, CRectTracker::solidLine | CRectTracker::resizeOutside);
        tracker.Draw(dc);
    }
}
