// The peak table: the peaks of the current entry's result in the layout that fits the result, selected
// in step with the chromatogram, and deleted (several at once, with one Undo state) through the review's
// manual integration. It is the result window's first upper tab and a tab of the review window's
// channel tabs; the result window is found through the one in its upper tab window.
#pragma once

#include "PeakCriteriaColumns.h"
#include "PeakTableRows.h"

#include <views/TableView.h>

class DefTable;
class FieldDefs;
class ReviewDoc;
class Result;
class RvData;

class CPeakTableView : public TableView
{
    DECLARE_DYNCREATE(CPeakTableView)
public:
    CPeakTableView();
    ~CPeakTableView() override;

    ReviewDoc* GetDocument() const;
    void OnInitialUpdate() override;
    // The name of the layout the table shows.
    const char* GetTableName() const { return m_tableName; }

    void RowSelected(int row) override;
    void RowDeselected(int row) override;
    bool OkToDeleteRow(int row) override;
    bool IsDataFaulted(int row, int fieldId) override;
    // The user changed the layout: the review keeps it (without the criteria columns, which every build
    // makes anew) and the table is built again with it.
    void OnPropertiesChanged() override;

protected:
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnRefresh();
    DECLARE_MESSAGE_MAP()

private:
    // Whether the table lies in the result window, which shows the current entry's main entry.
    bool inResultWindow() const;
    // The entry the table shows: the current entry, or in the result window its main entry.
    RvData* shownEntry() const;
    void selectTableDef(const Result* result);
    void rebuild(bool sameTableDef);
    void reselectPeak();
    // The criteria columns of the layout in use and each peak's faulted fields.
    void buildCriteriaAndFaults();

    const char* m_tableName;
    PeakTableRows m_rows;
    bool m_bDeleting = false;
    // Whether the deletion under way took its Undo state: the first peak actually deleted takes it.
    bool m_bUndoTaken = false;
    bool m_bSelecting = false;
    // Set while the view itself changes the layout, whose notices are then not the user's.
    bool m_bLaying = false;
    PeakCriteriaColumns m_criteria;
    // By peak index: the ids of the peak's fields outside its criteria.
    std::vector<std::vector<int>> m_faults;
};
