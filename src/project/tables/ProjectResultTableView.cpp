/*
 * Carries out the commands on selected results: viewing related objects, locking their channels,
 * deleting, and showing results handed in by a hint. Most View As handlers turn each result id
 * into related ids with a small lookup and let ShowViewAsFound open the table that holds them.
 * Project options decide whether the curve and light-scattering views are available, both in the
 * command updates and in the popup's list, so the two places must agree. Locks act on the
 * chromatogram behind a result, and deletion also needs the result type stored in the row.
 */
#include "ProjectResultTableView.h"

#include "LockSelection.h"
#include "RelatedViewAs.h"
#include "RowRemoval.h"
#include "TableRights.h"

#include <base/data/AuditorBase.h>
#include <base/data/Environment.h>
#include <framework/ui/windows/CCmdUI.h>
#include <model/data/CalCurveDb.h>
#include <model/data/ChromDB.h>
#include <model/data/LSCalibration.h>
#include <model/data/PeakGPC.h>
#include <model/data/Result.h>
#include <model/data/SampleSetDB.h>
#include <model/data/SignOff.h>
#include <model/data/ViewAsSet.h>
#include <project/ProjectDoc.h>
#include <project/ProjectHints.h>
#include <resources/objtables_ids.h>
#include <resources/projectpopups_ids.h>
#include <resources/resulttables_ids.h>
#include <resources/viewas_ids.h>

IMPLEMENT_DYNCREATE(ProjectResultTableView, ProjectBaseTableView)

BEGIN_MESSAGE_MAP(ProjectResultTableView, ProjectBaseTableView)
ON_COMMAND(ID_VIEW_AS_PEAKS, &ProjectResultTableView::OnViewAsPeaks)
ON_COMMAND(ID_VIEW_AS_MWD_CURVES, &ProjectResultTableView::OnViewAsMwdCurves)
ON_COMMAND(ID_VIEW_AS_SAMPLE_SETS, &ProjectResultTableView::OnViewAsSampleSets)
ON_COMMAND(ID_VIEW_AS_CHANNELS, &ProjectResultTableView::OnViewAsChannels)
ON_COMMAND(ID_VIEW_AS_RESULT_SETS, &ProjectResultTableView::OnViewAsResultSets)
ON_COMMAND(ID_VIEW_AS_INJECTIONS, &ProjectResultTableView::OnViewAsInjections)
ON_COMMAND(ID_VIEW_AS_CALIBRATION_CURVES, &ProjectResultTableView::OnViewAsCalibrationCurves)
ON_COMMAND(ID_VIEW_AS_INSTRUMENT_METHODS, &ProjectResultTableView::OnViewAsInstrumentMethods)
ON_COMMAND(ID_VIEW_AS_PROCESSING_METHODS, &ProjectResultTableView::OnViewAsProcessingMethods)
ON_COMMAND(ID_VIEW_AS_SIGN_OFFS, &ProjectResultTableView::OnViewAsSignOffs)
ON_COMMAND(ID_VIEW_AS_LS_CALIBRATIONS, &ProjectResultTableView::OnViewAsLsCalibrations)
ON_COMMAND(ID_VIEW_AS_METHOD_SETS, &ProjectResultTableView::OnViewAsMethodSets)
ON_COMMAND(ID_VIEW_AS_VALIDATION_RESULTS, &ProjectResultTableView::OnViewAsValidationResults)
ON_COMMAND(ID_VIEW_AS_VALIDATION_STUDIES, &ProjectResultTableView::OnViewAsValidationStudies)
ON_COMMAND(ID_VIEW_AS_VALIDATION_METHODS, &ProjectResultTableView::OnViewAsValidationMethods)
ON_COMMAND(ID_VIEW_AS_AUDIT_TRAIL, &ProjectResultTableView::OnViewAsAuditTrail)
ON_COMMAND(ID_PROJECT_LOCK, &ProjectResultTableView::OnLock)
ON_COMMAND(ID_PROJECT_UNLOCK, &ProjectResultTableView::OnUnlock)
ON_COMMAND(ID_PROJECT_DELETE, &ProjectResultTableView::OnDeleteRows)
ON_UPDATE_COMMAND_UI(ID_VIEW_AS_MWD_CURVES, &ProjectResultTableView::OnUpdateMwdCurves)
ON_UPDATE_COMMAND_UI(ID_VIEW_AS_LS_CALIBRATIONS, &ProjectResultTableView::OnUpdateLsCalibrations)
END_MESSAGE_MAP()

