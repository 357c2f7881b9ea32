/*
 * Shows the sample sets of a project and carries out commands on the selected rows. A view-as
 * handler supplies a mapping from one set id to related ids or keys; shared helpers apply it to
 * the selection and open the table for what was found. Locking fills in a rule and leaves the work
 * to LockSelection. Deletion is confirmed once for the selection, then DeleteSelectedObjects
 * handles one row, working in that row's project and returning from it afterwards. Table number 12
 * links the view to the document's currentViewType and deletedType.
 */
#include "ProjectSampleSetTableView.h"

#include "LockSelection.h"
#include "RelatedViewAs.h"
#include "RowArray.h"
#include "RowRemoval.h"
#include "TableRights.h"

#include <base/data/AuditorBase.h>
#include <base/data/MsgBoard.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/Input.h>
#include <model/data/ChromDB.h>
#include <model/data/FractionDB.h>
#include <model/data/InjectionDB.h>
#include <model/data/Result.h>
#include <model/data/ResultSet.h>
#include <model/data/SampleSetDB.h>
#include <model/data/ViewAsSet.h>
#include <project/ProjectDoc.h>
#include <project/ProjectHints.h>
#include <resources/Resources.h>
#include <resources/objtables_ids.h>
#include <resources/project_ids.h>
#include <resources/projectpopups_ids.h>
#include <resources/resulttables_ids.h>
#include <resources/viewas_ids.h>

IMPLEMENT_DYNCREATE(ProjectSampleSetTableView, ProjectBaseTableView)

BEGIN_MESSAGE_MAP(ProjectSampleSetTableView, ProjectBaseTableView)
ON_COMMAND(ID_VIEW_AS_CHANNELS, &ProjectSampleSetTableView::OnViewAsChannels)
ON_COMMAND(ID_VIEW_AS_INJECTIONS, &ProjectSampleSetTableView::OnViewAsInjections)
ON_COMMAND(ID_VIEW_AS_FRACTIONS, &ProjectSampleSetTableView::OnViewAsFractions)
ON_COMMAND(ID_VIEW_AS_RESULTS, &ProjectSampleSetTableView::OnViewAsResults)
ON_COMMAND(ID_VIEW_AS_RESULT_SETS, &ProjectSampleSetTableView::OnViewAsResultSets)
ON_COMMAND(ID_VIEW_AS_VALIDATION_RESULTS, &ProjectSampleSetTableView::OnViewAsValidationResults)
ON_COMMAND(ID_VIEW_AS_VALIDATION_STUDIES, &ProjectSampleSetTableView::OnViewAsValidationStudies)
ON_COMMAND(ID_VIEW_AS_VALIDATION_METHODS, &ProjectSampleSetTableView::OnViewAsValidationMethods)
ON_COMMAND(ID_VIEW_AS_AUDIT_TRAIL, &ProjectSampleSetTableView::OnViewAsAuditTrail)
ON_COMMAND(ID_VIEW_AS_INSTRUMENT_METHODS, &ProjectSampleSetTableView::OnViewAsInstrumentMethods)
ON_COMMAND(ID_VIEW_AS_SAMPLE_SET_METHODS, &ProjectSampleSetTableView::OnViewAsSampleSetMethods)
ON_COMMAND(ID_PROJECT_SAMPLE_TABLE, &ProjectSampleSetTableView::OpenSampleSetInSampleTable)
ON_COMMAND(ID_PROJECT_LOCK, &ProjectSampleSetTableView::OnLock)
ON_COMMAND(ID_PROJECT_UNLOCK, &ProjectSampleSetTableView::OnUnlock)
ON_COMMAND(ID_PROJECT_DELETE, &ProjectSampleSetTableView::OnDeleteSampleSets)
END_MESSAGE_MAP()

