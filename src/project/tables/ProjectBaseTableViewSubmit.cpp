// The project tables' requests to the processing server: process, process and report, and export of the
// selection, one request dialog per project.
#include "HandOffBusy.h"
#include "ProjectBaseTableView.h"

#include <base/data/MsgBoard.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/ui/SignOffDlg.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/Method.h>
#include <model/data/ModelDb.h>
#include <model/data/ProcSrvReq.h>
#include <model/data/Result.h>
#include <model/data/ResultSet.h>
#include <model/data/SampleSetDB.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/ProcessingServer.h>
#include <project/ProcessAndReportDialog.h>
#include <project/ProjectDoc.h>
#include <resources/Resources.h>
#include <resources/procserver_ids.h>
#include <resources/viewas_ids.h>

namespace {

constexpr int kSubmitProcessPrivilege = 42;
constexpr int kSubmitExportPrivilege = 28;
constexpr int kSubmitRefusalSeverity = 3;
// The sample sets whose data must be processed and are never exported (a sample set of type 2).
constexpr int kSubmitProcessOnlySampleSetType = 2;

// What sets one kind of request apart: the request to fill, the mode of its dialog, the privilege
// it needs and the message shown when that privilege is missing.
struct SubmitKind
{
    ProcRequests::Kind request;
    int mode;
    int privilege;
    kw::res::StringId refusal;
};

// submitEntries uses the request kind itself as the index, so the rows must stand in the order of
// the enumeration's values.
constexpr SubmitKind kSubmitKinds[] = {
    {ProcRequests::kProcess, ProcessAndReportDialog::kProcess, kSubmitProcessPrivilege,
     IDS_PR_NO_PROCESS_RIGHT},
    {ProcRequests::kProcessAndReport, ProcessAndReportDialog::kProcessAndReport, kSubmitProcessPrivilege,
     IDS_PR_NO_SUBMIT_RIGHT},
    {ProcRequests::kExport, ProcessAndReportDialog::kExport, kSubmitExportPrivilege, IDS_PR_NO_SUBMIT_RIGHT},
};

// The server's answer to a submission, said to the person with the project it concerns.
void saySubmitFailed(int rc, const CString& project)
{
    // A lost connection and a denied access share one message. Only a code without a message of
    // its own is shown as a number.
    if (rc == ACQ_CONNECTION_LOST || rc == ACQ_ACCESS_DENIED)
        AfxMessageBoxFormat(IDS_PR_SERVER_UNREACHABLE, MB_OK | MB_ICONEXCLAMATION, 0, project);
    else if (rc == ProcessingServer::kReportsUnavailable)
        AfxMessageBoxFormat(IDS_PR_REPORTS_UNAVAILABLE, MB_OK | MB_ICONEXCLAMATION, 0, project);
    else
        AfxMessageBoxFormat(IDS_PR_SERVER_REFUSED, MB_OK | MB_ICONEXCLAMATION, 0, project,
                            CString(QString::number(rc)));
}

} // namespace

// The answer is 0 whether or not anything was submitted. Of the three entry points here only
// SubmitProcessAndReport passes the real outcome on.
int ProjectBaseTableView::ProcessSelection()
{
    submitToProcessingServer(ProcRequests::kProcess);
    return 0;
}

int ProjectBaseTableView::SubmitProcessAndReport()
{
    return submitToProcessingServer(ProcRequests::kProcessAndReport);
}

int ProjectBaseTableView::SubmitExport()
{
    submitToProcessingServer(ProcRequests::kExport);
    return 1;
}

// Sets the two type 2 flags for this entry and refuses sample sets that may not be processed from
// a view-as step. On false the window is already back at the family level, so the caller only has
// to stop. View types other than 12, 5 and 13 pass with both flags at 0.
bool ProjectBaseTableView::checkProcessSelection(Ids& ids)
{
    ProcRequests& requests = projectDocument()->procRequests;
    // Cleared for each entry, so that a type 2 set in one project does not mark the request of the
    // next.
    requests.type2Selected = 0;
    requests.type2Involved = 0;
    if (m_viewType == 12) {
        ProjectDoc* document = projectDocument();
        for (quint32 id : ids) {
            // In the sample set table the set itself is selected, so both flags are raised. For
            // results and result sets below, only type2Involved is.
            if (SampleSetDB::GetType(id) == kSubmitProcessOnlySampleSetType)
                requests.type2Selected = requests.type2Involved = 1;
            // A set that has not been removed stops the submission when the rows were reached
            // through view-as; the first such set is named to the user.
            if (!SampleSetDB::IsRemoved(id) && document->viewAsSourceType != 0) {
                CString name;
                SampleSetDB::GetName(id, name);
                AfxMessageBoxFormat(IDS_SAMPLE_SET_LIVE, MB_OK, 0, name);
                document->GoBackToCorlinth(1);
                return false;
            }
        }
    } else if (m_viewType == 5 || m_viewType == 13) {
        // One result from a type 2 set settles the flag, so the search ends at the first.
        for (quint32 id : ids) {
            const quint32 setId =
                m_viewType == 5 ? Result::GetSampleSetId(id) : ResultSet::GetSampleSetId(id);
            if (SampleSetDB::GetType(setId) == kSubmitProcessOnlySampleSetType) {
                requests.type2Involved = 1;
                break;
            }
        }
    }
    return true;
}

