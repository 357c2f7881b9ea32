// The queue tab of the run-samples window (outside the edition): the running entry first, then the
// waiting ones. An edit changes the entry on the system at once; rows move and go on the system first,
// and the next queue read shows what the system made of it. A waiting entry can be taken back into the
// sample table.
#pragma once

#include "QueueRow.h"

#include <views/TableView.h>

class CDrummelinDoc;

class TabSetTableView : public TableView
{
    DECLARE_DYNCREATE(TabSetTableView)
public:
    static constexpr const char* kPrefOwner = "All Systems";
    static constexpr const char* kPrefName = "LoadedSets";

    CDrummelinDoc* GetDocument() const;
    const std::vector<QueueRow>& ShownRows() const { return m_shown; }
    bool FirstIsCurrent() const { return m_firstIsCurrent; }

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;

    bool OkToDeleteRow(int row) override;
    bool OkToEditCell(int fieldId, int row) override;
    bool IsDataHighlighted(int row, int fieldId) override;
    std::uint32_t RowColour(int row) override;
    void CellChangedUpdate(int fieldId, int row) override;
    // A row heading dragged onto another row: the move goes to the system.
    bool RowDragged(int row, int to) override { return OkToMoveRow(row, to); }
    bool OkToMoveRow(int row, int destination);
    void ExecutePopupMenu(CPoint screenPoint) override;

    // Takes the entry of `row` back into the sample table; the running entry through pause and edit.
    void EditQueueEntry(int row);
    // Whether every selected entry may leave the queue.
    bool CanRemoveSelectedEntries();
    // Shows the document's queue when it differs from the rows; true when the rows were made again.
    bool RebuildQueueRows();

protected:
    LRESULT OnSavePrefsNow(WPARAM, LPARAM);
    void OnRemoveEntries();
    DECLARE_MESSAGE_MAP()

private:
    // The first row while its entry runs (a dormant first row is handled like a waiting one).
    bool isRunningRow(int row) const;
    bool mayChange(int row) const;

    std::vector<QueueRow> m_shown;
    bool m_firstIsCurrent = false;
};