namespace {

constexpr int kSampleSetTable = 12;
constexpr int kChannelTable = 2;
constexpr int kInjectionTable = 11;
constexpr int kMethodTable = 3;
constexpr int kProcessOnlySet = 2;
constexpr int kRemoveSampleSets = 26;
constexpr int kRemoveProcessOnlySets = 134;
constexpr int kWarning = 2;
constexpr int kError = 3;

constexpr int kSampleSetFractionTable = 75;
constexpr int kSampleSetResultTable = 5;
constexpr int kSampleSetResultSetTable = 13;

// Serves as the leave-out test for channels, injections and fractions. Results, result sets and
// methods are viewed without it, so type 2 sets are not left out there.
bool isProcessOnlySet(IDENT setId)
{
    return SampleSetDB::GetType(setId) == kProcessOnlySet;
}

// The results of the set's injections.
void sampleSetResults(IDENT setId, Ids& out)
{
    // The results are appended to the caller's list, which is not cleared. A set with two
    // injections holding 3 and 2 results adds 5 ids, one without injections adds none, and repeats
    // are not removed here.
    Ids injections;
    SampleSetDB::GetInjIds(setId, injections);
    for (IDENT injection : injections) {
        // Each lookup fills its list afresh: the set's results are gathered injection by injection.
        Ids results;
        Result::GetInjectionOfResults(injection, results);
        out.insert(out.end(), results.begin(), results.end());
    }
}

} // namespace

ProjectSampleSetTableView::ProjectSampleSetTableView() : ProjectBaseTableView(kSampleSetTable, 4) {}

ProjectDoc* ProjectSampleSetTableView::sampleSetDocument() const
{
    return dynamic_cast<ProjectDoc*>(GetDocument());
}

void ProjectSampleSetTableView::OnInitialUpdate()
{
    ProjectBaseTableView::OnInitialUpdate();
    allowDeletingOutsideSelection();
}

void ProjectSampleSetTableView::OnViewAsChannels()
{
    ViewAsLeavingOut(*this, kChannelTable, "CHROMATOGRAM.ID", IDS_VIEWAS_NO_CHANNELS, isProcessOnlySet,
                     [](IDENT id, Ids& out) { ChromDB::GetSampleSetOfChroms(id, out); });
}

void ProjectSampleSetTableView::OnViewAsInjections()
{
    ViewAsLeavingOut(*this, kInjectionTable, "INJECTION.ID", IDS_VIEWAS_NO_INJECTIONS, isProcessOnlySet,
                     [](IDENT id, Ids& out) { SampleSetDB::GetInjIds(id, out); });
}

void ProjectSampleSetTableView::OnViewAsFractions()
{
    ViewAsLeavingOut(*this, kSampleSetFractionTable, "FRACTION.ID", IDS_VIEWAS_NO_FRACTIONS, isProcessOnlySet,
                     [](IDENT id, Ids& out) {
                         Ids injections;
                         SampleSetDB::GetInjIds(id, injections);
                         for (IDENT injection : injections)
                             FractionDB::GetFractions(injection, out);
                     });
}

void ProjectSampleSetTableView::OnViewAsResults()
{
    const bool found = ViewAsById(sampleSetResults);
    ShowViewAsFound(*this, found, "RESULT.ID", kSampleSetResultTable, IDS_VIEWAS_NO_RESULTS);
}

void ProjectSampleSetTableView::OnViewAsResultSets()
{
    const bool found = ViewAsById([](IDENT id, Ids& out) { ResultSet::GetSampleSetOfResultSets(id, out); });
    ShowViewAsFound(*this, found, "RESULTSET.ID", kSampleSetResultSetTable, IDS_VIEWAS_NO_RESULT_SETS);
}

void ProjectSampleSetTableView::OnViewAsValidationResults()
{
    ViewAsValidationResults(*this, sampleSetResults);
}

void ProjectSampleSetTableView::OnViewAsValidationStudies()
{
    // Studies are looked up by the sample set itself, so the mapping hands back the row's own id.
    // Validation results and validation methods start from the results of the set's injections
    // instead.
    ViewAsValidationStudies(*this, [](IDENT id) { return quint32(id); });
}

void ProjectSampleSetTableView::OnViewAsValidationMethods()
{
    ViewAsValidationMethods(*this, sampleSetResults);
}

void ProjectSampleSetTableView::OnViewAsAuditTrail()
{
    ViewAsAuditRecords(*this, AuditorBase::MakeSampleSetRecordKey);
}

void ProjectSampleSetTableView::OnViewAsInstrumentMethods()
{
    const bool found = ViewAsById([](IDENT id, Ids& out) { SampleSetDB::GetSampleSetOfInstMeths(id, out); });
    ShowViewAsFound(*this, found, "METHOD.ID", kMethodTable, IDS_VIEWAS_NO_INSTRUMENT_METHODS);
}

void ProjectSampleSetTableView::OnViewAsSampleSetMethods()
{
    const bool found =
        ViewAsById([](IDENT id, Ids& out) { SampleSetDB::GetSampleSetOfSampleSetMeths(id, out); });
    ShowViewAsFound(*this, found, "METHOD.ID", kMethodTable, IDS_VIEWAS_NO_SAMPLE_SET_METHODS);
}

