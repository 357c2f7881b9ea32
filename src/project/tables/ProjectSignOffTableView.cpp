/*
 * Shows the sign-offs of results and validation results, and opens either the objects related to
 * them or the reports stored with them. The constructor narrows the list to those two kinds. A
 * view-as command maps a sign-off id to target ids or audit keys, and ShowViewAsFound opens the
 * table concerned; the id helpers drop null ids and repeats on the way. As a sign-off can lead to
 * the same target through either kind of object, several mappings follow both routes. For reports,
 * the selected ids are collected in the document by project and a viewer is connected for each
 * project in turn.
 */
#include "ProjectSignOffTableView.h"

#include "HandOffBusy.h"
#include "LockSelection.h"
#include "OwnTabState.h"

#include <algorithm>
#include <base/data/AuditorBase.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/automation/SiblingDrivers.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/Result.h>
#include <model/data/SignOff.h>
#include <model/data/ValStudy.h>
#include <model/data/ValTestResult.h>
#include <project/ProjectDoc.h>
#include <resources/admintables_ids.h>
#include <resources/common_ids.h>
#include <resources/methodtable_ids.h>
#include <resources/projectpopups_ids.h>
#include <resources/resulttables_ids.h>
#include <resources/viewas_ids.h>

namespace {

constexpr int kSignOffTable = 34;
constexpr int kSignOffCopyKind = 0;
// What the report viewer is asked to show: the reports stored with sign-offs.
constexpr std::int32_t kSignOffReports = 31;
// The signed object's kind, by which the results' sign-offs list before the validation results'.
constexpr int kSignedKindField = 24914;
const char* const kSignedKindColumn = "SIGNOFF.OBJTYPE";

// Adds each id once.
void addSignOffTarget(quint32 id, Ids& out)
{
    // Find is negative for an id not yet in the list. Adding 7, null, 8 and 7 leaves 7 and 8, in
    // order of first arrival.
    if (id != GetNULL_IDENT() && out.Find(id) < 0)
        out.Add(id);
}

void addSignOffTargets(const Ids& ids, Ids& out)
{
    for (quint32 id : ids)
        addSignOffTarget(id, out);
}

// What `map` relates each of `ids` to, as targets.
void addMappedTargets(const Ids& ids, Ids& out, const std::function<void(quint32, Ids&)>& map)
{
    // A new list for each id lets a mapper either append or overwrite without losing or doubling
    // what earlier ids gave.
    for (quint32 id : ids) {
        Ids related;
        map(id, related);
        addSignOffTargets(related, out);
    }
}

// A sign-off's own objects of one kind (its results, or its validation results), then those of that kind
// that `link` finds behind its objects of the other kind.
void addSignedAndLinked(const Ids& own, const Ids& other, Ids& out,
                        const std::function<void(quint32, Ids&)>& link)
{
    // Suppose a sign-off has result 7 and validation result 9, and the link finds 7 and 8 behind
    // 9: 7 is added first, its repeat is dropped, and 8 follows.
    addSignOffTargets(own, out);
    addMappedTargets(other, out, link);
}

// A mapper to the one object `get` names, none when it names the null id.
std::function<void(quint32, Ids&)> theOneNamed(int (*get)(quint32, quint32&))
{
    // The mapper can pass on the null id, since named starts as null and is added whatever the
    // lookup returns. It therefore has to be used through addMappedTargets, which filters nulls.
    // The function pointer is captured by copy because the parameter is gone when the mapper runs.
    return [get](quint32 id, Ids& out) {
        quint32 named = GetNULL_IDENT();
        get(id, named);
        out.Add(named);
    };
}

// The results and the validation results a sign-off signs.
Ids signedResults(IDENT signOff)
{
    Ids results;
    SignOff::GetResIds(signOff, results);
    return results;
}

Ids signedValidationResults(IDENT signOff)
{
    Ids validationResults;
    SignOff::GetValResIds(signOff, validationResults);
    return validationResults;
}

} // namespace

IMPLEMENT_DYNCREATE(ProjectSignOffTableView, ProjectBaseTableView)