namespace {

// The right to remove results and result sets.
constexpr int kResultRemoveRight = 27;
// The number other tables pass to ShowViewAsFound to open results.
constexpr int kResultTable = 5;
// Among the kinds the clipboard data source renders as archives.
constexpr int kResultCopyKind = 15;
// Compared with the type of a sample set, despite the name.
constexpr int kProcessOnlyResultSet = 2;
// The project options that make GPC curves and light-scattering calibrations.
constexpr int kGpcOption = 3;
// Either this option or the GPC option is enough for the MWD curves.
constexpr int kGpcvOption = 4;
constexpr int kLightScatteringOption = 11;

// A result stands for itself where validation results are looked for.
void theResult(IDENT resultId, Ids& out)
{
    out.Add(resultId);
}

// The test given to the channel and injection views for results that are to be left out. It goes
// from the result to its sample set and compares that set's type with 2.
bool fromProcessOnlySet(IDENT resultId)
{
    return SampleSetDB::GetType(Result::GetSampleSetId(resultId)) == kProcessOnlyResultSet;
}

} // namespace

ProjectResultTableView::ProjectResultTableView() : ProjectBaseTableView(kResultTable, kResultCopyKind) {}

void ProjectResultTableView::OnInitialUpdate()
{
    // The base is initialised first, then deletion outside the selection is allowed.
    ProjectBaseTableView::OnInitialUpdate();
    allowDeletingOutsideSelection();
}

void ProjectResultTableView::OnViewAsPeaks()
{
    // The result's own id is the key, because PEAK.RES_ID names the result a peak belongs to.
    const bool found = ViewAsById([](IDENT id, Ids& out) { out.Add(id); });
    ShowViewAsFound(*this, found, "PEAK.RES_ID", 20, IDS_VIEWAS_NO_PEAKS);
}

void ProjectResultTableView::OnViewAsMwdCurves()
{
    const bool found = ViewAsById([](IDENT id, Ids& out) { PeakGPC::GetResultOfPeaks(id, out); });
    // Table 7 also serves calibration curves and light-scattering calibrations; the key column
    // tells the three apart.
    ShowViewAsFound(*this, found, "PEAKGPC.ID", 7, IDS_VIEWAS_NO_PEAKS);
}

void ProjectResultTableView::OnViewAsSampleSets()
{
    // A result yields one sample set id, so the lookup's return value goes straight to
    // AddViewAsId.
    const bool found = ViewAsById([](IDENT id, Ids& out) { AddViewAsId(Result::GetSampleSetId(id), out); });
    ShowViewAsFound(*this, found, "SAMPLESET.ID", 12, IDS_VIEWAS_NO_SAMPLE_SETS);
}

void ProjectResultTableView::OnViewAsChannels()
{
    // Takes two functions: the test for results to leave out, and the lookup of the channel for
    // the others.
    ViewAsLeavingOut(*this, 2, "CHROMATOGRAM.ID", IDS_VIEWAS_NO_CHANNELS, fromProcessOnlySet,
                     [](IDENT id, Ids& out) { AddViewAsId(Result::GetChromId(id), out); });
}

void ProjectResultTableView::OnViewAsInjections()
{
    // Uses the same test as the channels, so both views leave out the same results.
    ViewAsLeavingOut(*this, 11, "INJECTION.ID", IDS_VIEWAS_NO_INJECTIONS, fromProcessOnlySet,
                     [](IDENT id, Ids& out) { AddViewAsId(Result::GetInjId(id), out); });
}

void ProjectResultTableView::OnViewAsResultSets()
{
    // One result set per result; a Ctrl+double-click on a row takes this path too.
    const bool found = ViewAsById([](IDENT id, Ids& out) { AddViewAsId(Result::GetResultSetId(id), out); });
    ShowViewAsFound(*this, found, "RESULTSET.ID", 13, IDS_VIEWAS_NO_RESULT_SETS);
}

void ProjectResultTableView::OnViewAsCalibrationCurves()
{
    // The lookup fills the list itself, as a result may have more than one curve.
    const bool found = ViewAsById([](IDENT id, Ids& out) { CalCurveDb::GetResultOfCurves(id, out); });
    ShowViewAsFound(*this, found, "CALCURVE.ID", 7, IDS_VIEWAS_NO_CALIBRATION_CURVES);
}

