// The page editor's page settings, and the undo and redo of its edits.
#include "PageLayoutEditor.h"

#include <algorithm>

void PageLayoutEditor::TakePageSettings(const RptMethod& settings)
{
    const int oldHeight = PageSize().cy;
    std::array<std::vector<RptGrp>, RptMethod::kAreas> groups;
    for (int area = 0; area < RptMethod::kAreas; ++area)
        groups[size_t(area)] = std::move(m_method.Groups(area));
    const RptMethod kept = m_method;
    m_method = settings;
    // What says which method this is stays the document's.
    m_method.SetName(kept.GetName());
    for (int area = 0; area < RptMethod::kAreas; ++area)
        m_method.Groups(area) = std::move(groups[size_t(area)]);
    const int grown = PageSize().cy - oldHeight;
    if (grown == 0)
        return;
    // Groups are kept from the page's bottom. Footers stay with the bottom edge, so every footer group
    // moves down with it; everything else keeps its distance from the top.
    for (int area = 0; area < RptMethod::kAreas; ++area) {
        if (area == RptMethod::kFooter || area == RptMethod::kSecondFooter)
            continue;
        for (RptGrp& group : m_method.Groups(area))
            group.bottom += grown;
    }
}

void PageLayoutEditor::ApplyMethod(const RptMethod& settings, const SnapDef& snap, bool record)
{
    SnapDef& current = SnapDef::Current();
    const bool snapChanged = !(current == snap);
    if (record) {
        auto undo = std::make_unique<CUndoObj>(CUndoObj::kPropertyChange);
        undo->oldMethod = std::make_unique<RptMethod>(m_method);
        undo->newMethod = std::make_unique<RptMethod>(settings);
        undo->oldSnap = current;
        undo->newSnap = snap;
        Record(std::move(undo));
    }
    TakePageSettings(settings);
    current = snap;
    if (snapChanged)
        for (const GroupRef& ref : Selected())
            if (ref.area == Mode())
                SnapGroup(ref);
    // The page settings carry the sign-off switch themselves.
    Changed(false);
}

void PageLayoutEditor::TakeFonts(const RptMethod& source)
{
    for (int area = 0; area < RptMethod::kAreas; ++area) {
        std::vector<RptGrp>& groups = m_method.Groups(area);
        const std::vector<RptGrp>& fonts = source.Groups(area);
        for (size_t i = 0; i < std::min(groups.size(), fonts.size()); ++i)
            groups[i].CopyFontFrom(fonts[i]);
    }
}

void PageLayoutEditor::ApplyFonts(const RptMethod& withFonts)
{
    auto undo = std::make_unique<CUndoObj>(CUndoObj::kDefaultFonts);
    undo->oldMethod = std::make_unique<RptMethod>(m_method);
    undo->newMethod = std::make_unique<RptMethod>(withFonts);
    Record(std::move(undo));
    TakeFonts(withFonts);
    Changed(true);
}

bool PageLayoutEditor::CanUndo() const
{
    return !ReportUndoStacks::Current().undo[Mode()].IsEmpty();
}

bool PageLayoutEditor::CanRedo() const
{
    return !ReportUndoStacks::Current().redo[Mode()].IsEmpty();
}

void PageLayoutEditor::Undo()
{
    ReportUndoStacks& stacks = ReportUndoStacks::Current();
    std::unique_ptr<CUndoObj> record = stacks.undo[Mode()].Pop();
    if (!record)
        return;
    Replay(*record, true);
    stacks.redo[Mode()].Push(std::move(record));
}

void PageLayoutEditor::Redo()
{
    ReportUndoStacks& stacks = ReportUndoStacks::Current();
    std::unique_ptr<CUndoObj> record = stacks.redo[Mode()].Pop();
    if (!record)
        return;
    Replay(*record, false);
    stacks.undo[Mode()].Push(std::move(record));
}

void PageLayoutEditor::Replay(CUndoObj& record, bool undo)
{
    switch (record.kind) {
    case CUndoObj::kMove:
    case CUndoObj::kResize:
        MoveByLogical(record.refs, undo ? record.oldRects : record.newRects);
        break;
    case CUndoObj::kAddGroups:
    case CUndoObj::kDeleteGroups:
        // Undoing an add and redoing a delete take the groups off the page into the record; the other
        // two put them back where they were.
        if (undo == (record.kind == CUndoObj::kAddGroups))
            record.groups = RemoveIndices(record.area, record.indices);
        else
            InsertGroups(record.area, record.indices, record.groups);
        break;
    case CUndoObj::kPropertyChange:
        if (record.oldMethod && record.newMethod) {
            TakePageSettings(undo ? *record.oldMethod : *record.newMethod);
            SnapDef::Current() = undo ? record.oldSnap : record.newSnap;
        }
        break;
    case CUndoObj::kDefaultFonts:
        if (record.oldMethod && record.newMethod)
            TakeFonts(undo ? *record.oldMethod : *record.newMethod);
        break;
    default:
        return;
    }
    Changed(record.kind != CUndoObj::kPropertyChange);
}
