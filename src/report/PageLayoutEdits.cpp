// The page editor's changes to the groups: moving, resizing, nudging, aligning, adding and deleting.
#include "PageLayoutEditor.h"

#include <algorithm>
#include <framework/ui/windows/Input.h>

// Closes every edit here. Passing layout as true clears the method's sign-off requirement before
// the callback hears of the change; ApplyMethod passes false because its settings bring their own
// value.
void PageLayoutEditor::Changed(bool layout)
{
    // A report signed off for one layout is not signed off for another.
    if (layout)
        m_method.signOffRequired = 0;
    // An empty std::function throws when called, so an editor made without a callback skips this.
    if (m_changed)
        m_changed();
}

// The stack is chosen by the mode in force now, and Undo and Redo pop by the mode in force then,
// so an edit can be undone only in the mode it was made in.
void PageLayoutEditor::Record(std::unique_ptr<CUndoObj> record)
{
    ReportUndoStacks::Current().Record(Mode(), std::move(record));
}

// Replays recorded rectangles for undo and redo. The two lists run in parallel, so rects needs at
// least as many entries as refs. Nothing is snapped here, since the recorded rectangles already
// include the snapping.
void PageLayoutEditor::MoveByLogical(const std::vector<GroupRef>& refs, const std::vector<CRect>& rects)
{
    for (size_t i = 0; i < refs.size(); ++i)
        SetLogicalRect(refs[i], rects[i]);
}

void PageLayoutEditor::MoveGroups(const std::vector<GroupRef>& refs, CSize deviceOffset, bool record, bool snap)
{
    if (!m_editRight || refs.empty() || deviceOffset == CSize(0, 0))
        return;
    // Converted once for all the groups, so rounding cannot shift them against one another; only
    // snapping, done group by group, can.
    const CSize offset = m_mapping.ToLogical(deviceOffset);
    auto undo = std::make_unique<CUndoObj>(CUndoObj::kMove);
    undo->refs = refs;
    undo->offset = offset;
    for (const GroupRef& ref : refs) {
        CRect rect = LogicalRect(ref);
        undo->oldRects.push_back(rect);
        rect.OffsetRect(offset);
        SetLogicalRect(ref, rect);
        if (snap)
            SnapGroup(ref);
        // Read back instead of taken from rect, so that redo returns the group to where snapping
        // left it.
        undo->newRects.push_back(LogicalRect(ref));
    }
    if (record)
        Record(std::move(undo));
    Changed(true);
}

// Sets the rectangle, snaps it, then compares the outcome with the start. An unchanged result
// leaves before Changed, so it neither adds an undo step nor touches the sign-off.
void PageLayoutEditor::ResizeGroup(GroupRef ref, const CRect& deviceRect, bool record, bool snap)
{
    if (!m_editRight || !ref.IsValid())
        return;
    auto undo = std::make_unique<CUndoObj>(CUndoObj::kResize);
    undo->refs = {ref};
    undo->oldRects = {LogicalRect(ref)};
    SetLogicalRect(ref, m_mapping.ToLogical(deviceRect));
    if (snap)
        SnapGroup(ref);
    undo->newRects = {LogicalRect(ref)};
    if (undo->newRects == undo->oldRects)
        return; // held at its smallest: nothing to undo
    if (record)
        Record(std::move(undo));
    Changed(true);
}

// Shift alone moves the whole selection through MoveGroups; Ctrl sizes a single group through
// ResizeGroup. Both record the step and snap. A key other than left, right or up counts as down.
void PageLayoutEditor::Nudge(UINT key, bool shift, bool ctrl)
{
    const std::vector<GroupRef> selected = Selected();
    if (selected.empty() || (!shift && !ctrl))
        return;
    if (!ctrl) {
        const CSize step = key == VK_LEFT ? CSize(-1, 0) : key == VK_RIGHT ? CSize(1, 0)
                         : key == VK_UP   ? CSize(0, -1) : CSize(0, 1);
        MoveGroups(selected, step, true);
        return;
    }
    // Without a valid anchor the first selected group is sized.
    const GroupRef ref = Anchor().IsValid() ? Anchor() : selected.front();
    CRect rect = DeviceRect(ref);
    // With 1 the edge named by the key moves outwards, with -1 inwards.
    const int s = shift ? -1 : 1;
    constexpr int kSmallest = 5;
    switch (key) {
    case VK_LEFT:
        // The opposite edge stays put and limits this one. With right at 106, shrinking takes left
        // from 100 to 101, and the next press gives min(102, 101), so the width stays at 5 pixels.
        rect.left = std::min(rect.left - s, rect.right - kSmallest);
        break;
    case VK_UP:
        rect.top = std::min(rect.top - s, rect.bottom - kSmallest);
        break;
    case VK_RIGHT:
        rect.right = std::max(rect.right + s, rect.left + kSmallest);
        break;
    default:
        rect.bottom = std::max(rect.bottom + s, rect.top + kSmallest);
        break;
    }
    ResizeGroup(ref, rect, true);
}

