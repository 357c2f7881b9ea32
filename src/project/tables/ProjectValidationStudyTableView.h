// The project table of validation studies of the project (view type 38). Studies are deleted with their
// validation results under their own right, their edit mark is released one study at a time, and they
// are viewed as the sample sets and result sets they run over and what belongs to those. A double-click
// hands a study to the validation manager. Studies are never copied, processed or reviewed from here.
#pragma once

#include "ProjectBaseTableView.h"

class ProjectValidationStudyTableView : public ProjectBaseTableView
{
    DECLARE_DYNCREATE(ProjectValidationStudyTableView)
public:
    ProjectValidationStudyTableView();

    void OnInitialUpdate() override;
    int DeleteSelectedObjects(const void* row, int ask) override;
    int HasRemovePrivilege(const void* row) override;
    int HandleKeyDown(UINT key, UINT repeat, UINT flags) override;
    int CopyState() override { return CommandStates::Hidden; }
    int SelectionActionState() override { return CommandStates::Hidden; }
    int ProcessState() override { return CommandStates::Hidden; }
    int ReviewState() override { return CommandStates::Hidden; }
    int DeleteState() override;
    // Whether the edit mark of a selected study may be released: hidden without the validation option
    // or, outside the family level, without the right to edit studies; enabled while a selected study
    // is marked and no hand-off runs.
    int ValidationStudyState();
    int ValidationStudyCommandState();
    // Enabled when the selection holds studies of the current validation project (project type 1),
    // outside the family level; hidden otherwise.
    int ValidationState();
    int ValidationCommandState() { return ValidationState(); }
    int PopupSelectionAction(int action) override;
    std::vector<UINT> PopupViewAsCommands() const override;
    // With Ctrl the study's sample sets; otherwise the validation manager, or the client's action.
    void DoubleClick(int row, int fieldId) override;

    // Command 21576 and the menu's delete: confirmed once for the selection, then each row.
    void OnDeleteStudies();
    // Command 23213: the edit mark of exactly one selected study.
    void OnReleaseEditMark();
    void OnViewAsResults();
    void OnViewAsResultSets();
    void OnViewAsSignOffs();
    void OnViewAsInjections();
    void OnViewAsChannels();
    void OnViewAsSampleSets();
    void OnViewAsProtocols();
    void OnViewAsValidationResults();
    void OnViewAsAuditTrail();

protected:
    // Sample sets deleted elsewhere take their studies' pairs with them: the rows are read anew.
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    DECLARE_MESSAGE_MAP()

private:
    bool confirmDelete();
};
