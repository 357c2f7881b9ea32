/*
 * Carries out the commands on selected result sets: viewing related objects, locking, unlocking
 * and deleting. The simpler View As handlers collect related ids through ViewAsById and pass them
 * to ShowViewAsFound, while validation and audit views go through shared helpers that take a
 * lookup or a key maker. A result set has no lock of its own here; lockRule leads each one to its
 * sample set. Deletion rests on one removal right, used for the command's state, the privilege
 * check and the removal itself.
 */
#include "ProjectResultSetTableView.h"

#include "LockSelection.h"
#include "RelatedViewAs.h"
#include "RowRemoval.h"

#include <algorithm>
#include <base/data/AuditorBase.h>
#include <model/data/ResultSet.h>
#include <model/data/SampleSetDB.h>
#include <resources/objtables_ids.h>
#include <resources/projectpopups_ids.h>
#include <resources/resulttables_ids.h>
#include <resources/viewas_ids.h>

IMPLEMENT_DYNCREATE(ProjectResultSetTableView, ProjectBaseTableView)

BEGIN_MESSAGE_MAP(ProjectResultSetTableView, ProjectBaseTableView)
ON_COMMAND(ID_VIEW_AS_PEAKS, &ProjectResultSetTableView::OnViewAsPeaks)
ON_COMMAND(ID_VIEW_AS_SAMPLE_SETS, &ProjectResultSetTableView::OnViewAsSampleSets)
ON_COMMAND(ID_VIEW_AS_RESULTS, &ProjectResultSetTableView::OnViewAsResults)
ON_COMMAND(ID_VIEW_AS_INSTRUMENT_METHODS, &ProjectResultSetTableView::OnViewAsInstrumentMethods)
ON_COMMAND(ID_VIEW_AS_PROCESSING_METHODS, &ProjectResultSetTableView::OnViewAsProcessingMethods)
ON_COMMAND(ID_VIEW_AS_SAMPLE_SET_METHODS, &ProjectResultSetTableView::OnViewAsSampleSetMethods)
ON_COMMAND(ID_VIEW_AS_VALIDATION_RESULTS, &ProjectResultSetTableView::OnViewAsValidationResults)
ON_COMMAND(ID_VIEW_AS_VALIDATION_STUDIES, &ProjectResultSetTableView::OnViewAsValidationStudies)
ON_COMMAND(ID_VIEW_AS_VALIDATION_METHODS, &ProjectResultSetTableView::OnViewAsValidationMethods)
ON_COMMAND(ID_VIEW_AS_AUDIT_TRAIL, &ProjectResultSetTableView::OnViewAsAuditTrail)
ON_COMMAND(ID_PROJECT_LOCK, &ProjectResultSetTableView::OnLock)
ON_COMMAND(ID_PROJECT_UNLOCK, &ProjectResultSetTableView::OnUnlock)
ON_COMMAND(ID_PROJECT_DELETE, &ProjectResultSetTableView::OnDeleteRows)
END_MESSAGE_MAP()

namespace {

// The right to remove results and result sets.
constexpr int kResultSetRemoveRight = 27;
// Given both to the base and to removeRowObject, which must name the same table.
constexpr int kResultSetTable = 13;
// One of the kinds the clipboard data source renders, so copied result sets can become archives.
constexpr int kResultSetCopyKind = 14;

// A named lookup because the validation results and validation methods commands both need it.
void resultsOfSet(IDENT resultSetId, Ids& out)
{
    ResultSet::GetAllResultsInResultSet(resultSetId, out);
}

// One such injection is enough, and a sample set without injections gives false.
// IsProcessOnlySampleSet is given injection ids here, despite its name.
bool resultSetHasProcessOnlyInjection(IDENT resultSetId)
{
    Ids injections;
    SampleSetDB::GetInjIds(ResultSet::GetSampleSetId(resultSetId), injections);
    return std::any_of(injections.begin(), injections.end(), SampleSetDB::IsProcessOnlySampleSet);
}

} // namespace

ProjectResultSetTableView::ProjectResultSetTableView()
    : ProjectBaseTableView(kResultSetTable, kResultSetCopyKind)
{
}

void ProjectResultSetTableView::OnInitialUpdate()
{
    // The base sets itself up before deletion outside the selection is allowed.
    ProjectBaseTableView::OnInitialUpdate();
    allowDeletingOutsideSelection();
}

void ProjectResultSetTableView::OnViewAsPeaks()
{
    // Peaks are selected by the result they belong to, so result ids suffice and no peak is looked
    // up. That is also why the message speaks of missing results.
    const bool found = ViewAsById([](IDENT id, Ids& out) { ResultSet::GetAllResultsInResultSet(id, out); });
    ShowViewAsFound(*this, found, "PEAK.RES_ID", 20, IDS_VIEWAS_NO_RESULTS);
}

void ProjectResultSetTableView::OnViewAsSampleSets()
{
    const bool found =
        ViewAsById([](IDENT id, Ids& out) { AddViewAsId(ResultSet::GetSampleSetId(id), out); });
    // Each result set contributes a single sample set id, unlike the lookups that fill the list
    // themselves.
    ShowViewAsFound(*this, found, "SAMPLESET.ID", 12, IDS_VIEWAS_NO_SAMPLE_SETS);
}