// Lines the groups up with one reference rectangle, taken before the loop so that moving a group
// cannot alter it. Each group that changes gets its own undo record, so aligning three groups can
// take three undos.
void PageLayoutEditor::AlignSelected(Align how)
{
    const std::vector<GroupRef> selected = Selected();
    if (selected.empty() || !m_editRight)
        return;
    const GroupRef anchor = Anchor();
    const bool hasAnchor = anchor.IsValid();
    // The anchor is the reference if there is one. Otherwise sizing copies the last selected group
    // and aligning uses the bounds of the whole selection. The comparison relies on the three size
    // values standing last in Align.
    const CRect reference = hasAnchor ? DeviceRect(anchor)
                          : how >= kSameWidth ? DeviceRect(selected.back())
                                              : DeviceBounds(selected);
    for (const GroupRef& ref : selected) {
        // The anchor is its own reference and stays as it is, except that centring uses no
        // reference and so applies to it too.
        if (hasAnchor && ref == anchor && how != kCentre)
            continue;
        const CRect rect = DeviceRect(ref);
        switch (how) {
        case kAlignLeft:
            // With the reference's left at 40 and the group's at 65 the offset is -25. Snapping is
            // off because it could pull the group away from the line; a zero offset makes
            // MoveGroups return without a record.
            MoveGroups({ref}, CSize(reference.left - rect.left, 0), true, false);
            break;
        case kAlignRight:
            MoveGroups({ref}, CSize(reference.right - rect.right, 0), true, false);
            break;
        case kAlignTop:
            MoveGroups({ref}, CSize(0, reference.top - rect.top), true, false);
            break;
        case kAlignBottom:
            MoveGroups({ref}, CSize(0, reference.bottom - rect.bottom), true, false);
            break;
        case kCentre: {
            // Centring is snap mode 1 for this group alone.
            const CRect before = LogicalRect(ref);
            SnapGroup(ref, 1);
            const CRect after = LogicalRect(ref);
            if (after == before)
                break;
            auto undo = std::make_unique<CUndoObj>(CUndoObj::kMove);
            undo->refs = {ref};
            undo->offset = CSize(after.left - before.left, 0);
            undo->oldRects = {before};
            undo->newRects = {after};
            Record(std::move(undo));
            Changed(true);
            break;
        }
        default: {
            CRect sized = rect;
            // The two negated tests let kSameSize pass both, while kSameWidth and kSameHeight each
            // pass one. The top left corner stays.
            if (how != kSameHeight)
                sized.right = sized.left + reference.Width();
            if (how != kSameWidth)
                sized.bottom = sized.top + reference.Height();
            if (sized != rect)
                ResizeGroup(ref, sized, true, false);
            break;
        }
        }
    }
}

// Appends the groups first, because the rectangle functions work on groups of the method, and then
// moves each to its place.
void PageLayoutEditor::AddGroupsAt(std::vector<RptGrp> groups, int area, CPoint device, bool record)
{
    if (!m_editRight || groups.empty() || area < 0 || area >= RptMethod::kAreas)
        return;
    auto& list = m_method.Groups(area);
    const int first = int(list.size());
    for (RptGrp& group : groups) {
        group.selected = false;
        list.push_back(group);
    }
    std::vector<GroupRef> added;
    for (int i = first; i < int(list.size()); ++i)
        added.push_back({area, i});
    const CRect bounds = DeviceBounds(added);
    for (const GroupRef& ref : added) {
        const CRect rect = DeviceRect(ref);
        // Distance from the common top left corner. Groups with lefts at 30 and 50, added at x
        // 200, land at 200 and 220 before snapping.
        const int dx = bounds.Width() > 0 ? rect.left - bounds.left : 0;
        const int dy = bounds.Height() > 0 ? rect.top - bounds.top : 0;
        CRect placed = LogicalRect(ref);
        placed.MoveToXY(m_mapping.ToLogical(CPoint(device.x + dx, device.y + dy)));
        SetLogicalRect(ref, placed);
        SnapGroup(ref);
    }
    if (record) {
        auto undo = std::make_unique<CUndoObj>(CUndoObj::kAddGroups);
        undo->area = area;
        undo->point = m_mapping.ToLogical(device);
        // The indices are enough here: undo takes the groups off the page into the record, and
        // redo puts them back from it.
        for (const GroupRef& ref : added)
            undo->indices.push_back(ref.index);
        Record(std::move(undo));
    }
    Changed(true);
}

