// The current calibration curve's points one by one. With the right to change points a user edits an
// amount or includes and excludes a point, or deletes points; each change is fitted at once. A point
// edited by hand becomes manual and no longer names the standard it came from. The row selection follows
// the plots and leads them.
#pragma once

#include <model/data/CalPointGPC.h>
#include <views/TableView.h>

#include <memory>
#include <vector>

class ReviewDoc;
struct CalCurve;

class CIPTableView : public TableView
{
    DECLARE_DYNCREATE(CIPTableView)
public:
    CIPTableView();
    ~CIPTableView() override;

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;

    // Commits the cell being edited; false when the table cannot take it, and the window comes to the
    // front so that the user sees why.
    bool CanLeave();

    bool OkToEditCell(int fieldId, int row) override;
    void CellChangedUpdate(int fieldId, int row) override;
    bool OkToDeleteRow(int row) override;
    void RowSelected(int row) override;
    void RowDeselected(int row) override;
    // The point menu with the table's commands; with no point on the curve there is none.
    void ExecutePopupMenu(CPoint screenPoint) override;
    // A command of that menu (information, append, insert, delete, cut, copy, paste); false when it did
    // nothing.
    bool ExecutePointCommand(UINT command);
    // Points copied from a point table become manual points before the one selected row, else after the
    // last; the curve is fitted once. A value the table would refuse refuses the whole paste, said.
    bool PasteRows(const std::vector<int>& fieldIds, const std::vector<std::vector<CString>>& rows) override;

private:
    ReviewDoc* document() const;
    // The rows are copies of the current curve's points, in its order; the index of a row's point.
    int pointIndexOfRow(int row);
    void reload();
    void selectPoint(const CalPoint* point);
    // A manual point is added to the curve at `index` and fitted; its amount cell is edited next.
    bool addPoint(int index);
    // Where a new point goes: before the one selected row, else after the last point.
    int newPointIndex(const CalCurve& curve);

    std::vector<std::unique_ptr<CalPointGPC>> m_rows;
    // Rows the table is deleting: they stay alive until the table has let go of them.
    std::vector<std::unique_ptr<CalPointGPC>> m_deleted;
    bool m_bSelecting = false;
};