void ProjectResultTableView::OnViewAsInstrumentMethods()
{
    // The lookup answers through its second argument. Starting from the null ident gives
    // AddViewAsId a defined value even if nothing is stored.
    const bool found = ViewAsById([](IDENT id, Ids& out) {
        quint32 method = GetNULL_IDENT();
        Result::GetResultOfInstMeth(id, method);
        AddViewAsId(method, out);
    });
    ShowViewAsFound(*this, found, "METHOD.ID", 3, IDS_VIEWAS_NO_INSTRUMENT_METHODS);
}

void ProjectResultTableView::OnViewAsProcessingMethods()
{
    // Differs from the instrument methods in lookup and message; both open table 3 by METHOD.ID.
    const bool found = ViewAsById([](IDENT id, Ids& out) {
        quint32 method = GetNULL_IDENT();
        Result::GetResultOfProcMeth(id, method);
        AddViewAsId(method, out);
    });
    ShowViewAsFound(*this, found, "METHOD.ID", 3, IDS_VIEWAS_NO_PROCESSING_METHODS);
}

void ProjectResultTableView::OnViewAsSignOffs()
{
    // Sign-offs have a table of their own, 34. The popup offers this command outside the edition
    // only.
    const bool found = ViewAsById([](IDENT id, Ids& out) { SignOff::GetResultOfSignOffs(id, out); });
    ShowViewAsFound(*this, found, "SIGNOFF.ID", 34, IDS_VIEWAS_NO_SIGN_OFFS);
}

void ProjectResultTableView::OnViewAsLsCalibrations()
{
    // At most one calibration per result, returned through an argument that starts as the null
    // ident.
    const bool found = ViewAsById([](IDENT id, Ids& out) {
        quint32 calibration = GetNULL_IDENT();
        LSCalibration::GetResultOfLSCalib(id, calibration);
        AddViewAsId(calibration, out);
    });
    ShowViewAsFound(*this, found, "LSCALIB.ID", 7, IDS_VIEWAS_NO_LS_CALIBRATIONS);
}

void ProjectResultTableView::OnViewAsMethodSets()
{
    const bool found = ViewAsById([](IDENT id, Ids& out) {
        quint32 method = GetNULL_IDENT();
        Result::GetResultOfMethodSet(id, method);
        AddViewAsId(method, out);
    });
    // Method sets are shown in the methods table, so their ids are matched against METHOD.ID like
    // those of other methods.
    ShowViewAsFound(*this, found, "METHOD.ID", 3, IDS_VIEWAS_NO_METHOD_SETS);
}

// The condition must stay the same as in PopupViewAsCommands: here the command is greyed without
// the options, there it is left out.
void ProjectResultTableView::OnUpdateMwdCurves(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CurrentProjectHasOption(kGpcOption) || CurrentProjectHasOption(kGpcvOption));
}

void ProjectResultTableView::OnUpdateLsCalibrations(CCmdUI* pCmdUI)
{
    // The same option decides whether the popup lists the command.
    pCmdUI->Enable(CurrentProjectHasOption(kLightScatteringOption));
}

int ProjectResultTableView::PopupSelectionAction(int action)
{
    // Compare, action 4, is refused for results as it is for result sets; the other numbers follow
    // the base's range check.
    return action == 4 ? 0 : ProjectBaseTableView::PopupSelectionAction(action);
}

// Builds the list from thirteen fixed commands and up to three that depend on options or the
// edition. The order has no effect, since the skeleton just looks commands up and the menu keeps
// its resource order. A command left out here is removed from the submenu, and one listed here
// must exist in it.
std::vector<UINT> ProjectResultTableView::PopupViewAsCommands() const
{
    std::vector<UINT> offered{ID_VIEW_AS_SAMPLE_SETS,
                              ID_VIEW_AS_INJECTIONS,
                              ID_VIEW_AS_CHANNELS,
                              ID_VIEW_AS_RESULT_SETS,
                              ID_VIEW_AS_PEAKS,
                              ID_VIEW_AS_CALIBRATION_CURVES,
                              ID_VIEW_AS_INSTRUMENT_METHODS,
                              ID_VIEW_AS_PROCESSING_METHODS,
                              ID_VIEW_AS_METHOD_SETS,
                              ID_VIEW_AS_VALIDATION_RESULTS,
                              ID_VIEW_AS_VALIDATION_STUDIES,
                              ID_VIEW_AS_VALIDATION_METHODS,
                              ID_VIEW_AS_AUDIT_TRAIL};
    if (CurrentProjectHasOption(kGpcOption) || CurrentProjectHasOption(kGpcvOption))
        offered.push_back(ID_VIEW_AS_MWD_CURVES);
    if (CurrentProjectHasOption(kLightScatteringOption))
        offered.push_back(ID_VIEW_AS_LS_CALIBRATIONS);
    // The edition signs nothing off.
    if (!Environment::IsTolvane2())
        offered.push_back(ID_VIEW_AS_SIGN_OFFS);
    return offered;
}