BEGIN_MESSAGE_MAP(ProjectSignOffTableView, ProjectBaseTableView)
ON_COMMAND(ID_PROJECT_VIEW_REPORTS, &ProjectSignOffTableView::OnViewReports)
ON_UPDATE_COMMAND_UI(ID_PROJECT_VIEW_REPORTS, &ProjectSignOffTableView::OnUpdateViewReports)
ON_COMMAND(ID_VIEW_AS_RESULTS, &ProjectSignOffTableView::OnViewAsResults)
ON_COMMAND(ID_VIEW_AS_AUDIT_TRAIL, &ProjectSignOffTableView::OnViewAsAuditTrail)
ON_COMMAND(ID_VIEW_AS_REPORT_METHODS, &ProjectSignOffTableView::OnViewAsReportMethods)
ON_COMMAND(ID_VIEW_AS_VALIDATION_METHODS, &ProjectSignOffTableView::OnViewAsProtocols)
ON_COMMAND(ID_VIEW_AS_VALIDATION_RESULTS, &ProjectSignOffTableView::OnViewAsValidationResults)
ON_COMMAND(ID_VIEW_AS_VALIDATION_STUDIES, &ProjectSignOffTableView::OnViewAsValidationStudies)
ON_UPDATE_COMMAND_UI(ID_PROJECT_DELETE, &ProjectSignOffTableView::OnUpdateNever)
ON_UPDATE_COMMAND_UI(ID_VIEW_SIGN_OFFS, &ProjectSignOffTableView::OnUpdateOwnTab)
END_MESSAGE_MAP()

ProjectSignOffTableView::ProjectSignOffTableView() : ProjectBaseTableView(kSignOffTable, kSignOffCopyKind)
{
    // Two passes over one list: the results' sign-offs, then the validation results'; signatures of
    // other objects belong to other lists.
    ViewFilter& filter = GetViewFilter();
    // The condition takes a column position, not a field number, hence the search. If the column
    // is absent, neither the condition nor the ordering is added.
    const auto column = std::find(filter.columns.begin(), filter.columns.end(), kSignedKindField);
    if (column == filter.columns.end())
        return;
    filter.SetORConditions(int(column - filter.columns.begin()),
                           {CString(QStringLiteral("=%1").arg(SignOff::kResultObject)),
                            CString(QStringLiteral("=%1").arg(SignOff::kValidationResultObject))});
    filter.orders.push_back({kSignedKindColumn, 0});
}

int ProjectSignOffTableView::ViewReportsState()
{
    // Double-click reaches ViewReportsOfSelection without asking for this state, so that method
    // has to make its own busy check.
    const CommandStates::Inputs in = commandInputs();
    if (in.selectionMode != 0)
        return CommandStates::Disabled;
    return in.rowsSelected && !in.busy ? CommandStates::Enabled : CommandStates::Disabled;
}

void ProjectSignOffTableView::OnUpdateViewReports(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(ViewReportsState() == CommandStates::Enabled);
}

bool ProjectSignOffTableView::ViewReportsOfSelection()
{
    auto* document = dynamic_cast<ProjectDoc*>(GetDocument());
    if (document == nullptr || ProjectContext::Current() == nullptr)
        return false;
    // As a named local the guard lasts until the function returns, across all the viewers. If it
    // is not obtained, the call ends before the selection is collected.
    const HandOffBusy busy(document);
    if (!busy)
        return false;
    CollectSelectedIds(false);
    if (document->selectedIds.empty() && !HandOffWithoutObjects(IDS_REPORT_VIEWER_TITLE, false))
        return false;
    CWaitCursor wait;
    bool reached = false;
    // Each project's sign-offs in the viewer of that project.
    const ClipBoardIdsSet selection = document->selectedIds;
    // Looping over a copy keeps the iteration valid if the document's selectedIds change during
    // the calls. A project whose viewer cannot be reached is skipped and the next is still tried.
    for (const ClipBoardIds& entry : selection) {
        automation::IFenwise viewer;
        reached = ConnectSibling({.program = "Fenwise",
                                  .project = entry.project,
                                  .failureTitle = IDS_REPORT_VIEWER_TITLE,
                                  .titleId = IDS_REPORT_VIEWER_FAILED.value},
                                 viewer);
        if (!reached)
            continue;
        viewer.ShowRpts(kSignOffReports, automation::IdList(entry.ids.begin(), entry.ids.end()));
        viewer.SetVisible(true);
    }
    return reached;
}

void ProjectSignOffTableView::DoubleClick(int row, int)
{
    const auto* document = dynamic_cast<const ProjectDoc*>(GetDocument());
    if (document == nullptr)
        return;
    if (TakeCtrlDoubleClick(row)) {
        OnViewAsResults();
        return;
    }
    // With no action pending the reports open; 1, 3 and 6 perform the client's action, and any
    // other value only brings up the message.
    switch (document->action) {
    case 0:
        ViewReportsOfSelection();
        break;
    case 1:
    case 3:
    case 6:
        PerformSelectionAction();
        break;
    default:
        AfxMessageBox(IDS_ACTION_NOT_OFFERED, MB_OK);
        break;
    }
}

