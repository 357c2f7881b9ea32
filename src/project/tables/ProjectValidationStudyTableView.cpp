/*
 * Lists the validation studies of a project, deletes them, releases their edit mark and shows what
 * they lead to. The helpers in the unnamed namespace walk from a study to its pairs of sample set
 * and result set, and from these to results, injections, channels or sign-offs; the view-as
 * handlers pass them to ViewAsById and give the outcome to ShowViewAsFound. Menu and Delete key
 * share confirmDelete, after which DeleteSelectedObjects handles one row at a time. Work in a
 * row's project is bracketed by entering that project and GoBackToCorlinth, also when the work
 * fails.
 */
#include "ProjectValidationStudyTableView.h"

#include "LockSelection.h"
#include "RelatedViewAs.h"
#include "TableRights.h"

#include <algorithm>
#include <base/data/AuditorBase.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/Input.h>
#include <model/data/ChromDB.h>
#include <model/data/InjectionDB.h>
#include <model/data/Result.h>
#include <model/data/ResultSet.h>
#include <model/data/SampleSetDB.h>
#include <model/data/SignOff.h>
#include <model/data/ValStudy.h>
#include <model/data/ValTestResult.h>
#include <project/ProjectDoc.h>
#include <project/ProjectHints.h>
#include <project/ProjectOptions.h>
#include <resources/Resources.h>
#include <resources/admintables_ids.h>
#include <resources/common_ids.h>
#include <resources/objtables_ids.h>
#include <resources/projectpopups_ids.h>
#include <resources/resulttables_ids.h>
#include <resources/validation_ids.h>
#include <resources/viewas_ids.h>

IMPLEMENT_DYNCREATE(ProjectValidationStudyTableView, ProjectBaseTableView)

BEGIN_MESSAGE_MAP(ProjectValidationStudyTableView, ProjectBaseTableView)
ON_COMMAND(ID_PROJECT_DELETE, &ProjectValidationStudyTableView::OnDeleteStudies)
ON_COMMAND(ID_PROJECT_RELEASE_EDIT_MARK, &ProjectValidationStudyTableView::OnReleaseEditMark)
ON_COMMAND(ID_VIEW_AS_RESULTS, &ProjectValidationStudyTableView::OnViewAsResults)
ON_COMMAND(ID_VIEW_AS_RESULT_SETS, &ProjectValidationStudyTableView::OnViewAsResultSets)
ON_COMMAND(ID_VIEW_AS_SIGN_OFFS, &ProjectValidationStudyTableView::OnViewAsSignOffs)
ON_COMMAND(ID_VIEW_AS_INJECTIONS, &ProjectValidationStudyTableView::OnViewAsInjections)
ON_COMMAND(ID_VIEW_AS_CHANNELS, &ProjectValidationStudyTableView::OnViewAsChannels)
ON_COMMAND(ID_VIEW_AS_SAMPLE_SETS, &ProjectValidationStudyTableView::OnViewAsSampleSets)
ON_COMMAND(ID_VIEW_AS_VALIDATION_METHODS, &ProjectValidationStudyTableView::OnViewAsProtocols)
ON_COMMAND(ID_VIEW_AS_VALIDATION_RESULTS, &ProjectValidationStudyTableView::OnViewAsValidationResults)
ON_COMMAND(ID_VIEW_AS_AUDIT_TRAIL, &ProjectValidationStudyTableView::OnViewAsAuditTrail)
ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &ProjectValidationStudyTableView::OnUpdateNever)
END_MESSAGE_MAP()

