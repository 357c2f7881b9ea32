/*
 * Presents channels as a project table and turns the selected ones into related objects. The
 * simpler view-as commands map a channel to ids through the model classes, let ViewAsById gather
 * them, and hand the outcome to ShowViewAsFound with the key column and type number of the target
 * table; the validation and audit commands go through shared helpers. Deleting starts from the
 * menu command or a key press, passes confirmDelete once and then removes row by row. Change hints
 * are either consumed in OnUpdate or passed to the base table.
 */
#include "ProjectChannelTableView.h"

#include "LockSelection.h"
#include "RelatedViewAs.h"
#include "RowRemoval.h"

#include <base/data/AuditorBase.h>
#include <model/data/ChromDB.h>
#include <model/data/InjectionDB.h>
#include <model/data/Result.h>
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

IMPLEMENT_DYNCREATE(ProjectChannelTableView, ProjectBaseTableView)

BEGIN_MESSAGE_MAP(ProjectChannelTableView, ProjectBaseTableView)
ON_COMMAND(ID_VIEW_AS_SAMPLE_SETS, &ProjectChannelTableView::OnViewAsSampleSets)
ON_COMMAND(ID_VIEW_AS_INJECTIONS, &ProjectChannelTableView::OnViewAsInjections)
ON_COMMAND(ID_VIEW_AS_RESULTS, &ProjectChannelTableView::OnViewAsResults)
ON_COMMAND(ID_VIEW_AS_INSTRUMENT_METHODS, &ProjectChannelTableView::OnViewAsInstrumentMethods)
ON_COMMAND(ID_VIEW_AS_VALIDATION_RESULTS, &ProjectChannelTableView::OnViewAsValidationResults)
ON_COMMAND(ID_VIEW_AS_VALIDATION_STUDIES, &ProjectChannelTableView::OnViewAsValidationStudies)
ON_COMMAND(ID_VIEW_AS_VALIDATION_METHODS, &ProjectChannelTableView::OnViewAsValidationMethods)
ON_COMMAND(ID_VIEW_AS_AUDIT_TRAIL, &ProjectChannelTableView::OnViewAsAuditTrail)
ON_COMMAND(ID_PROJECT_SAMPLE_TABLE, &ProjectChannelTableView::OpenSelectionInSampleTable)
ON_COMMAND(ID_PROJECT_DELETE, &ProjectChannelTableView::OnDeleteChannels)
ON_COMMAND(ID_PROJECT_LOCK, &ProjectChannelTableView::OnLock)
ON_COMMAND(ID_PROJECT_UNLOCK, &ProjectChannelTableView::OnUnlock)
END_MESSAGE_MAP()

namespace {

constexpr int kChannelTableType = 2;
constexpr int kChannelCopyKind = 1;
// The command state, the privilege answer and the removal itself share this one right, so a row
// offered for deletion is not judged by a different right when it is removed.
constexpr int kChannelRemoveRight = 26;

// A named function because the results command and two of the validation commands share it.
void channelResults(IDENT channel, Ids& out)
{
    Result::GetChromatogramOfResults(channel, out);
}

} // namespace

ProjectChannelTableView::ProjectChannelTableView() : ProjectBaseTableView(kChannelTableType, kChannelCopyKind)
{
}

// Each command listed here has its handler in the message map above; a new entry needs both.
std::vector<UINT> ProjectChannelTableView::PopupViewAsCommands() const
{
    return {ID_VIEW_AS_INJECTIONS,         ID_VIEW_AS_INSTRUMENT_METHODS, ID_VIEW_AS_RESULTS,
            ID_VIEW_AS_SAMPLE_SETS,        ID_VIEW_AS_VALIDATION_RESULTS, ID_VIEW_AS_VALIDATION_STUDIES,
            ID_VIEW_AS_VALIDATION_METHODS, ID_VIEW_AS_AUDIT_TRAIL};
}

void ProjectChannelTableView::OnViewAsSampleSets()
{
    const bool found = ViewAsById([](IDENT id, Ids& out) { AddViewAsId(ChromDB::GetSampleSetId(id), out); });
    ShowViewAsFound(*this, found, "SAMPLESET.ID", 12, IDS_VIEWAS_NO_SAMPLE_SETS);
}

void ProjectChannelTableView::OnViewAsInjections()
{
    const bool found = ViewAsById([](IDENT id, Ids& out) { AddViewAsId(ChromDB::GetInjId(id), out); });
    ShowViewAsFound(*this, found, "INJECTION.ID", 11, IDS_VIEWAS_NO_INJECTIONS);
}

void ProjectChannelTableView::OnViewAsResults()
{
    const bool found = ViewAsById(channelResults);
    ShowViewAsFound(*this, found, "RESULT.ID", 5, IDS_VIEWAS_NO_RESULTS);
}

