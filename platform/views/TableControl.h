// A table as a child control of a dialog or bar, found by its control id. It tells its parent what
// happens through WM_NOTIFY (selection changed, row activated, column heading clicked, is a cell at fault
// or marked) and otherwise
// works like a TableView's grid. Dialog templates name it by the class kTableControlClass.
#pragma once

#include <framework/ui/windows/CWnd.h>
#include <views/TableInteractor.h>
#include <views/TableInteractorOwner.h>

// What a table control's WM_NOTIFY carries after its header.
struct NMTABLE
{
    NMHDR hdr;
    int row = -1;
    int fieldId = 0;
    LRESULT answer = 0;            // the parent's answer to a question (cell fault: non-zero when at fault)
    const CString* text = nullptr; // the edited text of TCN_CELLCHANGING
    int reason = 0;                // TCN_SELCHANGED: TableInteractor::kSelectAllReason before a select-all
};

class TableControl : public CWnd, public TableInteractorOwner
{
    DECLARE_DYNAMIC(TableControl)
public:
    static constexpr const char* kTableControlClass = "TableControl";
    // Notification codes, as the dialogs that host tables expect them.
    // A row was selected or deselected, by the person or by the program; `row` is the row. Before a
    // select-all it comes once with row -1 and reason kSelectAllReason: an answer of 0 refuses it.
    static constexpr UINT TCN_SELCHANGED = 2;
    static constexpr UINT TCN_DIALOGROWACTIVATED = 15;
    // A cell's edit is about to reach its record; the record still holds the old value.
    static constexpr UINT TCN_CELLCHANGING = 16;
    // The person changed the layout in the table's properties.
    static constexpr UINT TCN_PROPERTIESCHANGED = 18;
    static constexpr UINT TCN_COLHEADCLICKED = 27;
    // Whether a cell is shown marked: the parent answers non-zero for a marked one.
    static constexpr UINT TCN_CELLHIGHLIGHTED = 33;
    static constexpr UINT TCN_CELLFAULTED = 34;

    TableControl();
    ~TableControl() override;

    // Lets dialog templates create table controls by class name.
    static void Register();

    TableInteractor& Table() { return m_table; }
    void SetRows(std::vector<void*> rows) { m_table.SetRows(std::move(rows)); }
    void SortColumn(int fieldId, bool ascending = true) { m_table.SortColumn(fieldId, ascending); }
    // A control a template made ends with its window (derived controls register their own class).
    void SetSelfDeleting() { m_selfDeleting = true; }

    void DoubleClick(int row, int fieldId) override;
    void ColHeadClicked(int fieldId) override;
    bool IsDataFaulted(int row, int fieldId) override;
    bool IsDataHighlighted(int row, int fieldId) override;
    bool OkToSelectAllRows() override;
    void RowSelected(int row) override;
    void RowDeselected(int row) override;
    CString CellEdited(int fieldId, int row, const CString& text) override;
    void OnPropertiesChanged() override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;
    // The grid's mouse comes here as the window's own: the table may take it (row drags).
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    // A character typed on a selected row edits its current cell, as in the tables of the windows.
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    UINT OnGetDlgCode();
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    LRESULT notify(UINT code, int row, int fieldId, const CString* text = nullptr);
    LRESULT send(UINT code, NMTABLE& nm);

    TableInteractor m_table;
    bool m_selfDeleting = false;
};
