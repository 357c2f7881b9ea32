// The page areas, hit testing, selection and snapping of the page editor.
#include "PageLayoutEditor.h"

#include "ReportWindowRecord.h"
#include <algorithm>

PageLayoutEditor::PageLayoutEditor(RptMethod& method, std::function<void()> changed)
    : m_method(method), m_changed(std::move(changed))
{
}

int PageLayoutEditor::Mode() const
{
    return ReportEditorState::Current().currentSection;
}

CSize PageLayoutEditor::PageSize() const
{
    const QSize size = m_method.GetPageSize();
    return {size.width(), size.height()};
}

// In body mode the surface is kBodyPages pages stacked on top of each other, in the header modes a
// single page.
CRect PageLayoutEditor::PageRect() const
{
    const CSize page = PageSize();
    return {0, 0, page.cx, Mode() == kBodyMode ? kBodyPages * page.cy : page.cy};
}

// The header comes before its footer; HitArea relies on that order when it takes entries 0 and 1.
std::vector<int> PageLayoutEditor::ModeAreas() const
{
    switch (Mode()) {
    case kHeaderMode:
        return {RptMethod::kHeader, RptMethod::kFooter};
    case kSecondHeaderMode:
        return {RptMethod::kSecondHeader, RptMethod::kSecondFooter};
    default:
        return {RptMethod::kBody};
    }
}

std::vector<GroupRef> PageLayoutEditor::ModeGroups() const
{
    std::vector<GroupRef> refs;
    for (int area : ModeAreas())
        for (int i = 0; i < int(m_method.Groups(area).size()); ++i)
            refs.push_back({area, i});
    return refs;
}

// Groups measure upwards from the page bottom, rectangles downwards from the top. On a page 1000
// high, a group with Top() 300 and bottom 200 gives a rectangle from 700 to 800.
CRect PageLayoutEditor::LogicalRect(GroupRef ref) const
{
    const RptGrp& group = Group(ref);
    const int height = PageSize().cy;
    return {group.left, height - group.Top(), group.Right(), height - group.bottom};
}

// The inverse of LogicalRect: a rectangle bottom of 800 on a page 1000 high gives 200 again. The
// first page's height is used in body mode too, so a group further down gets a negative bottom,
// for example 1000 - 1200 = -200.
void PageLayoutEditor::SetLogicalRect(GroupRef ref, const CRect& rect)
{
    RptGrp& group = Group(ref);
    group.left = rect.left;
    group.width = rect.Width();
    group.height = rect.Height();
    group.bottom = PageSize().cy - rect.bottom;
}

CRect PageLayoutEditor::DeviceBounds(const std::vector<GroupRef>& refs) const
{
    CRect bounds;
    for (size_t i = 0; i < refs.size(); ++i) {
        const CRect rect = DeviceRect(refs[i]);
        // Starting from the first rectangle keeps the default one out of the union.
        if (i == 0)
            bounds = rect;
        bounds.left = std::min(bounds.left, rect.left);
        bounds.top = std::min(bounds.top, rect.top);
        bounds.right = std::max(bounds.right, rect.right);
        bounds.bottom = std::max(bounds.bottom, rect.bottom);
    }
    return bounds;
}

// The upper third of the space between the margins, widened to take in groups that reach beyond
// it. With a page height of 1100 and margins of 100, the third is 300 and the area runs from 100
// to 400.
CRect PageLayoutEditor::HeaderRect(int area) const
{
    const CSize page = PageSize();
    const int top = m_method.marginTop;
    const int bottomMargin = m_method.marginBottom;
    CRect rect(m_method.marginLeft, top, page.cx - m_method.marginRight,
               top + (page.cy - bottomMargin - top) / 3);
    const auto& groups = m_method.Groups(area);
    for (int i = 0; i < int(groups.size()); ++i) {
        const CRect group = LogicalRect({area, i});
        rect.left = std::min(rect.left, group.left);
        rect.top = std::min(rect.top, group.top);
        rect.right = std::max(rect.right, group.right);
        rect.bottom = std::max(rect.bottom, group.bottom);
    }
    return rect;
}

CRect PageLayoutEditor::FooterRect(int area) const
{
    const CSize page = PageSize();
    const int edge = page.cy - m_method.marginBottom;
    CRect rect(m_method.marginLeft, edge - (page.cy - m_method.marginTop - m_method.marginBottom) / 3,
               page.cx - m_method.marginRight, edge);
    const auto& groups = m_method.Groups(area);
    // With groups present the area starts with no height at the bottom margin and grows up to the
    // highest group; the full third is used only while the footer is empty.
    if (!groups.empty())
        rect.top = edge;
    for (int i = 0; i < int(groups.size()); ++i) {
        const CRect group = LogicalRect({area, i});
        rect.left = std::min(rect.left, group.left);
        rect.top = std::min(rect.top, group.top);
        rect.right = std::max(rect.right, group.right);
        rect.bottom = std::max(rect.bottom, group.bottom);
    }
    return rect;
}

// In body mode each point belongs to the body, even one off the page. Otherwise the header is
// tested first and wins where the two areas overlap, and kAreas means neither was hit.
int PageLayoutEditor::HitArea(CPoint device) const
{
    const std::vector<int> areas = ModeAreas();
    if (areas.size() == 1)
        return RptMethod::kBody;
    if (m_mapping.ToDevice(HeaderRect(areas[0])).PtInRect(device))
        return areas[0];
    if (m_mapping.ToDevice(FooterRect(areas[1])).PtInRect(device))
        return areas[1];
    return RptMethod::kAreas;
}

