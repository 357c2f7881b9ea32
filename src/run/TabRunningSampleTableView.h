// The last tab of the run-samples window: the sample-set method the system runs now, read-only, with the
// lines the run has reached marked and the current line kept in view. When the user's own run ends and
// the sample table is empty, the finished set goes back to the sample table, to be resumed or run again.
#pragma once

#include <dialogs/CSampleTableView.h>
#include <memory>

class CDrummelinDoc;
class SampleSetQueueEntry;
class TabSampleTableView;

class TabRunningSampleTableView : public CSampleTableView
{
    DECLARE_DYNCREATE(TabRunningSampleTableView)
public:
    TabRunningSampleTableView();
    ~TabRunningSampleTableView() override;

    CDrummelinDoc* GetDocument() const;

    // Whether the entry was queued by this user, in this project, from this workstation's service node.
    bool IsOwnEntry(const SampleSetQueueEntry* entry) const;
    // Whether the run has reached the line of `row`.
    bool IsLineRun(int row) const;
    void ScrollToCurrentLine();
    // The lines the current entry runs (all lines when it names none).
    void RefillRows() override;
    bool IsLineShown(int line) const override;
    // The queue was read: follow the current entry's method, or hand a finished run back.
    void OnQueueChanged();
    // Gives the sample table the finished own run, when nothing else of the user's waits and the table
    // is empty.
    void RestoreRunningSet();
    // The running method's option byte when it is the current entry's, else 0.
    unsigned char IsRunningSetEditBlocked() const;

    const SampleSetMethod* RunningMethod() const { return m_runningMethod.get(); }
    // Takes the running method of the current entry, `ownEntry` when that entry is the user's own.
    void SetRunningMethod(std::unique_ptr<SampleSetMethod> method, bool ownEntry);

    bool OkToDeleteRow(int) override { return false; }
    bool OkToInsertRow(int) override { return false; }
    bool OkToAppendRow() override { return false; }
    bool OkToEditCell(int, int) override { return false; }
    bool IsDataHighlighted(int row, int fieldId) override;
    std::uint32_t RowColour(int row) override;

protected:
    bool PrepareNewLine(int&, SampleSetLine&) override { return false; }
    bool OkToMoveRow(int, int) override { return false; }
    bool CanPasteRow(SampleSetLine&) override { return false; }
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnInitialUpdate() override;

    void OnUpdateAlwaysOff(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    void onStatus();
    void dropRunningMethod();
    TabSampleTableView* sampleTable() const;

    std::unique_ptr<SampleSetMethod> m_runningMethod;
    bool m_ownEntry = false;
    int m_currentLine = -1;
    quint32 m_runningEntryId;
    std::vector<std::uint32_t> m_rowColours;
};
