// The table of a method comparison: one row per setting, the differing rows marked, and a text search
// whose matches are shown in their cells. Its layout, what it shows and whether it marks differences
// can be kept as the record "MethodDiffs" of the project.
#pragma once

#include "MethodDiffFinder.h"

#include <model/data/MethodDiffs.h>
#include <vector>
#include <views/DefTable.h>
#include <views/TableView.h>

class CompareMethodsTableView : public TableView
{
    DECLARE_DYNCREATE(CompareMethodsTableView)
public:
    static constexpr const char* kLayoutName = "MethodDiffs";

    CompareMethodsTableView();
    ~CompareMethodsTableView() override;

    // The stored layout, read before the table is built: a missing or unreadable record keeps the
    // defaults (differences only, marked).
    void LoadLayout();
    // 0, or the status of the failed store (the person has been told).
    int StoreLayout();
    // Fills the table from the document's two methods.
    void Build();

    bool ShowsAll() const { return m_showAll; }
    bool Highlights() const { return m_highlight; }
    const MethodDiffs& Diffs() const { return m_diffs; }
    const MethodDiffSearch& Search() const { return m_finder.search; }

    void ToggleAll();
    void ToggleHighlight();
    void ShowFindDialog();
    // The next match; without one the person is told the text was not found.
    void FindNext();
    void ClearFound();
    // Prints under the window's title: a run of selected rows alone.
    void PrintList();

    // The cell the person clicked last, -1 row when none.
    void SetCurrentCell(int row, int fieldId);

    bool IsDataFaulted(int row, int fieldId) override;
    bool IsDataHighlighted(int row, int fieldId) override;
    bool OkToEditCell(int fieldId, int row) override;
    void DoubleClick(int, int) override {}
    // The comparison keeps the walk's order: a heading click does not sort it.
    void ColHeadClicked(int) override {}
    void ExecutePopupMenu(CPoint screenPoint) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    const MethodDiffRow* rowAt(int row);
    void showRows();
    void redraw();
    // Scrolls the first found cell's row into view.
    void showFound();

    FieldDefs m_columns;
    MethodDiffs m_diffs;
    DefTable m_layout;
    bool m_showAll = false;
    bool m_highlight = true;
    MethodDiffFinder m_finder;
    int m_currentRow = -1;
    int m_currentField = 0;
};