int ProjectSampleSetTableView::DeleteState()
{
    // Since schemaLevel can stand in for the right, an enabled command is no promise:
    // DeleteSelectedObjects may still refuse a row after switching to its project. A missing
    // selection only disables the command; the other conditions hide it.
    const CommandStates::Inputs in = commandInputs();
    if (!(in.HasPrivilege(kRemoveSampleSets) || in.schemaLevel) || !in.SelectionOff() ||
        InValidationProject())
        return CommandStates::Hidden;
    return in.rowsSelected ? CommandStates::Enabled : CommandStates::Disabled;
}

int ProjectSampleSetTableView::LockState()
{
    return LockCommandState(commandInputs(), true);
}

int ProjectSampleSetTableView::UnlockState()
{
    return LockCommandState(commandInputs(), false);
}

int ProjectSampleSetTableView::OpenInSampleTableState()
{
    const CommandStates::Inputs in = commandInputs();
    if (in.SelectionOn() || in.schemaLevel)
        return CommandStates::Hidden;
    return HasSelectedRows(1) ? CommandStates::Enabled : CommandStates::Disabled;
}

int ProjectSampleSetTableView::PopupSelectionAction(int action)
{
    // The sample sets are never compared.
    return action == 4 ? 0 : ProjectBaseTableView::PopupSelectionAction(action);
}

std::vector<UINT> ProjectSampleSetTableView::PopupViewAsCommands() const
{
    return {ID_VIEW_AS_INJECTIONS,         ID_VIEW_AS_CHANNELS,
            ID_VIEW_AS_FRACTIONS,          ID_VIEW_AS_RESULTS,
            ID_VIEW_AS_RESULT_SETS,        ID_VIEW_AS_INSTRUMENT_METHODS,
            ID_VIEW_AS_SAMPLE_SET_METHODS, ID_VIEW_AS_VALIDATION_RESULTS,
            ID_VIEW_AS_VALIDATION_STUDIES, ID_VIEW_AS_VALIDATION_METHODS,
            ID_VIEW_AS_AUDIT_TRAIL};
}

void ProjectSampleSetTableView::OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint)
{
    // This hint ends here even when its payload is missing or holds no value; the rows then stay
    // as they are and the base is not called.
    if (lHint == projecthint::kShowSampleSets.code) {
        if (const auto* payload = projecthint::kShowSampleSets.Read(lHint, pHint); payload && payload->value)
            ShowHandedInIds(*payload->value, "SAMPLESET.ID");
        return;
    }
    // The requery is requested before the test of the current table, so a hidden table is covered
    // too; only RunOrStop waits for the document to be showing table 12.
    if (lHint == projecthint::kSampleSetsChanged.code) {
        RequeryWhenShown();
        FillFilterCombo();
        // A hidden table lists its rows when next shown; restarting here would end the view-as step of
        // the table that is.
        const ProjectDoc* document = sampleSetDocument();
        if (document != nullptr && document->currentViewType == kSampleSetTable)
            RunOrStop();
        return;
    }
    ProjectBaseTableView::OnUpdate(pSender, lHint, pHint);
}

void ProjectSampleSetTableView::DoubleClick(int, int)
{
    // GetKeyState is negative while the key is held, so Ctrl leaves before the mode is looked at.
    // In data-selection mode with action 0 nothing happens either.
    const ProjectDoc* document = sampleSetDocument();
    if (document == nullptr || GetKeyState(VK_CONTROL) < 0)
        return;
    if (document->dataSelectionMode == 0)
        OnViewAsInjections();
    else if (document->action != 0)
        DoubleClickAction();
}

void ProjectSampleSetTableView::OnLock()
{
    lockSelection(true);
}

void ProjectSampleSetTableView::OnUnlock()
{
    lockSelection(false);
}

void ProjectSampleSetTableView::lockSelection(bool lock)
{
    // Question and change must follow the same flag, or the person would agree to the opposite of
    // what is done: true pairs IDS_LOCK_QUESTION with LockChannel, false pairs IDS_UNLOCK_QUESTION
    // with UnlockChannel.
    LockRule rule;
    rule.lock = lock;
    rule.question = lock ? IDS_LOCK_QUESTION : IDS_UNLOCK_QUESTION;
    rule.processOnly = [](IDENT setId) {
        Ids injections;
        SampleSetDB::GetInjIds(setId, injections);
        return std::any_of(injections.begin(), injections.end(), SampleSetDB::IsProcessOnlySampleSet);
    };
    rule.isLocked = SampleSetDB::IsLocked;
    rule.change = lock ? SampleSetDB::LockChannel : SampleSetDB::UnlockChannel;
    LockSelection(*this, rule);
}

