// The project table of integrated peaks (view type 20), read-only: a peak stands for the result it
// belongs to, so its rows are handed on and viewed as results.
#pragma once

#include "ProjectBaseTableView.h"

class ProjectPeakTableView : public ProjectBaseTableView
{
    DECLARE_DYNCREATE(ProjectPeakTableView)
public:
    ProjectPeakTableView();

    int CopyState() override { return CommandStates::Hidden; }
    int SelectionActionState() override { return CommandStates::Hidden; }
    int ProcessAndReportState() override { return CommandStates::Hidden; }
    int ProcessState() override { return CommandStates::Hidden; }
    int PopupItemState(UINT command, int state) override;
    std::vector<UINT> PopupViewAsCommands() const override;
    // Ctrl+double-click views the selection as results; otherwise as the base table's rows.
    void DoubleClick(int row, int fieldId) override;

    // Command 22828: the results the selected peaks belong to, each once.
    void OnViewAsResults();
    void OnViewAsInstrumentMethods();
    void OnViewAsProcessingMethods();

protected:
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    DECLARE_MESSAGE_MAP()
};
