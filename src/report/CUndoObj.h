// One undoable edit of the page layout and the stacks that hold them, one undo and one redo stack per
// edit mode for the whole process. Groups are named by area and position: records are replayed strictly
// newest first, so a position always means the group it meant when the edit was made. Groups taken off
// the page live in the record (as values) until they go back.
#pragma once

#include "SnapDef.h"
#include <framework/core/CString.h>
#include <framework/ui/drawing/Geometry.h>
#include <memory>
#include <model/data/RptMethod.h>
#include <vector>

struct GroupRef
{
    int area = RptMethod::kAreas;
    int index = -1;

    bool IsValid() const { return area >= 0 && area < RptMethod::kAreas && index >= 0; }
    friend bool operator==(const GroupRef&, const GroupRef&) = default;
};

class CUndoObj
{
public:
    enum Kind
    {
        kMove = 0,
        kResize = 1,
        kAddGroups = 2,
        kDeleteGroups = 3,
        kPropertyChange = 4,
        kCompose = 5,
        kDecompose = 6,
        kDefaultFonts = 7
    };

    explicit CUndoObj(int kind) : kind(kind) {}

    // The text the Undo and Redo commands name the edit by; empty for an unknown kind.
    static CString GetKindText(int kind);

    int kind = kResize;
    // Move and resize: the groups and their rectangles before and after (logical units), so that undo
    // puts each back where it was whatever snapping did.
    std::vector<GroupRef> refs;
    std::vector<CRect> oldRects;
    std::vector<CRect> newRects;
    // Add and delete: the groups' area, their positions in it (delete) and the top left of their bounds.
    int area = RptMethod::kAreas;
    std::vector<int> indices;
    CPoint point;
    // The groups while they are off the page (an add undone, a delete done).
    std::vector<RptGrp> groups;
    CSize offset; // logical units
    std::unique_ptr<RptMethod> oldMethod;
    std::unique_ptr<RptMethod> newMethod;
    SnapDef oldSnap;
    SnapDef newSnap;
};

class CUndoObjs
{
public:
    bool IsEmpty() const { return m_records.empty(); }
    int GetSize() const { return int(m_records.size()); }
    CUndoObj* Newest() const { return m_records.empty() ? nullptr : m_records.back().get(); }
    void Push(std::unique_ptr<CUndoObj> record) { m_records.push_back(std::move(record)); }
    std::unique_ptr<CUndoObj> Pop();
    void DeleteAll() { m_records.clear(); }

private:
    std::vector<std::unique_ptr<CUndoObj>> m_records;
};

// The undo and redo stacks of every edit mode, shared by the editor views of the process, and the snap
// settings of a report-properties sheet while it runs.
struct ReportUndoStacks
{
    static constexpr int kModes = 5;
    CUndoObjs undo[kModes];
    CUndoObjs redo[kModes];
    SnapDef* editedSnap = nullptr;

    static ReportUndoStacks& Current();
    // A new edit of `mode`: it becomes the newest undo and the mode's redo stack is emptied.
    void Record(int mode, std::unique_ptr<CUndoObj> record);
    void Clear();
};