namespace {

// Stored in deletedType when a study is removed; the validation result table listens for this same
// 38.
constexpr int kStudyViewType = 38;
constexpr int kStudyViewCopyKind = 25;
// Serves both as the deleted type that OnUpdate reacts to and as the table type of the sample set
// view.
constexpr int kStudySampleSetTable = 12;
// The right to remove studies, and to edit them.
constexpr int kStudyRemoveRight = 105;
// Governs only the command that releases the edit mark; deleting depends on the remove right
// above.
constexpr int kStudyEditRight = 129;
constexpr int kStudyProjectType = 1;
constexpr int kStudyRefusalSeverity = 3;

// Merges ids into `out` without nulls or repeats, keeping the order of first appearance. With 3
// already in `out`, the ids 8, 3, 8 leave it as 3, 8.
void addStudyIds(const Ids& found, Ids& out)
{
    for (quint32 id : found)
        if (id != GetNULL_IDENT() && out.Find(id) < 0)
            out.Add(id);
}

// The study's pairs of sample set and result set.
struct StudyPairs
{
    // The two lists run in parallel: position i in both is one pair, and either side may be the
    // null id. Removing nulls or repeats from one list alone would break the pairing that
    // studySignOffs relies on.
    Ids sampleSets;
    Ids resultSets;
    // The query runs on construction, so a function that needs both lists should keep one object
    // instead of building two.
    explicit StudyPairs(IDENT study) { ValStudy::GetViewAsCombinations(study, sampleSets, resultSets); }
};

// Each sample set of the study's pairs mapped by `map`, each id once.
void eachStudySampleSet(IDENT study, Ids& out, const std::function<void(quint32, Ids&)>& map)
{
    // The loop binds to a member of the temporary, which keeps the whole StudyPairs alive until
    // the loop ends. Reaching the list through a function that returns a reference would not
    // extend its life in the same way before C++23.
    for (quint32 set : StudyPairs(study).sampleSets) {
        if (set == GetNULL_IDENT())
            continue;
        // Each set starts with an empty list, so `map` may fill it freely; nulls and repeats are
        // dropped when it is merged into `out`.
        Ids found;
        map(set, found);
        addStudyIds(found, out);
    }
}

// The results of the set's injections.
void studySetResults(quint32 set, Ids& out)
{
    Ids injections;
    SampleSetDB::GetInjIds(set, injections);
    for (quint32 injection : injections) {
        // A list of its own for each injection keeps the lookup apart from the results already
        // merged.
        Ids results;
        Result::GetInjectionOfResults(injection, results);
        addStudyIds(results, out);
    }
}

// Goes by the result sets alone; a pair without one adds no results here.
void studyResults(IDENT study, Ids& out)
{
    for (quint32 resultSet : StudyPairs(study).resultSets) {
        if (resultSet == GetNULL_IDENT())
            continue;
        Ids results;
        ResultSet::GetAllResultsInResultSet(resultSet, results);
        addStudyIds(results, out);
    }
}

// The sign-offs of the study's validation results, then those of every result behind them or behind
// the study's pairs that are not listed yet.
void studySignOffs(IDENT study, Ids& out)
{
    const StudyPairs pairs(study);
    Ids pairResults;
    // Walks by index because both halves of a pair are needed together. For the pairs (S1, R1) and
    // (S2, null) it takes the results in R1 and then the results of the injections in S2.
    for (size_t i = 0; i < pairs.sampleSets.size(); ++i) {
        Ids results;
        // A result set takes precedence, since it names the results directly; the sample set is
        // used only where the pair has none, and a pair with neither adds nothing.
        if (pairs.resultSets[i] != GetNULL_IDENT())
            ResultSet::GetAllResultsInResultSet(pairs.resultSets[i], results);
        else if (pairs.sampleSets[i] != GetNULL_IDENT())
            studySetResults(pairs.sampleSets[i], results);
        addStudyIds(results, pairResults);
    }
    Ids validationResults;
    ValStudy::GetAllValResFromStudy(study, validationResults);
    // Collects each result once, whether it comes from a validation result or from a pair, so that
    // its sign-offs are read only once in the last loop.
    Ids judged;
    for (quint32 validationResult : validationResults) {
        Ids signOffs;
        SignOff::GetValResOfSignOffs(validationResult, signOffs);
        // These sign-offs are taken over as they come. The ones found later through results are
        // checked against them: if a validation result is signed by 50 and a result behind it by
        // 50 and 51, the list becomes 50, 51.
        out.insert(out.end(), signOffs.begin(), signOffs.end());
        Ids results;
        ValTestResult::GetResultsForValidationResult(validationResult, results);
        addStudyIds(results, judged);
    }
    // Merged last, so results behind validation results come before those known only from the
    // pairs, and the sign-offs follow that order.
    addStudyIds(pairResults, judged);
    for (quint32 result : judged) {
        Ids signOffs;
        SignOff::GetResultOfSignOffs(result, signOffs);
        addStudyIds(signOffs, out);
    }
}

} // namespace

