/*
 * Lists the validation results of a project and turns the selected rows into views of related
 * objects. The view-as handlers gather ids through ViewAsById, ViewAsByIdPair or the private
 * viewAsByResults, whose callback adds a row's ids to a list, and then hand that list's outcome to
 * ShowViewAsFound with the id column, the table type and the message for an empty find.
 * Injections, channels, sample sets and result sets are reached in two steps, from the row to its
 * results and from there to the target. The deletion path only checks the right in the row's
 * project and returns kNotDeleted on every exit.
 */
#include "ProjectValidationResultTableView.h"

#include "LockSelection.h"
#include "RelatedViewAs.h"

#include <base/data/AuditorBase.h>
#include <model/data/Result.h>
#include <model/data/SignOff.h>
#include <model/data/ValTestResult.h>
#include <project/ProjectDoc.h>
#include <resources/Resources.h>
#include <resources/admintables_ids.h>
#include <resources/common_ids.h>
#include <resources/objtables_ids.h>
#include <resources/projectpopups_ids.h>
#include <resources/resulttables_ids.h>
#include <resources/validation_ids.h>
#include <resources/viewas_ids.h>

// Pairs with DECLARE_DYNCREATE in the header and lets MFC create the view from its runtime class,
// which needs the constructor without arguments to stay.
IMPLEMENT_DYNCREATE(ProjectValidationResultTableView, ProjectBaseTableView)

BEGIN_MESSAGE_MAP(ProjectValidationResultTableView, ProjectBaseTableView)
ON_COMMAND(ID_VIEW_AS_INJECTIONS, &ProjectValidationResultTableView::OnViewAsInjections)
ON_COMMAND(ID_VIEW_AS_CHANNELS, &ProjectValidationResultTableView::OnViewAsChannels)
ON_COMMAND(ID_VIEW_AS_RESULTS, &ProjectValidationResultTableView::OnViewAsResults)
ON_COMMAND(ID_VIEW_AS_SIGN_OFFS, &ProjectValidationResultTableView::OnViewAsSignOffs)
ON_COMMAND(ID_VIEW_AS_SAMPLE_SETS, &ProjectValidationResultTableView::OnViewAsSampleSets)
ON_COMMAND(ID_VIEW_AS_RESULT_SETS, &ProjectValidationResultTableView::OnViewAsResultSets)
ON_COMMAND(ID_VIEW_AS_VALIDATION_METHODS, &ProjectValidationResultTableView::OnViewAsProtocols)
ON_COMMAND(ID_VIEW_AS_VALIDATION_STUDIES, &ProjectValidationResultTableView::OnViewAsStudies)
ON_COMMAND(ID_VIEW_AS_AUDIT_TRAIL, &ProjectValidationResultTableView::OnViewAsAuditTrail)
ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &ProjectValidationResultTableView::OnUpdateNever)
END_MESSAGE_MAP()

namespace {

// The study table passes the same 37 when it shows its validation results, so the two numbers must
// change together.
constexpr int kOutcomeViewType = 37;
constexpr int kOutcomeCopyKind = 24;
// Equals the type the study table stores in the document's deletedType while it announces a
// deletion; with another number OnUpdate would miss deleted studies.
constexpr int kOutcomeStudyTable = 38;
constexpr int kOutcomeProjectType = 1;
// The right to remove validation results, which this table never uses to delete.
constexpr int kOutcomeRemoveRight = 27;
constexpr int kOutcomeRefusalSeverity = 3;

// Adds an id unless it is null or already listed, keeping the order of first appearance. When
// results 5 and 6 both come from injection 9, the list gets 9 once. The search is linear, so long
// lists cost more with each id.
void addOutcomeId(quint32 id, Ids& out)
{
    if (id != GetNULL_IDENT() && out.Find(id) < 0)
        out.Add(id);
}

} // namespace

ProjectValidationResultTableView::ProjectValidationResultTableView()
    : ProjectBaseTableView(kOutcomeViewType, kOutcomeCopyKind)
{
}

void ProjectValidationResultTableView::OnInitialUpdate()
{
    ProjectBaseTableView::OnInitialUpdate();
    allowDeletingOutsideSelection();
    // Only the outside validation program writes these rows: an empty table is the usual sight.
    Table().SetEmptyText(Resources::string(IDS_NO_VALIDATION_RESULTS));
}