CPoint PageLayoutEditor::PlaceFor(int area) const
{
    CPoint place = m_mapping.ToDevice(CPoint(m_method.marginLeft, m_method.marginTop));
    if (area == RptMethod::kHeader || area == RptMethod::kSecondHeader)
        place.y = m_mapping.ToDevice(HeaderRect(area)).top;
    else if (area == RptMethod::kFooter || area == RptMethod::kSecondFooter)
        place.y = m_mapping.ToDevice(FooterRect(area)).top;
    std::vector<GroupRef> there;
    for (int i = 0; i < int(m_method.Groups(area).size()); ++i)
        there.push_back({area, i});
    // Existing groups override the area's top, so the new place lies below the lowest of them; x
    // stays at the left margin.
    if (!there.empty())
        place.y = DeviceBounds(there).bottom + 10;
    return place;
}

// Keeps the anchor on the same group when an earlier one goes: removing index 2 turns anchor 4
// into 3. Removing the anchor's own group clears it.
void PageLayoutEditor::FixAnchorAfterRemoval(int area, int index)
{
    if (m_anchor.area != area)
        return;
    if (m_anchor.index == index)
        m_anchor = {};
    else if (m_anchor.index > index)
        --m_anchor.index;
}

// Expects valid indices in ascending order. Erasing from the last one back keeps the earlier
// indices right, and removed still comes out in the order of indices.
std::vector<RptGrp> PageLayoutEditor::RemoveIndices(int area, const std::vector<int>& indices)
{
    auto& list = m_method.Groups(area);
    std::vector<RptGrp> removed(indices.size());
    for (size_t k = indices.size(); k-- > 0;) {
        const int index = indices[k];
        removed[k] = list[size_t(index)];
        list.erase(list.begin() + index);
        FixAnchorAfterRemoval(area, index);
    }
    return removed;
}

// Reverses RemoveIndices and needs the same ascending order. With A, C, E left and indices 1 and
// 3, B goes in at 1 and then D at 3, giving A to E again.
void PageLayoutEditor::InsertGroups(int area, const std::vector<int>& indices, std::vector<RptGrp>& groups)
{
    auto& list = m_method.Groups(area);
    for (size_t k = 0; k < indices.size() && k < groups.size(); ++k) {
        const int index = std::min(indices[k], int(list.size()));
        list.insert(list.begin() + index, groups[k]);
        if (m_anchor.area == area && m_anchor.index >= index)
            ++m_anchor.index;
    }
    // The groups are on the page again; the next removal refills the record.
    groups.clear();
}

// Leaves record null when nothing in the area is selected, so the caller must look at the returned
// indices first.
std::vector<int> PageLayoutEditor::RemoveSelectedFrom(int area, std::unique_ptr<CUndoObj>& record)
{
    std::vector<int> indices;
    const auto& list = m_method.Groups(area);
    std::vector<GroupRef> refs;
    for (int i = 0; i < int(list.size()); ++i)
        if (list[size_t(i)].selected) {
            indices.push_back(i);
            refs.push_back({area, i});
        }
    if (indices.empty())
        return indices;
    record = std::make_unique<CUndoObj>(CUndoObj::kDeleteGroups);
    record->area = area;
    record->indices = indices;
    // Has to come before the removal, while refs still point at the selected groups.
    record->point = m_mapping.ToLogical(DeviceBounds(refs).TopLeft());
    record->groups = RemoveIndices(area, indices);
    return indices;
}

PageLayoutEditor::DeleteResult PageLayoutEditor::DeleteSelection(bool locked, bool protectedWithoutRight)
{
    if (locked)
        return kMethodLocked;
    if (protectedWithoutRight)
        return kMethodProtected;
    bool any = false;
    // Each area gets a record of its own, so deleting from a header and its footer takes two
    // undos.
    for (int area : ModeAreas()) {
        std::unique_ptr<CUndoObj> record;
        if (!RemoveSelectedFrom(area, record).empty()) {
            any = true;
            Record(std::move(record));
        }
    }
    if (any)
        Changed(true);
    return any ? kDeleted : kNothingDeleted;
}

std::vector<RptGrp> PageLayoutEditor::CopySelection() const
{
    std::vector<RptGrp> copies;
    for (const GroupRef& ref : Selected()) {
        copies.push_back(Group(ref));
        copies.back().selected = false;
    }
    return copies;
}
