/*
 * Lists injections, leads from the selected ones to related objects, and locks, unlocks or deletes
 * them. Most view-as commands supply only a lookup from one injection id to the related ids or to
 * a key, and leave the selection to ViewAsById or a shared helper. The command and the Delete key
 * both ask through confirmDelete, and DeleteSelectedObjects removes the injection of one row.
 * Locking is described as a LockRule, and hints from elsewhere arrive in OnUpdate.
 */
#include "ProjectInjectionTableView.h"

#include "LockSelection.h"
#include "RelatedViewAs.h"
#include "RowRemoval.h"

#include <base/data/AuditorBase.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <model/data/ChromDB.h>
#include <model/data/FractionDB.h>
#include <model/data/InjectionDB.h>
#include <model/data/Result.h>
#include <model/data/SampleSetDB.h>
#include <model/data/ViewAsSet.h>
#include <project/ProjectHints.h>
#include <resources/Resources.h>
#include <resources/objtables_ids.h>
#include <resources/project_ids.h>
#include <resources/projectpopups_ids.h>
#include <resources/resulttables_ids.h>
#include <resources/viewas_ids.h>

IMPLEMENT_DYNCREATE(ProjectInjectionTableView, ProjectBaseTableView)

BEGIN_MESSAGE_MAP(ProjectInjectionTableView, ProjectBaseTableView)
ON_COMMAND(ID_VIEW_AS_CHANNELS, &ProjectInjectionTableView::OnViewAsChannels)
ON_COMMAND(ID_VIEW_AS_RESULTS, &ProjectInjectionTableView::OnViewAsResults)
ON_COMMAND(ID_VIEW_AS_SAMPLE_SETS, &ProjectInjectionTableView::OnViewAsSampleSets)
ON_COMMAND(ID_VIEW_AS_FRACTIONS, &ProjectInjectionTableView::OnViewAsFractions)
ON_COMMAND(ID_VIEW_AS_INSTRUMENT_METHODS, &ProjectInjectionTableView::OnViewAsInstrumentMethods)
ON_COMMAND(ID_VIEW_AS_VALIDATION_RESULTS, &ProjectInjectionTableView::OnViewAsValidationResults)
ON_COMMAND(ID_VIEW_AS_VALIDATION_STUDIES, &ProjectInjectionTableView::OnViewAsValidationStudies)
ON_COMMAND(ID_VIEW_AS_VALIDATION_METHODS, &ProjectInjectionTableView::OnViewAsValidationMethods)
ON_COMMAND(ID_VIEW_AS_AUDIT_TRAIL, &ProjectInjectionTableView::OnViewAsAuditTrail)
ON_COMMAND(ID_PROJECT_SAMPLE_TABLE, &ProjectInjectionTableView::OpenSelectionInSampleTable)
ON_COMMAND(ID_PROJECT_LOCK, &ProjectInjectionTableView::OnLock)
ON_COMMAND(ID_PROJECT_UNLOCK, &ProjectInjectionTableView::OnUnlock)
ON_COMMAND(ID_PROJECT_DELETE, &ProjectInjectionTableView::OnDeleteInjections)
END_MESSAGE_MAP()

namespace {

constexpr int kInjectionTableType = 11;
constexpr int kInjectionCopyKind = 2;
// Used for the command's state, for HasRemovePrivilege and for the removal itself, so that all
// three ask for the same right.
constexpr int kInjectionRemoveRight = 26;

// Shared by the views as results, validation results and validation methods, which all start from
// the results of an injection.
void injectionResults(IDENT injection, Ids& out)
{
    Result::GetInjectionOfResults(injection, out);
}

} // namespace

ProjectInjectionTableView::ProjectInjectionTableView()
    : ProjectBaseTableView(kInjectionTableType, kInjectionCopyKind)
{
}

void ProjectInjectionTableView::OnInitialUpdate()
{
    ProjectBaseTableView::OnInitialUpdate();
    allowDeletingOutsideSelection();
}

// The last arguments belong together: the collected ids are matched against CHROMATOGRAM.ID in the
// table of type 2, and the message is for when nothing is found. The other view-as commands built
// on ViewAsById follow this pattern, so column and table type must be changed as a pair.
void ProjectInjectionTableView::OnViewAsChannels()
{
    const bool found = ViewAsById([](IDENT id, Ids& out) { ChromDB::GetInjectionOfChroms(id, out); });
    ShowViewAsFound(*this, found, "CHROMATOGRAM.ID", 2, IDS_VIEWAS_NO_CHANNELS);
}

void ProjectInjectionTableView::OnViewAsResults()
{
    const bool found = ViewAsById(injectionResults);
    ShowViewAsFound(*this, found, "RESULT.ID", 5, IDS_VIEWAS_NO_RESULTS);
}

void ProjectInjectionTableView::OnViewAsSampleSets()
{
    const bool found = ViewAsById([](IDENT id, Ids& out) { InjectionDB::GetSampleSetIds(id, out); });
    ShowViewAsFound(*this, found, "SAMPLESET.ID", 12, IDS_VIEWAS_NO_SAMPLE_SETS);
}

void ProjectInjectionTableView::OnViewAsFractions()
{
    const bool found = ViewAsById([](IDENT id, Ids& out) { FractionDB::GetFractions(id, out); });
    ShowViewAsFound(*this, found, "FRACTION.ID", 75, IDS_VIEWAS_NO_FRACTIONS);
}