bool ProjectSampleSetTableView::confirmDelete()
{
    // The order matters: && stops at the first No, so refusing the vial question means the
    // deletion warning is not shown at all.
    return AskUnarchivedVials(*this,
                              [](IDENT id, Ids& out) { InjectionDB::GetSampleSetOfUniqueVials(id, out); }) &&
           warnBeforeDeleting(Resources::string(IDS_DELETE_SAMPLE_SETS_QUESTION),
                              Resources::string(IDS_DELETE_SAMPLE_SETS_CAPTION));
}

void ProjectSampleSetTableView::OnDeleteSampleSets()
{
    deleteAfterWarning([this] { return confirmDelete(); });
}

int ProjectSampleSetTableView::HandleKeyDown(UINT key, UINT, UINT)
{
    // The key shares confirmDelete with the menu command, and DeleteState goes along so that the
    // base can hold both to the same conditions.
    return deleteKeyAfterWarning(key, DeleteState(), [this] { return confirmDelete(); });
}

int ProjectSampleSetTableView::HasRemovePrivilege(const void*)
{
    // The conditional operator binds more weakly than ||, so the whole test becomes 1 or 0.
    // Without right 26 the answer is 1 if IsCorlinth is nonzero, and 0 if there is no document.
    const ProjectDoc* document = sampleSetDocument();
    return TableUserMay(kRemoveSampleSets) || (document != nullptr && document->IsCorlinth()) ? 1 : 0;
}

int ProjectSampleSetTableView::DeleteSelectedObjects(const void* row, int ask)
{
    ProjectDoc* document = sampleSetDocument();
    // A row without an object id leaves before the project switch, so there is nothing to undo.
    const int id = GetRowObjectId(row);
    if (document == nullptr || id == -1)
        return kNotDeleted;
    CString project;
    GetRowProjectName(row, project);
    // The family level lets every row through to here; the right is the user's in the row's project.
    const bool family = document->IsCorlinth() != 0;
    // The family flag is read before this switch because it describes the level the deletion
    // started from. The lookups below run in the row's project, and from here on a return must be
    // preceded by GoBackToCorlinth.
    document->SwitchToProject(project, 1);
    const IDENT setId = IDENT(id);
    if (!SampleSetDB::IsRemoved(setId) && document->viewAsSourceType != 0) {
        CString name;
        GetRowName(row, name);
        AfxMessageBoxFormat(IDS_DELETE_WHILE_VIEW_AS, MB_OK, 0, name);
        document->GoBackToCorlinth(1);
        return kNotDeleted;
    }
    // The distinct return value lets the caller tell this refusal, which holds for the whole
    // project, from a single row that was not deleted.
    if (InValidationProject()) {
        document->GoBackToCorlinth(1);
        MsgBoard::General(kWarning, IDS_DELETE_REFUSED, {project});
        return kDeleteRefused;
    }
    // Right 26 is tested here only for a deletion started at the family level, while right 134 is
    // needed for type 2 sets at either level. A family user with 26 but not 134 passes for an
    // ordinary set and is turned away for a type 2 set.
    if ((family && !TableUserMay(kRemoveSampleSets)) ||
        (SampleSetDB::GetType(setId) == kProcessOnlySet && !TableUserMay(kRemoveProcessOnlySets))) {
        document->GoBackToCorlinth(1);
        MsgBoard::General(kError, IDS_DELETE_SAMPLE_SETS_NO_RIGHT, {project});
        return kNotDeleted;
    }
    // Zero means the set was removed. The document goes back before the result is examined, so a
    // failure also leaves it where it began.
    const int rc = SampleSetDB::Remove(setId, ask);
    document->GoBackToCorlinth(1);
    if (rc != 0)
        return kNotDeleted;
    // deletedType is set just for the broadcast, so that other views can read which table lost
    // objects and later hints do not meet a stale value. UpdateAllViews skips the view passed as
    // sender, which is why this one takes out its own row next.
    document->deletedType = kSampleSetTable;
    document->UpdateAllViews(this, projecthint::kObjectsDeleted.code);
    document->deletedType = 0;
    RemoveDeletedRow(row);
    return kDeleted;
}
