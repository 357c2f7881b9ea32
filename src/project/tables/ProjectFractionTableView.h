// The project table of collected fractions (view type 75), read-only: a fraction stands for the injection
// it was collected from, so its rows are handed on as injections.
#pragma once

#include "ProjectBaseTableView.h"

class ProjectFractionTableView : public ProjectBaseTableView
{
    DECLARE_DYNCREATE(ProjectFractionTableView)
public:
    ProjectFractionTableView();

    // The injections of the selected fractions, each once per project; a fraction whose injection is
    // not found is left out without a word. False when a row has no id.
    bool CollectSelectedIds(bool) override;
    int CopyState() override { return CommandStates::Hidden; }
    int SelectionActionState() override { return CommandStates::Hidden; }
    int ProcessAndReportState() override { return CommandStates::Hidden; }
    int ProcessState() override { return CommandStates::Hidden; }
    std::vector<UINT> PopupViewAsCommands() const override;
    // Ctrl+double-click views the selection as injections; otherwise the client's action.
    void DoubleClick(int row, int fieldId) override;

    void OnViewAsInjections();
    void OnViewAsSampleSets();

protected:
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    DECLARE_MESSAGE_MAP()
};