void ProjectInjectionTableView::OnViewAsInstrumentMethods()
{
    const bool found = ViewAsById([](IDENT id, Ids& out) {
        // Starts as the null id, so a lookup that writes nothing does not hand on an undefined
        // value.
        quint32 method = GetNULL_IDENT();
        InjectionDB::GetInjectionOfInstMeth(id, method);
        AddViewAsId(method, out);
    });
    ShowViewAsFound(*this, found, "METHOD.ID", 3, IDS_VIEWAS_NO_INSTRUMENT_METHODS);
}

void ProjectInjectionTableView::OnViewAsValidationResults()
{
    ViewAsValidationResults(*this, injectionResults);
}

// Starts from the injection's sample set, unlike the other two validation views, which start from
// its results.
void ProjectInjectionTableView::OnViewAsValidationStudies()
{
    ViewAsValidationStudies(*this, [](IDENT id) { return InjectionDB::GetSampleSetId(id); });
}

void ProjectInjectionTableView::OnViewAsValidationMethods()
{
    ViewAsValidationMethods(*this, injectionResults);
}

void ProjectInjectionTableView::OnViewAsAuditTrail()
{
    ViewAsAuditRecords(*this, AuditorBase::MakeInjectionRecordKey);
}

// Each command listed here has its handler in the message map above; a new one needs an entry in
// both places.
std::vector<UINT> ProjectInjectionTableView::PopupViewAsCommands() const
{
    return {ID_VIEW_AS_SAMPLE_SETS,        ID_VIEW_AS_CHANNELS,
            ID_VIEW_AS_FRACTIONS,          ID_VIEW_AS_RESULTS,
            ID_VIEW_AS_INSTRUMENT_METHODS, ID_VIEW_AS_VALIDATION_RESULTS,
            ID_VIEW_AS_VALIDATION_STUDIES, ID_VIEW_AS_VALIDATION_METHODS,
            ID_VIEW_AS_AUDIT_TRAIL};
}

int ProjectInjectionTableView::DeleteState()
{
    return RemovalCommandState(commandInputs(), kInjectionRemoveRight);
}

// Only the question and the change depend on the direction; the process-only test and the locked
// test are the same for locking and unlocking.
std::optional<LockRule> ProjectInjectionTableView::lockRule(bool lock) const
{
    LockRule rule;
    rule.lock = lock;
    rule.question = lock ? IDS_LOCK_INJECTIONS_QUESTION : IDS_UNLOCK_INJECTIONS_QUESTION;
    rule.processOnly = SampleSetDB::IsProcessOnlySampleSet;
    rule.isLocked = InjectionDB::IsLocked;
    rule.change = lock ? InjectionDB::LockChannel : InjectionDB::UnlockChannel;
    return rule;
}

// Asks twice, first about the vials of the injections and then about the deletion itself. A
// refusal at the first question ends it, because the second is then not evaluated.
bool ProjectInjectionTableView::confirmDelete()
{
    return AskUnarchivedVials(*this, [](IDENT id, Ids& out) { out.Add(InjectionDB::GetVialId(id)); }) &&
           warnBeforeDeleting(Resources::string(IDS_DELETE_INJECTIONS_QUESTION),
                              Resources::string(IDS_DELETE_INJECTIONS_CAPTION));
}

// The warning is passed as a function and not asked here, so deleteAfterWarning settles when it
// appears.
void ProjectInjectionTableView::OnDeleteInjections()
{
    deleteAfterWarning([this] { return confirmDelete(); });
}

// Hands over DeleteState as well, so the key follows the same rule as the delete command.
int ProjectInjectionTableView::HandleKeyDown(UINT key, UINT, UINT)
{
    return deleteKeyAfterWarning(key, DeleteState(), [this] { return confirmDelete(); });
}

int ProjectInjectionTableView::HasRemovePrivilege(const void*)
{
    return HasRemovalRight(*this, kInjectionRemoveRight);
}

// Unlike the check in HasRemovePrivilege, this is about a single row. The lambda holds ask by
// reference, so it must be called before this method returns.
int ProjectInjectionTableView::DeleteSelectedObjects(const void* row, int ask)
{
    return removeRowObject(row, kInjectionTableType, kInjectionRemoveRight,
                           [&](IDENT id) { return InjectionDB::Remove(id, ask); });
}

// Supplies two actions, sample sets first and channels second, and DoubleClickViewAs picks between
// them; swapping the arguments would swap the gestures.
void ProjectInjectionTableView::DoubleClick(int row, int)
{
    DoubleClickViewAs(
        row, [this] { OnViewAsSampleSets(); }, [this] { OnViewAsChannels(); });
}

void ProjectInjectionTableView::OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint)
{
    // The hint ends here even when its payload is missing or null, so the base class never
    // receives it.
    if (lHint == projecthint::kShowInjections.code) {
        if (const auto* payload = projecthint::kShowInjections.Read(lHint, pHint); payload && payload->value)
            ShowHandedInIds(*payload->value, "INJECTION.ID");
        return;
    }
    // 12 is the sample set table's number: deleting sample sets can take injections with them. A
    // true result means the hint has been dealt with and must not reach the base class.
    if (takeObjectsDeletedHint(lHint, {12}))
        return;
    ProjectBaseTableView::OnUpdate(pSender, lHint, pHint);
}