// With searchOrder 0 the last group is tested first, so of two overlapping groups 0 and 1 the hit
// is 1; other values find 0. A miss gives an invalid reference.
GroupRef PageLayoutEditor::GroupAt(CPoint device, int searchOrder) const
{
    std::vector<GroupRef> refs = ModeGroups();
    if (searchOrder == 0)
        std::reverse(refs.begin(), refs.end());
    for (const GroupRef& ref : refs)
        if (DeviceRect(ref).PtInRect(device))
            return ref;
    return {};
}

int PageLayoutEditor::AreaOfGroups(const std::vector<GroupRef>& refs)
{
    if (refs.empty())
        return RptMethod::kAreas;
    for (const GroupRef& ref : refs)
        if (ref.area != refs.front().area)
            return RptMethod::kAreas;
    return refs.front().area;
}

std::vector<GroupRef> PageLayoutEditor::Selected() const
{
    std::vector<GroupRef> refs;
    for (const GroupRef& ref : ModeGroups())
        if (Group(ref).selected)
            refs.push_back(ref);
    return refs;
}

// The stored anchor may have been deselected or its group removed since, so it is checked on each
// use, the index before the group is read.
GroupRef PageLayoutEditor::Anchor() const
{
    const bool present = m_anchor.IsValid() && m_anchor.index < int(m_method.Groups(m_anchor.area).size());
    return present && Group(m_anchor).selected ? m_anchor : GroupRef{};
}

// Does nothing without the edit right. A group already in the wanted state returns early, so
// selecting it again does not make it the anchor.
void PageLayoutEditor::SetSelected(GroupRef ref, bool on)
{
    if (!m_editRight || !ref.IsValid() || Group(ref).selected == on)
        return;
    Group(ref).selected = on;
    if (on)
        m_anchor = ref;
}

void PageLayoutEditor::DeselectOthers(GroupRef keep)
{
    m_anchor = {};
    for (const GroupRef& ref : ModeGroups())
        if (!(ref == keep))
            SetSelected(ref, false);
}

void PageLayoutEditor::DeselectAll()
{
    // The default reference matches no group, so none is kept.
    DeselectOthers({});
}

// Normalizing lets the band be dragged in any direction. Groups outside it are deselected, so the
// band replaces the earlier selection.
void PageLayoutEditor::SelectInBand(CRect band)
{
    band.NormalizeRect();
    for (const GroupRef& ref : ModeGroups()) {
        CRect meet;
        SetSelected(ref, meet.IntersectRect(DeviceRect(ref), band));
    }
}

// Places the index just outside the list, so the next step lands on the first group or, from the
// end, on the last.
void PageLayoutEditor::ResetTabIndex(bool fromEnd)
{
    m_tabIndex = fromEnd ? int(ModeGroups().size()) : -1;
}

bool PageLayoutEditor::SelectNext(bool backwards)
{
    const std::vector<GroupRef> refs = ModeGroups();
    if (m_editRight)
        m_tabIndex += backwards ? -1 : 1;
    // Stepping past either end leaves the selection as it is and rearms the index. With three
    // groups, going on from index 2 gives 3, returns false and resets to -1, and the next call
    // selects group 0.
    if (!m_editRight || m_tabIndex < 0 || m_tabIndex >= int(refs.size())) {
        ResetTabIndex(backwards);
        return false;
    }
    for (int i = 0; i < int(refs.size()); ++i)
        Group(refs[size_t(i)]).selected = i == m_tabIndex;
    return true;
}

// A negative mode means the one stored in the snap settings. Mode 1 centres the group across the
// page and keeps its top, modes 2 to 4 snap to a grid, and other values leave it where it is.
void PageLayoutEditor::SnapGroup(GroupRef ref, int mode)
{
    const SnapDef& snap = SnapDef::Current();
    if (mode < 0)
        mode = snap.m_values[0];
    CRect rect = LogicalRect(ref);
    if (mode == 1) {
        rect.MoveToXY((PageSize().cx - rect.Width()) / 2, rect.top);
        SetLogicalRect(ref, rect);
        return;
    }
    if (mode < 2 || mode > 4)
        return;
    // Each grid mode has its own pair of values: mode 2 reads entries 10 and 11, mode 3 reads 12
    // and 13, mode 4 reads 14 and 15. The lower limit of 1 keeps the divisions below from dividing
    // by zero.
    const int columns = std::max(1, snap.m_values[size_t(6 + 2 * mode)]);
    int rows = snap.m_values[size_t(7 + 2 * mode)];
    // The row count covers the whole body surface of kBodyPages pages, while the header modes show
    // one page, so they get their share of the rows.
    if (Mode() != kBodyMode)
        rows /= kBodyPages;
    rows = std::max(1, rows);
    const CPoint corner = m_mapping.ToDevice(PageRect().BottomRight());
    const int cellWidth = std::max(1, corner.x / columns);
    const int cellHeight = std::max(1, corner.y / rows);
    // Rounds to the closer grid line, with a tie going up: for a cell of 10, 14 gives 10 and 15
    // gives 20.
    const auto nearest = [](int value, int cell) {
        const int below = value / cell * cell;
        return (value - below) * 2 >= cell ? below + cell : below;
    };
    CRect device = DeviceRect(ref);
    device.MoveToXY(nearest(device.left, cellWidth), nearest(device.top, cellHeight));
    // Only the position changes: the size stays in logical units, whatever rounding the mapping does.
    const CPoint topLeft = m_mapping.ToLogical(device.TopLeft());
    rect.MoveToXY(topLeft);
    SetLogicalRect(ref, rect);
}