void ProjectValidationResultTableView::OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint)
{
    // A hint about deleted studies ends here; the others go on to the base class.
    if (takeObjectsDeletedHint(lHint, {kOutcomeStudyTable}))
        return;
    ProjectBaseTableView::OnUpdate(pSender, lHint, pHint);
}

int ProjectValidationResultTableView::HasRemovePrivilege(const void*)
{
    // The row is ignored at this point; the right in the row's own project is tested later, in
    // DeleteSelectedObjects.
    return removeRightOrFamily(kOutcomeRemoveRight);
}

int ProjectValidationResultTableView::DeleteSelectedObjects(const void* row, int)
{
    // The user hears of a missing right in the row's project; the outcome itself stays.
    auto* document = dynamic_cast<ProjectDoc*>(GetDocument());
    // A row without an object behind it has the id -1 and is left before any project is entered.
    if (document == nullptr || GetRowObjectId(row) == -1)
        return kNotDeleted;
    CString project;
    GetRowProjectName(row, project);
    // Success leaves the document in the row's project, so only that branch has to go back. A
    // refusal has entered nothing that would need undoing.
    if (enterProjectWithRight(project, kOutcomeRemoveRight, kOutcomeRefusalSeverity,
                              IDS_DELETE_SAMPLE_SETS_NO_RIGHT))
        document->GoBackToCorlinth(1);
    return kNotDeleted;
}

int ProjectValidationResultTableView::ValidationState()
{
    const CommandStates::Inputs in = commandInputs();
    // The order of the tests matters: at the family level the selection is not collected at all,
    // and the project type is looked at only once the selection has given ids.
    return !in.schemaLevel && CollectSelectedStudyIds(false) && in.projectType == kOutcomeProjectType
               ? CommandStates::Enabled
               : CommandStates::Hidden;
}

int ProjectValidationResultTableView::PopupSelectionAction(int action)
{
    // Actions 1, 2, 3, 5 and 6 pass through unchanged and everything else becomes 0, so 5 stays 5
    // while 4 turns into 0.
    return action == 1 || action == 2 || action == 3 || action == 5 || action == 6 ? action : 0;
}

// An id added here also needs its ON_COMMAND entry in the message map, or this class has no
// handler for the chosen command.
std::vector<UINT> ProjectValidationResultTableView::PopupViewAsCommands() const
{
    return {ID_VIEW_AS_INJECTIONS,         ID_VIEW_AS_CHANNELS,           ID_VIEW_AS_RESULTS,
            ID_VIEW_AS_SIGN_OFFS,          ID_VIEW_AS_SAMPLE_SETS,        ID_VIEW_AS_RESULT_SETS,
            ID_VIEW_AS_VALIDATION_METHODS, ID_VIEW_AS_VALIDATION_STUDIES, ID_VIEW_AS_AUDIT_TRAIL};
}

void ProjectValidationResultTableView::DoubleClick(int row, int)
{
    // A Ctrl double-click is used up here; without the return it would also start the ordinary
    // double-click action.
    if (TakeCtrlDoubleClick(row)) {
        OnViewAsResults();
        return;
    }
    // The state is asked when the action runs, so a selection that does not qualify hands nothing
    // over.
    DoubleClickAction([this] {
        if (ValidationState() == CommandStates::Enabled)
            ShowSelectionInValidationResults();
    });
}

// The list given to `map` is shared by all results of the selection, so `map` must append to it
// and do its own check for null and repeated ids.
bool ProjectValidationResultTableView::viewAsByResults(const std::function<void(quint32, Ids&)>& map)
{
    return ViewAsByIdPair([&](IDENT id, int type, Ids& out) {
        Ids results;
        ValTestResult::GetResultsOrLinkedResults(id, type, results);
        for (quint32 result : results)
            map(result, out);
    });
}

void ProjectValidationResultTableView::OnViewAsInjections()
{
    const bool found =
        viewAsByResults([](quint32 result, Ids& out) { addOutcomeId(Result::GetInjId(result), out); });
    ShowViewAsFound(*this, found, "INJECTION.ID", 11, IDS_VIEWAS_NO_INJECTIONS);
}

