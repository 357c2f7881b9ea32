// The project table of validation results of the project (view type 37): the outcomes of the validation
// tests that studies run. They are viewed as the results they judged (or, for an outcome made from other
// outcomes, the results of those), and as what belongs to those results; a double-click hands them to
// the validation review program. Validation results are never copied or deleted from here.
#pragma once

#include "ProjectBaseTableView.h"

class ProjectValidationResultTableView : public ProjectBaseTableView
{
    DECLARE_DYNCREATE(ProjectValidationResultTableView)
public:
    ProjectValidationResultTableView();

    void OnInitialUpdate() override;
    int DeleteSelectedObjects(const void* row, int ask) override;
    int HasRemovePrivilege(const void* row) override;
    int CopyState() override { return CommandStates::Hidden; }
    int SelectionActionState() override { return CommandStates::Hidden; }
    int ProcessState() override { return CommandStates::Hidden; }
    int ReviewState() override { return CommandStates::Hidden; }
    int DeleteState() override { return CommandStates::Hidden; }
    // The Delete key deletes nothing here.
    int HandleKeyDown(UINT, UINT, UINT) override { return 1; }
    // Enabled when the selection holds validation results of the current validation project (project
    // type 1), outside the family level; hidden otherwise.
    int ValidationState();
    int ValidationCommandState() { return ValidationState(); }
    int PopupSelectionAction(int action) override;
    std::vector<UINT> PopupViewAsCommands() const override;
    // With Ctrl the results; otherwise the validation review program, or the client's action.
    void DoubleClick(int row, int fieldId) override;

    void OnViewAsInjections();
    void OnViewAsChannels();
    void OnViewAsResults();
    void OnViewAsSignOffs();
    void OnViewAsSampleSets();
    void OnViewAsResultSets();
    void OnViewAsProtocols();
    void OnViewAsStudies();
    void OnViewAsAuditTrail();

protected:
    // Studies deleted elsewhere take their validation results with them: the rows are read anew.
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    DECLARE_MESSAGE_MAP()

private:
    // A view-as by each result of the selected validation results (their own, or those of the outcomes
    // they are made from), `map` adding what the result leads to.
    bool viewAsByResults(const std::function<void(quint32 result, Ids& out)>& map);
};