ProjectValidationStudyTableView::ProjectValidationStudyTableView()
    : ProjectBaseTableView(kStudyViewType, kStudyViewCopyKind)
{
}

void ProjectValidationStudyTableView::OnInitialUpdate()
{
    ProjectBaseTableView::OnInitialUpdate();
    allowDeletingOutsideSelection();
    // Only the outside validation program writes these rows: an empty table is the usual sight.
    Table().SetEmptyText(Resources::string(IDS_NO_VALIDATION_STUDIES));
}

void ProjectValidationStudyTableView::OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint)
{
    // Only a hint about deleted sample sets is used up here; the rest reaches the base class.
    if (takeObjectsDeletedHint(lHint, {kStudySampleSetTable}))
        return;
    ProjectBaseTableView::OnUpdate(pSender, lHint, pHint);
}

int ProjectValidationStudyTableView::HasRemovePrivilege(const void*)
{
    return removeRightOrFamily(kStudyRemoveRight);
}

int ProjectValidationStudyTableView::DeleteState()
{
    const CommandStates::Inputs in = commandInputs();
    // The right, or the family level in its place, and SelectionOff decide whether the command
    // shows at all. The selection decides only between enabled and disabled, so a permitted user
    // with no row selected sees it disabled.
    if (!(in.HasPrivilege(kStudyRemoveRight) || in.schemaLevel) || !in.SelectionOff())
        return CommandStates::Hidden;
    return in.rowsSelected ? CommandStates::Enabled : CommandStates::Disabled;
}

int ProjectValidationStudyTableView::ValidationStudyState()
{
    const CommandStates::Inputs in = commandInputs();
    // At the family level the edit right is not asked for, but the validation option still is.
    if (!CurrentProjectHasOption(ProjectOption::Validation) ||
        (!in.schemaLevel && !in.HasPrivilege(kStudyEditRight)))
        return CommandStates::Hidden;
    auto* document = dynamic_cast<ProjectDoc*>(GetDocument());
    if (document == nullptr || !in.rowsSelected || in.busy)
        return CommandStates::Disabled;
    // CollectSelectedIds writes into the document's shared selectedIds. The old content is put
    // back once the new one is copied, so that merely asking for a command's state leaves the
    // document as it was.
    const ClipBoardIdsSet kept = document->selectedIds;
    CollectSelectedIds(false);
    const ClipBoardIdsSet selection = document->selectedIds;
    document->selectedIds = kept;
    for (const ClipBoardIds& entry : selection) {
        // Ids are grouped by project, and the marks have to be read while the document is switched
        // to the project that holds them.
        document->SwitchToProject(entry.project, 1);
        const bool marked = std::any_of(entry.ids.begin(), entry.ids.end(),
                                        [](quint32 id) { return ValStudy::IsMarkedForEdit(id) != 0; });
        // Goes back before the result is acted on, so the early return cannot leave the document
        // in the other project.
        document->GoBackToCorlinth(1);
        if (marked)
            return CommandStates::Enabled;
    }
    return CommandStates::Disabled;
}

int ProjectValidationStudyTableView::ValidationStudyCommandState()
{
    return CurrentProjectHasOption(ProjectOption::Validation) ? ValidationStudyState()
                                                              : CommandStates::Hidden;
}