void ProjectChannelTableView::OnViewAsInstrumentMethods()
{
    // A channel was acquired with its injection's instrument method.
    const bool found = ViewAsById([](IDENT id, Ids& out) {
        // Starts as the null id, which is what AddViewAsId receives for a channel without an
        // injection. Both 0 and the null id count as no injection.
        quint32 method = GetNULL_IDENT();
        if (const quint32 injection = ChromDB::GetInjId(id); injection != 0 && injection != GetNULL_IDENT())
            InjectionDB::GetInjectionOfInstMeth(injection, method);
        AddViewAsId(method, out);
    });
    ShowViewAsFound(*this, found, "METHOD.ID", 3, IDS_VIEWAS_NO_INSTRUMENT_METHODS);
}

void ProjectChannelTableView::OnViewAsValidationResults()
{
    ViewAsValidationResults(*this, channelResults);
}

void ProjectChannelTableView::OnViewAsValidationStudies()
{
    // Studies are found from the channel's sample set, whereas the validation results and methods
    // start from the channel's results.
    ViewAsValidationStudies(*this, ChromDB::GetSampleSetId);
}

void ProjectChannelTableView::OnViewAsValidationMethods()
{
    ViewAsValidationMethods(*this, channelResults);
}

void ProjectChannelTableView::OnViewAsAuditTrail()
{
    ViewAsAuditRecords(*this, AuditorBase::MakeChannelRecordKey);
}

void ProjectChannelTableView::OnInitialUpdate()
{
    ProjectBaseTableView::OnInitialUpdate();
    allowDeletingOutsideSelection();
}

int ProjectChannelTableView::DeleteState()
{
    return RemovalCommandState(commandInputs(), kChannelRemoveRight);
}

int ProjectChannelTableView::HasRemovePrivilege(const void*)
{
    return HasRemovalRight(*this, kChannelRemoveRight);
}

int ProjectChannelTableView::DeleteSelectedObjects(const void* row, int)
{
    const int answer = RemoveRowObject(*this, row, kChannelTableType, kChannelRemoveRight,
                                       [](IDENT id) { return ChromDB::Remove(id); });
    // Only an actual deletion asks for a requery; other answers go back to the caller without one.
    if (answer == kDeleted)
        RequeryWhenShown();
    return answer;
}

bool ProjectChannelTableView::confirmDelete()
{
    // The && stops at the first No, so a person who declines the vial question never sees the
    // warning.
    return AskUnarchivedVials(*this, [](IDENT id, Ids& out) { out.Add(ChromDB::GetVialId(id)); }) &&
           warnBeforeDeleting(Resources::string(IDS_DELETE_CHANNELS_QUESTION),
                              Resources::string(IDS_DELETE_CHANNELS_CAPTION));
}

void ProjectChannelTableView::OnDeleteChannels()
{
    deleteAfterWarning([this] { return confirmDelete(); });
}

int ProjectChannelTableView::HandleKeyDown(UINT key, UINT, UINT)
{
    return deleteKeyAfterWarning(key, DeleteState(), [this] { return confirmDelete(); });
}

void ProjectChannelTableView::DoubleClick(int row, int)
{
    if (TakeCtrlDoubleClick(row))
        OnViewAsInjections();
    else
        DoubleClickAction();
}

void ProjectChannelTableView::OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint)
{
    if (lHint == projecthint::kShowChromatograms.code) {
        // The payload, or the list it points to, may be missing. Then nothing is listed, but the
        // hint still ends here and does not reach the base.
        if (const auto* payload = projecthint::kShowChromatograms.Read(lHint, pHint);
            payload && payload->value)
            ShowHandedInIds(*payload->value, "CHROMATOGRAM.ID");
        return;
    }
    if (lHint == projecthint::kLocks.code) {
        TakeLockChange(pSender);
        return;
    }
    // 11 and 12 are the type numbers that the view-as commands above pass for injections and
    // sample sets.
    if (takeObjectsDeletedHint(lHint, {11, 12}))
        return;
    ProjectBaseTableView::OnUpdate(pSender, lHint, pHint);
}

std::optional<LockRule> ProjectChannelTableView::lockRule(bool lock) const
{
    LockRule rule;
    rule.lock = lock;
    rule.question = lock ? IDS_LOCK_CHANNELS_QUESTION : IDS_UNLOCK_CHANNELS_QUESTION;
    rule.processOnly = [](IDENT id) { return SampleSetDB::IsProcessOnlySampleSet(ChromDB::GetInjId(id)); };
    // Only the answer 1 counts as locked.
    rule.isLocked = [](IDENT id) { return ChromDB::IsLocked(id) == 1; };
    // `lock` is captured by value because the rule is used after this call has returned.
    rule.change = [lock](IDENT id) { return ChromDB::Lock(id, lock); };
    rule.announceToSelf = true;
    return rule;
}