// CheckSampleSetEntry answers true for an entry that must be refused, so the sense is turned round
// here. The entry is a position in the document's selectedIds, which must therefore match the list
// being submitted.
bool ProjectBaseTableView::checkReportedSampleSets(int entry)
{
    if (m_viewType != 12 || !CheckSampleSetEntry(entry, IDS_PR_SAMPLE_SET_UNPROCESSED))
        return true;
    projectDocument()->GoBackToCorlinth(1);
    return false;
}

// Works on the caller's list: in the method table the ids are replaced in place, and other view
// types leave them untouched. On false the user has been told and the window is back at the family
// level.
bool ProjectBaseTableView::checkSubmittedMethods(Ids& ids)
{
    ProjectDoc* document = projectDocument();
    if (m_viewType != 3)
        return true;
    for (quint32& id : ids) {
        // A null or removed id stays in the list as it was, and so does one whose method cannot be
        // fetched.
        if (ModelDb::IsNull(id) || Method::IsRemoved(id))
            continue;
        std::unique_ptr<Method> method = Method::FetchPoly(id);
        if (!method)
            continue;
        if (document->viewAsSourceType != 0) {
            AfxMessageBoxFormat(IDS_PR_METHOD_VIEWED_AS, MB_OK | MB_ICONEXCLAMATION, 0, method->GetName());
            document->GoBackToCorlinth(1);
            return false;
        }
        // A row may show an earlier version: the request names the current one.
        id = Method::IdFromName(method->GetName(), method->Kind());
    }
    return true;
}

// Gathers the selection itself, while SubmitEntries is given its entries. Both take the busy guard
// and then share submitEntries.
int ProjectBaseTableView::submitToProcessingServer(int kindIndex)
{
    ProjectDoc* document = projectDocument();
    if (document == nullptr || ProjectContext::Current() == nullptr)
        return 0;
    // The guard stays on this stack frame, so it covers the dialogs and the sending in
    // submitEntries.
    HandOffBusy busy(document);
    if (!busy)
        return 0;
    CollectSelectedIds(false);
    // A copy, because the document's list can be gathered anew while a dialog is open.
    const ClipBoardIdsSet entries = document->selectedIds;
    return submitEntries(kindIndex, entries);
}

// For entries collected elsewhere. It takes the busy guard, which submitEntries expects its caller
// to hold already.
int ProjectBaseTableView::SubmitEntries(int kindIndex, const ClipBoardIdsSet& entries)
{
    HandOffBusy busy(projectDocument());
    if (!busy || ProjectContext::Current() == nullptr)
        return 0;
    // The checks read the entries where a gathering leaves them.
    projectDocument()->selectedIds = entries;
    return submitEntries(kindIndex, entries);
}