int ProjectValidationStudyTableView::ValidationState()
{
    const CommandStates::Inputs in = commandInputs();
    // At the family level the selection is not collected, because the first test already settles
    // the answer.
    return !in.schemaLevel && CollectSelectedStudyIds(false) && in.projectType == kStudyProjectType
               ? CommandStates::Enabled
               : CommandStates::Hidden;
}

int ProjectValidationStudyTableView::PopupSelectionAction(int action)
{
    return action == 1 || action == 2 || action == 3 || action == 5 || action == 6 ? action : 0;
}

std::vector<UINT> ProjectValidationStudyTableView::PopupViewAsCommands() const
{
    return {ID_VIEW_AS_RESULTS,
            ID_VIEW_AS_RESULT_SETS,
            ID_VIEW_AS_SIGN_OFFS,
            ID_VIEW_AS_INJECTIONS,
            ID_VIEW_AS_CHANNELS,
            ID_VIEW_AS_SAMPLE_SETS,
            ID_VIEW_AS_VALIDATION_METHODS,
            ID_VIEW_AS_VALIDATION_RESULTS,
            ID_VIEW_AS_AUDIT_TRAIL};
}

void ProjectValidationStudyTableView::DoubleClick(int row, int)
{
    // The return keeps a Ctrl double-click from also handing the study to the validation manager.
    if (TakeCtrlDoubleClick(row)) {
        OnViewAsSampleSets();
        return;
    }
    DoubleClickAction([this] {
        if (ValidationState() == CommandStates::Enabled)
            ShowSelectionInValidationCenter();
    });
}

bool ProjectValidationStudyTableView::confirmDelete()
{
    Ids ids;
    GetSelectedIds(ids);
    // An empty selection counts as not confirmed, and no question is shown for it.
    return !ids.empty() && warnBeforeDeleting(Resources::string(IDS_DELETE_STUDIES_QUESTION),
                                              Resources::string(IDS_DELETE_STUDIES_CAPTION));
}

void ProjectValidationStudyTableView::OnDeleteStudies()
{
    deleteAfterWarning([this] { return confirmDelete(); });
}

int ProjectValidationStudyTableView::HandleKeyDown(UINT key, UINT, UINT)
{
    // DeleteState is worked out on every call, whatever the key, while the question is passed as a
    // callback and stays unasked until deleteKeyConfirmed calls it.
    return deleteKeyConfirmed(key, DeleteState(), [this] { return confirmDelete(); });
}

int ProjectValidationStudyTableView::DeleteSelectedObjects(const void* row, int)
{
    auto* document = dynamic_cast<ProjectDoc*>(GetDocument());
    const int id = GetRowObjectId(row);
    // The test for -1 has to come before the cast below, which would turn -1 into 4294967295 and
    // pass it on as an id.
    if (document == nullptr || id == -1)
        return kNotDeleted;
    CString project;
    GetRowProjectName(row, project);
    // The family level lets every row through to here; the right is the user's in the row's project.
    if (!enterProjectWithRight(project, kStudyRemoveRight, kStudyRefusalSeverity,
                               IDS_DELETE_SAMPLE_SETS_NO_RIGHT))
        return kNotDeleted;
    // Returns 0 on success. The document leaves the row's project before the code is checked, so a
    // failed removal goes back as well and leaves the row in the table.
    const int rc = ValStudy::Remove(quint32(id));
    document->GoBackToCorlinth(1);
    if (rc != 0)
        return kNotDeleted;
    // UpdateAllViews calls the other views before it returns, and they can read the deleted type
    // only during that call. It is reset to 0 afterwards so that a later hint does not carry an
    // old type. This view is left out as the sender and removes its own row below.
    document->deletedType = kStudyViewType;
    document->UpdateAllViews(this, projecthint::kObjectsDeleted.code);
    document->deletedType = 0;
    RemoveDeletedRow(row);
    RequeryWhenShown();
    return kDeleted;
}

