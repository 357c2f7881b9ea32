// The project table of methods of every kind (view type 3). A method opens in the editor its kind calls
// for: this program's method editor, the run-samples or the project's sample table, the sample-set
// wizard, the export-method sheet or a sibling program. Methods are deleted under the right of their kind
// and only while nobody edits them.
#pragma once

#include "NamedValueColumn.h"
#include "ProjectBaseTableView.h"

class ProjectMethodTableView : public ProjectBaseTableView
{
    DECLARE_DYNCREATE(ProjectMethodTableView)
public:
    // A row's method: where it lives, its id, name and kind.
    struct MethodRow
    {
        CString project;
        int id = -1;
        CString name;
        int type = 0;
    };

    ProjectMethodTableView();

    void OnInitialUpdate() override;
    // False when the row's id, name or kind cannot be read.
    bool GetRowObjectInfo(const void* row, MethodRow& out) const;
    // -1 (and the message centre told) for a row whose method has no stored version.
    int GetRowObjectId(const void* row) const override;

    int DeleteSelectedObjects(const void* row, int ask) override;
    int HasRemovePrivilege(const void* row) override;
    int DeleteState();

    int SelectionActionState() override { return CommandStates::Hidden; }
    int ProcessState() override { return CommandStates::Hidden; }
    int ReviewState() override { return CommandStates::Hidden; }
    int ReportCommandState() override;
    int ProcessAndReportCommandState(bool flag) override;
    // Two methods of one kind to compare; hidden otherwise.
    int MethodDifferencesState();
    // One method selected outside a client's data selection: its versions can be shown.
    int MethodAccessState();
    // Command 22824: the versions of the selected method, with what the user's rights allow on them.
    void OnMethodAccess();
    // The libraries ask for a method's versions by the document hint that carries its id.
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    // Command 22913: the two selected methods side by side.
    void OnMethodDifferences();
    // Validation protocol methods, each selected once, with the validation option.
    int MethodCommandState();

    // Exactly one readable row of a kind that opens by double-click.
    bool PassesOpenTest();
    // Commands 22840 and 22848: the first selected method in the editor of its kind.
    void OnOpenMethod();
    void OpenSelectedObject(int, int, int) override;
    // Commands 22827, 22845, 22829, 22828 and 22830: the objects made with the selected methods.
    void OnViewAsSampleSets();
    void OnViewAsInjections();
    void OnViewAsChannels();
    void OnViewAsResults();
    void OnViewAsResultSets();
    // Commands 22803, 22826, 22846, 22917, 23144 and 22912: their results' peaks, the curves made with
    // them, the light-scattering calibrations of their results, the validation results of protocols and
    // the methods' audit records.
    void OnViewAsPeaks();
    void OnViewAsMwdCurves();
    void OnViewAsCalibrationCurves();
    void OnViewAsLsCalibrations();
    void OnViewAsValidationResults();
    void OnViewAsAuditTrail();

    // The popup: copying or processing and reporting for a client, open greyed unless one method
    // opens, and the view-as targets the selected kinds of method make.
    int PopupSelectionAction(int action) override;
    int PopupItemState(UINT command, int state) override;
    std::vector<UINT> PopupViewAsCommands() const override;

    // By the client's action: none opens the method, 1, 3 and 6 perform it, the others are refused.
    void DoubleClick(int row, int col) override;

protected:
    void OnUpdateOpen(CCmdUI* pCmdUI);
    void OnUpdateOpenSelected(CCmdUI* pCmdUI);
    void OnUpdateMethodDifferences(CCmdUI* pCmdUI);
    void OnUpdateMethodAccess(CCmdUI* pCmdUI);
    void OnUpdateDelete(CCmdUI* pCmdUI);
    void OnUpdateCopy(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    ProjectDoc* methodDocument() const;
    // The access dialog of the method `id` in `project`; the table lists anew afterwards.
    void runMethodAccess(quint32 id, const CString& project);
    // The rows selected, read; false when one cannot be read.
    bool selectedMethods(std::vector<MethodRow>& out) const;
    // Inside the row's project: a method that is not removed takes its current version's id, unless a
    // view-as result is shown, which is refused with 22124 (false).
    bool resolveCurrentVersion(MethodRow& method) const;
    void openInMethodEditor(int kind, const CString& name, UINT modeCommand);
    void openSampleSetMethodInRunSamples(const CString& name);

    NamedValueColumn m_typeNames;
};