void ProjectResultSetTableView::OnViewAsResults()
{
    // The same ids as for the peaks, but matched against the results' own key in table 5.
    const bool found = ViewAsById([](IDENT id, Ids& out) { ResultSet::GetAllResultsInResultSet(id, out); });
    ShowViewAsFound(*this, found, "RESULT.ID", 5, IDS_VIEWAS_NO_RESULTS);
}

void ProjectResultSetTableView::OnViewAsInstrumentMethods()
{
    const bool found = ViewAsById([](IDENT id, Ids& out) { ResultSet::GetResultSetOfInstMeths(id, out); });
    // The lookup may add several methods for one result set. Instrument, processing and sample set
    // methods all open table 3 by METHOD.ID; they differ in lookup and message.
    ShowViewAsFound(*this, found, "METHOD.ID", 3, IDS_VIEWAS_NO_INSTRUMENT_METHODS);
}

void ProjectResultSetTableView::OnViewAsProcessingMethods()
{
    const bool found = ViewAsById([](IDENT id, Ids& out) { ResultSet::GetResultSetOfProcMeths(id, out); });
    ShowViewAsFound(*this, found, "METHOD.ID", 3, IDS_VIEWAS_NO_PROCESSING_METHODS);
}

void ProjectResultSetTableView::OnViewAsSampleSetMethods()
{
    const bool found =
        ViewAsById([](IDENT id, Ids& out) { ResultSet::GetResultSetOfSampleSetMeths(id, out); });
    ShowViewAsFound(*this, found, "METHOD.ID", 3, IDS_VIEWAS_NO_SAMPLE_SET_METHODS);
}

void ProjectResultSetTableView::OnViewAsValidationResults()
{
    ViewAsValidationResults(*this, resultsOfSet);
}

void ProjectResultSetTableView::OnViewAsValidationStudies()
{
    // The studies are looked for by result set, so each row passes its own id.
    ViewAsResultSetStudies(*this, [](IDENT id, Ids& out) { out.Add(id); });
}

void ProjectResultSetTableView::OnViewAsValidationMethods()
{
    ViewAsValidationMethods(*this, resultsOfSet);
}

void ProjectResultSetTableView::OnViewAsAuditTrail()
{
    // Passes the function that makes record keys for result sets; the result table passes its own.
    ViewAsAuditRecords(*this, AuditorBase::MakeResultSetRecordKey);
}

int ProjectResultSetTableView::PopupSelectionAction(int action)
{
    // Action 4 is Compare in the selection popup. Turning it into 0 removes that item with the
    // other five.
    return action == 4 ? 0 : ProjectBaseTableView::PopupSelectionAction(action);
}

std::vector<UINT> ProjectResultSetTableView::PopupViewAsCommands() const
{
    // Each command here must exist in the View As submenu or the popup is not shown. The skeleton
    // itself drops the audit trail for users who may not see it.
    return {ID_VIEW_AS_SAMPLE_SETS,
            ID_VIEW_AS_RESULTS,
            ID_VIEW_AS_PEAKS,
            ID_VIEW_AS_INSTRUMENT_METHODS,
            ID_VIEW_AS_PROCESSING_METHODS,
            ID_VIEW_AS_SAMPLE_SET_METHODS,
            ID_VIEW_AS_VALIDATION_RESULTS,
            ID_VIEW_AS_VALIDATION_STUDIES,
            ID_VIEW_AS_VALIDATION_METHODS,
            ID_VIEW_AS_AUDIT_TRAIL};
}

int ProjectResultSetTableView::DeleteState()
{
    return RemovalCommandState(commandInputs(), kResultSetRemoveRight);
}

// Describes locking or unlocking in terms of result set ids, with each callback finding the sample
// set behind the id.
std::optional<LockRule> ProjectResultSetTableView::lockRule(bool lock) const
{
    LockRule rule;
    rule.lock = lock;
    rule.question = lock ? IDS_LOCK_QUESTION : IDS_UNLOCK_QUESTION;
    rule.askEachProject = lock;
    rule.processOnly = resultSetHasProcessOnlyInjection;
    rule.isLocked = [](IDENT id) { return SampleSetDB::IsLocked(ResultSet::GetSampleSetId(id)); };
    // The direction is captured by value because the rule is returned and its callbacks run after
    // this call has ended.
    rule.change = [lock](IDENT id) {
        const quint32 set = ResultSet::GetSampleSetId(id);
        return lock ? SampleSetDB::LockChannel(set) : SampleSetDB::UnlockChannel(set);
    };
    return rule;
}

// The row is ignored, since the right is the same for all of them.
int ProjectResultSetTableView::HasRemovePrivilege(const void*)
{
    return HasRemovalRight(*this, kResultSetRemoveRight);
}

int ProjectResultSetTableView::DeleteSelectedObjects(const void* row, int ask)
{
    // The caller's ask value goes through to the removal unchanged.
    return removeRowObject(row, kResultSetTable, kResultSetRemoveRight,
                           [&](IDENT id) { return ResultSet::Remove(id, true, ask); });
}

void ProjectResultSetTableView::DoubleClick(int row, int)
{
    // The order of the callbacks matters: the first is for Ctrl, the second for a plain
    // double-click.
    DoubleClickViewAs(
        row, [this] { OnViewAsSampleSets(); }, [this] { OnViewAsResults(); });
}

void ProjectResultSetTableView::OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint)
{
    // 12 is the number under which the sample sets table is opened. A hint taken here is not
    // passed to the base.
    if (takeObjectsDeletedHint(lHint, {12}))
        return;
    ProjectBaseTableView::OnUpdate(pSender, lHint, pHint);
}