void ProjectSignOffTableView::OnViewAsResults()
{
    const bool found = ViewAsById([](IDENT id, Ids& out) {
        addSignedAndLinked(signedResults(id), signedValidationResults(id), out,
                           ValTestResult::GetResultsForValidationResult);
    });
    ShowViewAsFound(*this, found, "RESULT.ID", 5, IDS_VIEWAS_NO_RESULTS);
}

void ProjectSignOffTableView::OnViewAsAuditTrail()
{
    const bool found = ViewAsByStaticMap([](IDENT id, std::vector<CString>& out) {
        // The keys are text conditions, hence the leading equals sign. Only signed results
        // contribute, so a sign-off of validation results alone yields no key.
        for (quint32 result : signedResults(id))
            out.push_back("=" + AuditorBase::MakeResultRecordKey(result));
    });
    ShowViewAsFound(*this, found, "AUDITTRAIL.KEY", 22, IDS_VIEWAS_NO_AUDIT_RECORDS);
}

void ProjectSignOffTableView::OnViewAsReportMethods()
{
    const bool found = ViewAsById([](IDENT id, Ids& out) {
        // Starting from the null id means that a sign-off for which no report method is named adds
        // nothing.
        quint32 method = GetNULL_IDENT();
        SignOff::GetReportMthId(id, method);
        addSignOffTarget(method, out);
    });
    ShowViewAsFound(*this, found, "METHOD.ID", 3, IDS_VIEWAS_NO_REPORT_METHODS);
}

void ProjectSignOffTableView::OnViewAsProtocols()
{
    const bool found = ViewAsById([](IDENT id, Ids& out) {
        // Protocols are reached through validation results alone; a sign-off that holds only
        // results adds none.
        addMappedTargets(signedValidationResults(id), out,
                         theOneNamed(ValTestResult::GetProtocolForValidationResult));
    });
    ShowViewAsFound(*this, found, "METHOD.ID", 3, IDS_VIEWAS_NO_PROTOCOLS);
}

void ProjectSignOffTableView::OnViewAsValidationResults()
{
    const bool found = ViewAsById([](IDENT id, Ids& out) {
        // The mirror image of OnViewAsResults: the two kinds trade places and the link runs from
        // result to validation result.
        addSignedAndLinked(signedValidationResults(id), signedResults(id), out,
                           ValTestResult::GetValidationResultForOrvikResult);
    });
    ShowViewAsFound(*this, found, "VALTESTRESULT.ID$", 37, IDS_VIEWAS_NO_VALIDATION_RESULTS);
}

void ProjectSignOffTableView::OnViewAsValidationStudies()
{
    const bool found = ViewAsById([](IDENT id, Ids& out) {
        addMappedTargets(signedValidationResults(id), out,
                         theOneNamed(ValTestResult::GetStudyForValidationResult));
        // The second route goes from a result to its result set and on to that set's studies; a
        // result without a set is passed over. Both routes write to the same list, so a study
        // found by each is entered once for the sign-off.
        addMappedTargets(signedResults(id), out, [](quint32 result, Ids& studies) {
            const quint32 resultSet = Result::GetResultSetId(result);
            if (resultSet != GetNULL_IDENT())
                ValStudy::GetResSetOfStudies(resultSet, studies);
        });
    });
    ShowViewAsFound(*this, found, "VALIDATIONSTUDY.ID", 38, IDS_VIEWAS_NO_VALIDATION_STUDIES);
}

int ProjectSignOffTableView::PopupSelectionAction(int action)
{
    // Sign-offs go to the client to be copied, reported, compared or processed and reported.
    return action == 1 || action == 3 || action == 4 || action == 6 ? action : 0;
}

std::vector<UINT> ProjectSignOffTableView::PopupViewAsCommands() const
{
    return {ID_VIEW_AS_RESULTS,
            ID_VIEW_AS_AUDIT_TRAIL,
            ID_VIEW_AS_REPORT_METHODS,
            ID_VIEW_AS_VALIDATION_METHODS,
            ID_VIEW_AS_VALIDATION_RESULTS,
            ID_VIEW_AS_VALIDATION_STUDIES};
}

void ProjectSignOffTableView::OnUpdateOwnTab(CCmdUI* pCmdUI)
{
    UpdateOwnTab(*pCmdUI, GetDocument(), false);
}