void ProjectValidationStudyTableView::OnReleaseEditMark()
{
    Ids ids;
    GetSelectedIds(ids);
    if (ids.empty())
        return;
    // Several selected studies bring a message and none is released; an empty selection was
    // already left without one.
    if (ids.size() > 1) {
        AfxMessageBox(IDS_VALIDATION_ONE_STUDY, MB_OK);
        return;
    }
    ValStudy::UnMarkForEdit(ids.front());
    RunOrStop();
}

void ProjectValidationStudyTableView::OnViewAsResults()
{
    ShowViewAsFound(*this, ViewAsById(studyResults), "RESULT.ID", 5, IDS_VIEWAS_NO_RESULTS);
}

void ProjectValidationStudyTableView::OnViewAsResultSets()
{
    const bool found = ViewAsById([](IDENT id, Ids& out) { addStudyIds(StudyPairs(id).resultSets, out); });
    ShowViewAsFound(*this, found, "RESULTSET.ID", 13, IDS_VIEWAS_NO_RESULT_SETS);
}

void ProjectValidationStudyTableView::OnViewAsSignOffs()
{
    ShowViewAsFound(*this, ViewAsById(studySignOffs), "SIGNOFF.ID", 34, IDS_VIEWAS_NO_SIGN_OFFS);
}

void ProjectValidationStudyTableView::OnViewAsInjections()
{
    // Controls only check the calibration: the study judges its standards and unknowns.
    const bool found = ViewAsById([](IDENT id, Ids& out) {
        eachStudySampleSet(id, out, [](quint32 set, Ids& found) {
            Ids unknowns;
            // Unknowns get a list of their own and are appended, so the standards already in
            // `found` do not depend on how the second lookup treats its output.
            InjectionDB::GetSampleSetOfStandards(set, found);
            InjectionDB::GetSampleSetOfUnknowns(set, unknowns);
            found.Append(unknowns);
        });
    });
    ShowViewAsFound(*this, found, "INJECTION.ID", 11, IDS_VIEWAS_NO_INJECTIONS);
}

void ProjectValidationStudyTableView::OnViewAsChannels()
{
    const bool found = ViewAsById([](IDENT id, Ids& out) {
        eachStudySampleSet(id, out,
                           [](quint32 set, Ids& found) { ChromDB::GetSampleSetOfChroms(set, found); });
    });
    ShowViewAsFound(*this, found, "CHROMATOGRAM.ID", 2, IDS_VIEWAS_NO_CHANNELS);
}

void ProjectValidationStudyTableView::OnViewAsSampleSets()
{
    // Several pairs of a study may name the same sample set, which is listed once.
    const bool found = ViewAsById([](IDENT id, Ids& out) { addStudyIds(StudyPairs(id).sampleSets, out); });
    ShowViewAsFound(*this, found, "SAMPLESET.ID", kStudySampleSetTable, IDS_VIEWAS_NO_SAMPLE_SETS);
}

void ProjectValidationStudyTableView::OnViewAsProtocols()
{
    const bool found = ViewAsById([](IDENT id, Ids& out) { ValStudy::GetProtoFromStudy(id, out); });
    ShowViewAsFound(*this, found, "METHOD.ID", 3, IDS_VIEWAS_NO_PROTOCOLS);
}

void ProjectValidationStudyTableView::OnViewAsValidationResults()
{
    // The type 37 below is that of the validation result table, which then shows these ids.
    const bool found = ViewAsById([](IDENT id, Ids& out) { ValStudy::GetAllValResFromStudy(id, out); });
    ShowViewAsFound(*this, found, "VALTESTRESULT.ID$", 37, IDS_VIEWAS_NO_RESULTS);
}

void ProjectValidationStudyTableView::OnViewAsAuditTrail()
{
    ViewAsAuditRecords(*this, AuditorBase::MakeValidationStudyRecordKey);
}
