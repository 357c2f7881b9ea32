/*
 * Names undoable edits and keeps the undo and redo stacks that all callers of Current share, with
 * records owned by their stack until Pop hands them over.
 */
#include "CUndoObj.h"

#include <resources/Resources.h>
#include <resources/report_ids.h>

CString CUndoObj::GetKindText(int kind)
{
    // Indexed by CUndoObj::Kind, so the order must follow the enum: kind 4 gives
    // IDS_UNDO_PROPERTIES. A kind added without an entry here gets an empty text.
    static constexpr kw::res::StringId kTexts[] = {IDS_UNDO_MOVE,    IDS_UNDO_RESIZE,  IDS_UNDO_ADD,
                                                   IDS_UNDO_DELETE,  IDS_UNDO_PROPERTIES, IDS_UNDO_COMPOSE,
                                                   IDS_UNDO_DECOMPOSE, IDS_UNDO_DEFAULT_FONTS};
    if (kind < 0 || kind >= int(std::size(kTexts)))
        return {};
    return Resources::string(kTexts[kind]);
}

std::unique_ptr<CUndoObj> CUndoObjs::Pop()
{
    if (m_records.empty())
        return nullptr;
    std::unique_ptr<CUndoObj> record = std::move(m_records.back());
    m_records.pop_back();
    return record;
}

ReportUndoStacks& ReportUndoStacks::Current()
{
    static ReportUndoStacks stacks;
    return stacks;
}

// The mode indexes arrays of kModes entries, so it must lie between 0 and 4.
void ReportUndoStacks::Record(int mode, std::unique_ptr<CUndoObj> record)
{
    undo[mode].Push(std::move(record));
    redo[mode].DeleteAll();
}

void ReportUndoStacks::Clear()
{
    for (int mode = 0; mode < kModes; ++mode) {
        undo[mode].DeleteAll();
        redo[mode].DeleteAll();
    }
}