void ProjectValidationResultTableView::OnViewAsChannels()
{
    const bool found =
        viewAsByResults([](quint32 result, Ids& out) { addOutcomeId(Result::GetChromId(result), out); });
    ShowViewAsFound(*this, found, "CHROMATOGRAM.ID", 2, IDS_VIEWAS_NO_CHANNELS);
}

void ProjectValidationResultTableView::OnViewAsResults()
{
    // A row's linked outcomes count only while the rows before it gave no result.
    const bool found = ViewAsByIdPair([](IDENT id, int type, Ids& out) {
        Ids own;
        ValTestResult::GetResultsForValidationResult(id, own);
        out.Append(own);
        // Say the first row has results 4 and 7 of its own and the second has only linked ones:
        // the list is no longer empty at the second row, so its linked results are not fetched. In
        // the reverse order the linked ones come in first and 4 and 7 are appended.
        if (out.empty())
            ValTestResult::GetResultsOrLinkedResults(id, type, out);
    });
    ShowViewAsFound(*this, found, "RESULT.ID", 5, IDS_VIEWAS_NO_RESULTS);
}

void ProjectValidationResultTableView::OnViewAsSignOffs()
{
    const bool found = ViewAsByIdPair([](IDENT id, int type, Ids& out) {
        Ids own;
        SignOff::GetValResOfSignOffs(id, own);
        // The outcome's own sign-offs go in first, and those of its results are then checked
        // against the whole list. With own sign-off 20 and results signed by 20 and 21, the list
        // ends as 20, 21.
        out.Append(own);
        Ids results;
        ValTestResult::GetResultsOrLinkedResults(id, type, results);
        for (quint32 result : results) {
            Ids signOffs;
            SignOff::GetResultOfSignOffs(result, signOffs);
            for (quint32 signOff : signOffs)
                addOutcomeId(signOff, out);
        }
    });
    ShowViewAsFound(*this, found, "SIGNOFF.ID", 34, IDS_VIEWAS_NO_SIGN_OFFS);
}

void ProjectValidationResultTableView::OnViewAsSampleSets()
{
    const bool found = viewAsByResults([](quint32 result, Ids& out) {
        const quint32 set = Result::GetSampleSetId(result);
        if (set != GetNULL_IDENT())
            out.Add(set);
    });
    ShowViewAsFound(*this, found, "SAMPLESET.ID", 12, IDS_VIEWAS_NO_SAMPLE_SETS);
}

void ProjectValidationResultTableView::OnViewAsResultSets()
{
    const bool found =
        viewAsByResults([](quint32 result, Ids& out) { addOutcomeId(Result::GetResultSetId(result), out); });
    ShowViewAsFound(*this, found, "RESULTSET.ID", 13, IDS_VIEWAS_NO_RESULT_SETS);
}

void ProjectValidationResultTableView::OnViewAsProtocols()
{
    const bool found = ViewAsById([](IDENT id, Ids& out) {
        quint32 protocol = GetNULL_IDENT();
        // A return of 0 means the lookup worked; on failure the row adds nothing and the remaining
        // rows still count.
        if (ValTestResult::GetProtocolForValidationResult(id, protocol) == 0)
            AddViewAsId(protocol, out);
    });
    ShowViewAsFound(*this, found, "METHOD.ID", 3, IDS_VIEWAS_NO_PROTOCOLS);
}

void ProjectValidationResultTableView::OnViewAsStudies()
{
    const bool found = ViewAsById([](IDENT id, Ids& out) {
        quint32 study = GetNULL_IDENT();
        if (ValTestResult::GetStudyForValidationResult(id, study) == 0)
            AddViewAsId(study, out);
    });
    // An outcome outside any study leaves the table as it is, without a word.
    if (found)
        ShowViewAsFound(*this, found, "VALIDATIONSTUDY.ID", kOutcomeStudyTable,
                        IDS_VIEWAS_NO_VALIDATION_STUDIES);
}

void ProjectValidationResultTableView::OnViewAsAuditTrail()
{
    ViewAsAuditRecords(*this, AuditorBase::MakeValidationResultRecordKey);
}