// Sends one request per entry and answers 1 when at least one was accepted. A failed check breaks
// off the run; a missing right, a cancelled dialog or a server error skips only that project. With
// three projects, a missing right in the second still lets the third go out, but a failed check
// there leaves only the first sent.
int ProjectBaseTableView::submitEntries(int kindIndex, const ClipBoardIdsSet& entries)
{
    const SubmitKind& kind = kSubmitKinds[kindIndex];
    ProjectDoc* document = projectDocument();
    ProcRequests& requests = document->procRequests;
    ProcessingServer server;
    requests.printers.clear();
    // A failed connection is not fatal here: the printer list stays empty, and connecting is tried
    // again before sending.
    if (server.Connect() == ACQ_OK)
        server.GetAvailablePrinters(requests.printers);
    int submitted = 0;
    for (size_t index = 0; index < entries.size(); ++index) {
        const ClipBoardIds& entry = entries[index];
        // A copy, since the method check may rewrite the ids while the entries stay as they were
        // given.
        Ids ids = entry.ids;
        // Process and report is checked before the request takes its ids, so the request gets the
        // current method versions. The test for an empty entry comes only afterwards.
        if (kind.request == ProcRequests::kProcessAndReport) {
            document->SwitchToProject(entry.project, 1);
            if (!checkSubmittedMethods(ids) || !checkReportedSampleSets(int(index)))
                break;
            document->GoBackToCorlinth(1);
        }
        ProcSrvReq& request = requests.Use(kind.request);
        request.ids = ids;
        if (ids.empty())
            continue;
        document->SwitchToProject(entry.project, 1);
        if (kind.request == ProcRequests::kProcess) {
            if (!checkProcessSelection(ids))
                break;
        } else if (kind.request == ProcRequests::kExport &&
                   (!checkSubmittedMethods(request.ids) || !checkReportedSampleSets(int(index)))) {
            break;
        }
        // A process request stays in its project while the right is asked and the dialog is open;
        // the other kinds have already gone back by then.
        if (kind.request != ProcRequests::kProcess)
            document->GoBackToCorlinth(1);
        const ProjectContext* context = ProjectContext::Current();
        // The right is asked in every window, not only at the family level: the server refuses a request
        // without it all the same.
        if (!(context != nullptr && context->UserHasPrivilege(kind.privilege))) {
            document->GoBackToCorlinth(1);
            MsgBoard::General(kSubmitRefusalSeverity, kind.refusal.value, {entry.project});
            continue;
        }
        ProcessAndReportDialog dialog(kind.mode, IDS_PR_CAPTION, this);
        // The signature names each object it sends, in the project they belong to.
        if (dialog.DoModal() != IDOK || !SignatureStored(dialog.StoreSignature(request.ids))) {
            document->GoBackToCorlinth(1);
            continue;
        }
        // The comment goes along only when processing is ticked; otherwise the request carries an
        // empty one.
        const CString comment = dialog.ProcessTicked() ? dialog.Comment() : CString();
        document->GoBackToCorlinth(1);
        CWaitCursor wait;
        // Only process and report fills in an empty project name from the context; the other kinds
        // send the entry's name as it is.
        CString project = entry.project;
        if (project.IsEmpty() && kind.request == ProcRequests::kProcessAndReport && context != nullptr)
            project = context->ProjectName();
        // Asked again, because going back to the family level can have changed the current context
        // since the right was tested.
        const ProjectContext* current = ProjectContext::Current();
        const SqlConnection* connection = SqlConnection::Current();
        request.SetDbInfo(connection != nullptr ? CString(connection->GetServiceNode()) : CString(), project,
                          current != nullptr ? current->UserName() : CString());
        request.SetATComment(comment);
        // A server that went away since the last request is tried once more.
        int rc = server.IsConnected() ? ACQ_OK : server.Connect();
        // rc keeps the first failure, so a failed connection is reported the same way as a refused
        // request.
        if (rc == ACQ_OK)
            rc = server.Execute(request);
        if (rc != ACQ_OK) {
            saySubmitFailed(rc, project);
            continue;
        }
        requests.submittedOnce = 1;
        ++submitted;
    }
    // The flags describe a single submission, and a run that was broken off comes through here
    // too.
    requests.type2Selected = 0;
    requests.type2Involved = 0;
    return submitted > 0 ? 1 : 0;
}

// In data selection mode 1 the same command carries out the window's selection action and submits
// no process request.
void ProjectBaseTableView::OnProcessCommand()
{
    ProjectDoc* document = projectDocument();
    if (document != nullptr && document->dataSelectionMode == 1)
        PerformSelectionAction();
    else
        ProcessSelection();
}

void ProjectBaseTableView::OnProcessReportCommand()
{
    ProjectDoc* document = projectDocument();
    if (document != nullptr && document->dataSelectionMode == 1)
        PerformSelectionAction();
    else
        SubmitProcessAndReport();
}

// Unlike the two commands above, this one does not look at the selection mode.
void ProjectBaseTableView::OnSubmitExportCommand()
{
    SubmitExport();
}

namespace {

// The process states gather the selection into the document's list, which an operation that runs a
// message box may be working through: a state asked while its box is up leaves the list as it was.
template <class State> int submitStateKeepingSelection(ProjectDoc* document, State state)
{
    if (document == nullptr)
        return state();
    // The state call may replace the list with the present selection, so the list is copied before
    // and put back after.
    const ClipBoardIdsSet kept = document->selectedIds;
    const int answer = state();
    document->selectedIds = kept;
    return answer;
}

} // namespace

// Asked with the list kept, since ProcessCommandState can reach a state that gathers the
// selection.
void ProjectBaseTableView::OnUpdateProcess(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(
        submitStateKeepingSelection(projectDocument(), [this] { return ProcessCommandState(false); }) == 1);
}

void ProjectBaseTableView::OnUpdateProcessReport(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(submitStateKeepingSelection(projectDocument(),
                                               [this] { return ProcessAndReportCommandState(false); }) == 1);
}

void ProjectBaseTableView::OnUpdateSubmitExport(CCmdUI* pCmdUI)
{
    // Export has no state of its own here and follows that of the selection action.
    pCmdUI->Enable(submitStateKeepingSelection(projectDocument(),
                                               [this] { return SelectionActionCommandState(false); }) == 1);
}
