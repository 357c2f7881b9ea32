// A view that is a table: the document's records in rows, one column per field of the layout. Derived
// views answer the TableInteractorOwner questions for their rows and drive the grid through Table().
#pragma once

#include <framework/ui/windows/CView.h>
#include <views/TableInteractor.h>
#include <views/TableInteractorOwner.h>

class CPrintInfo;

class TableView : public CView, public TableInteractorOwner
{
    DECLARE_DYNAMIC(TableView)
public:
    TableView();
    ~TableView() override;

    TableInteractor& Table() { return m_table; }

    // The column of `fieldId` is edited with a combo that LoadOwnerCombo fills.
    void SetOwnerCombo(int fieldId) { m_table.SetOwnerCombo(fieldId); }
    void SortColumn(int fieldId, bool ascending = true) { m_table.SortColumn(fieldId, ascending); }

    // A click on a heading sorts by it, the second click on the same heading the other way round.
    void ColHeadClicked(int fieldId) override;

    // The selected rows (all rows when none is selected) onto the clipboard; false when there is nothing.
    bool CopyToClipboard();
    // Offers the rows of a table copy on the clipboard to PasteRows.
    bool PasteFromClipboard();
    // Prints the whole table with its print title; answers the pages printed or -1.
    int PrintTable(CDC& dc, CPrintInfo& info, const char* docName);

    void OnDraw(CDC* pDC) override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;
    // The grid's mouse comes here as the window's own: the table may take it (row drags).
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    // ID_TABLE_PROPERTIES: the table properties dialog.
    void OnTableProperties() { m_table.ShowTblProps(this); }
    DECLARE_MESSAGE_MAP()

    TableInteractor m_table;
};