void ProjectResultTableView::OnViewAsValidationResults()
{
    // A result is its own lookup here, where the result set table has to expand each set into its
    // results.
    ViewAsValidationResults(*this, theResult);
}

void ProjectResultTableView::OnViewAsValidationStudies()
{
    // Studies are looked for by result set, so each result is first replaced by the set it belongs
    // to.
    ViewAsResultSetStudies(*this, [](IDENT id, Ids& out) { AddViewAsId(Result::GetResultSetId(id), out); });
}

void ProjectResultTableView::OnViewAsValidationMethods()
{
    // Shares the lookup of the validation results command.
    ViewAsValidationMethods(*this, theResult);
}

void ProjectResultTableView::OnViewAsAuditTrail()
{
    ViewAsAuditRecords(*this, AuditorBase::MakeResultRecordKey);
}

int ProjectResultTableView::DeleteState()
{
    // The right checked here is also used by HasRemovePrivilege and the removal; all three must
    // name the same one.
    return RemovalCommandState(commandInputs(), kResultRemoveRight);
}

// Describes the lock in terms of result ids. Each callback goes to the chromatogram, so results
// that share a chromatogram share its lock, whereas the result set table locks whole sample sets.
std::optional<LockRule> ProjectResultTableView::lockRule(bool lock) const
{
    LockRule rule;
    rule.lock = lock;
    rule.question = lock ? IDS_LOCK_CHANNELS_QUESTION : IDS_UNLOCK_CHANNELS_QUESTION;
    // Asked with the result's injection id, as in the result set table.
    rule.processOnly = [](IDENT id) { return SampleSetDB::IsProcessOnlySampleSet(Result::GetInjId(id)); };
    // Only the value 1 counts as locked; other values of IsLocked mean not locked.
    rule.isLocked = [](IDENT id) { return ChromDB::IsLocked(Result::GetChromId(id)) == 1; };
    // The direction is copied into the callback, which runs after this call has returned.
    rule.change = [lock](IDENT id) { return ChromDB::Lock(Result::GetChromId(id), lock); };
    // Lock changes reach this view through the kLocks hint, which OnUpdate answers with
    // TakeLockChange.
    rule.announceToSelf = true;
    return rule;
}

int ProjectResultTableView::HasRemovePrivilege(const void*)
{
    // One right covers all results, so the row is not looked at.
    return HasRemovalRight(*this, kResultRemoveRight);
}

int ProjectResultTableView::DeleteSelectedObjects(const void* row, int ask)
{
    int resultType = 0;
    // Result::Remove needs the result type as well as the id. If the row does not yield it, the
    // method stops before anything is removed and reports the row as not deleted.
    if (!GetRowInteger(row, resultType))
        return kNotDeleted;
    return removeRowObject(row, kResultTable, kResultRemoveRight,
                           [&](IDENT id) { return Result::Remove(id, resultType, true, ask); });
}

void ProjectResultTableView::DoubleClick(int row, int)
{
    // Ctrl leads to the result sets; otherwise the base's double-click action runs.
    if (TakeCtrlDoubleClick(row))
        OnViewAsResultSets();
    else
        DoubleClickAction();
}

void ProjectResultTableView::OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint)
{
    // The ids are used only when the hint carries a payload with a value. The hint ends here in
    // either case, so an empty one changes nothing.
    if (lHint == projecthint::kShowResults.code) {
        if (const auto* payload = projecthint::kShowResults.Read(lHint, pHint); payload && payload->value)
            ShowHandedInIds(*payload->value, "RESULT.ID");
        return;
    }
    // The sender is passed on so that TakeLockChange knows which view the change came from.
    if (lHint == projecthint::kLocks.code) {
        TakeLockChange(pSender);
        return;
    }
    // These are the table numbers of channels, injections, sample sets and result sets. The
    // table's own number, 5, is not listed, while the peak table does requery for it.
    if (takeObjectsDeletedHint(lHint, {2, 11, 12, 13}))
        return;
    ProjectBaseTableView::OnUpdate(pSender, lHint, pHint);
}
