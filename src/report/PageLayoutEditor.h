// What the page editor does to a report method, apart from the window that shows it: the page areas of
// the edit mode and their rectangles, hit testing, selection, snapping, moving, resizing, nudging,
// aligning and sizing, adding and deleting groups, page settings, and the undo and redo of each of these.
// Points and rectangles named "device" are in the page view's pixels (PageMapping), the others in the
// method's logical units (thousandths of an inch, y down from the page's top).
#pragma once

#include "CUndoObj.h"
#include "PageMapping.h"
#include <framework/ui/windows/WinTypes.h>
#include <functional>

class PageLayoutEditor
{
public:
    // Edit modes (ReportEditorState::currentSection).
    static constexpr int kBodyMode = 0;
    static constexpr int kHeaderMode = 1;
    static constexpr int kSecondHeaderMode = 3;
    // The body is edited as one strip this many pages high.
    static constexpr int kBodyPages = 25;

    enum Align
    {
        kAlignLeft,
        kAlignRight,
        kAlignTop,
        kCentre,
        kAlignBottom,
        kSameWidth,
        kSameHeight,
        kSameSize
    };
    enum DeleteResult
    {
        kNothingDeleted,
        kDeleted,
        kMethodLocked,
        kMethodProtected
    };

    // `changed` hears every change of the method (the document marks itself modified).
    PageLayoutEditor(RptMethod& method, std::function<void()> changed);

    RptMethod& Method() { return m_method; }
    int Mode() const;
    void SetMapping(const PageMapping& mapping) { m_mapping = mapping; }
    const PageMapping& Mapping() const { return m_mapping; }
    // Whether the user may change the layout; without it nothing is selected or changed.
    void SetEditRight(bool editRight) { m_editRight = editRight; }
    bool EditRight() const { return m_editRight; }

    // Geometry, logical units.
    CSize PageSize() const;
    CRect PageRect() const; // the strip in body mode, one page otherwise
    CRect HeaderRect(int area) const;
    CRect FooterRect(int area) const;
    // The areas the mode edits: the body, or a header and its footer.
    std::vector<int> ModeAreas() const;
    std::vector<GroupRef> ModeGroups() const;
    RptGrp& Group(GroupRef ref) { return m_method.Groups(ref.area)[size_t(ref.index)]; }
    const RptGrp& Group(GroupRef ref) const { return m_method.Groups(ref.area)[size_t(ref.index)]; }
    CRect LogicalRect(GroupRef ref) const;
    CRect DeviceRect(GroupRef ref) const { return m_mapping.ToDevice(LogicalRect(ref)); }
    void SetLogicalRect(GroupRef ref, const CRect& rect);
    CRect DeviceBounds(const std::vector<GroupRef>& refs) const;
    // 0 body, 1-4 the header or footer area under the point, 5 none.
    int HitArea(CPoint device) const;
    // The group under the point; `searchOrder` 0 finds the one drawn last (on top) first.
    GroupRef GroupAt(CPoint device, int searchOrder = 0) const;
    // The area all the groups lie in, or 5.
    static int AreaOfGroups(const std::vector<GroupRef>& refs);

    // Selection.
    std::vector<GroupRef> Selected() const;
    // The anchor while it is a selected group of the method, else none.
    GroupRef Anchor() const;
    void SetSelected(GroupRef ref, bool on);
    void DeselectOthers(GroupRef keep);
    void DeselectAll();
    // Every group whose rectangle meets the band is selected, every other one not.
    void SelectInBand(CRect band);
    // Tab: the next (or previous) group alone becomes selected, the anchor kept. False when it runs off
    // either end: the focus passes to the other view.
    bool SelectNext(bool backwards);
    void ResetTabIndex(bool fromEnd);
    // Another method was loaded: no anchor, Tab starts again.
    void Forget()
    {
        m_anchor = {};
        m_tabIndex = -1;
    }

    // Snapping by the settings in force (SnapDef::Current()), or by `mode` when one is given.
    void SnapGroup(GroupRef ref, int mode = -1);

    // Edits; `record` puts an undo record on the mode's stack.
    void MoveGroups(const std::vector<GroupRef>& refs, CSize deviceOffset, bool record, bool snap = true);
    void ResizeGroup(GroupRef ref, const CRect& deviceRect, bool record, bool snap = true);
    // Arrow keys with Shift (move by one pixel) or Ctrl (size the anchor; with Shift the other way).
    void Nudge(UINT key, bool shift, bool ctrl);
    void AlignSelected(Align how);
    // Adds copies of the groups keeping their places to one another, their bounds' top left at the
    // point; the added groups are appended to the area.
    void AddGroupsAt(std::vector<RptGrp> groups, int area, CPoint device, bool record);
    // Where new groups go in `area` (0 body, else a header or footer area): the top left margin corner,
    // or 10 pixels below the groups there.
    CPoint PlaceFor(int area) const;
    DeleteResult DeleteSelection(bool locked, bool protectedWithoutRight);
    // Copies of the selected groups, unselected.
    std::vector<RptGrp> CopySelection() const;

    // The page settings of `settings` (groups aside) and the snap settings `snap`.
    void ApplyMethod(const RptMethod& settings, const SnapDef& snap, bool record);
    // The fonts of the groups of `withFonts`, group by group, as one step of undo.
    void ApplyFonts(const RptMethod& withFonts);

    bool CanUndo() const;
    bool CanRedo() const;
    void Undo();
    void Redo();

private:
    void Changed(bool layout);
    void TakeFonts(const RptMethod& source);
    void Record(std::unique_ptr<CUndoObj> record);
    void MoveByLogical(const std::vector<GroupRef>& refs, const std::vector<CRect>& rects);
    std::vector<int> RemoveSelectedFrom(int area, std::unique_ptr<CUndoObj>& record);
    void InsertGroups(int area, const std::vector<int>& indices, std::vector<RptGrp>& groups);
    std::vector<RptGrp> RemoveIndices(int area, const std::vector<int>& indices);
    void FixAnchorAfterRemoval(int area, int index);
    void TakePageSettings(const RptMethod& settings);
    void Replay(CUndoObj& record, bool undo);

    RptMethod& m_method;
    std::function<void()> m_changed;
    PageMapping m_mapping;
    bool m_editRight = true;
    GroupRef m_anchor;
    int m_tabIndex = -1;
};
