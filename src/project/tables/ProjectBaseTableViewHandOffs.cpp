// The selection of a project table handed on: gathered per project, loaded into the review, given to the
// compare program, or, in data-selection mode, used as the client's action says. One hand-off at a time
// per document: the busy flag turns a second one away while the first runs (a dialog may be open).
#include "HandOffBusy.h"
#include "HandOffTargets.h"
#include "ProjectBaseTableView.h"

#include <base/data/ProjectContext.h>
#include <model/data/Method.h>
#include <base/data/SqlConnection.h>
#include <framework/core/CArchive.h>
#include <framework/ui/automation/RunningObjectTable.h>
#include <framework/ui/automation/SiblingDrivers.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CWinApp.h>
#include <project/ProjectDoc.h>
#include <project/ProjectHints.h>
#include <resources/Resources.h>
#include <resources/handoff_ids.h>
#include <resources/reviewdoc_ids.h>
#include <set>

namespace {

constexpr int kHandOffPeakViewType = 20;
constexpr int kHandOffFractionViewType = 75;
// These two are compared with an entry's kind, which comes from ViewFilterTypeToDbClass, and not
// with m_viewType as the two above are.
constexpr int kHandOffSampleSetKind = 18;
constexpr int kHandOffResultSetKind = 21;

// The selection is empty: asks whether to go on without objects, and for which projects. False for No.
bool handOffWithoutObjects(ProjectBaseTableView& view, ProjectDoc& document, kw::res::StringId title,
                           bool firstOnly)
{
    const CString caption = Resources::format(IDS_HANDOFF_NOTHING_SELECTED_CAPTION, Resources::string(title));
    if (view.MessageBox(Resources::string(IDS_HANDOFF_NOTHING_SELECTED), caption,
                        MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    std::vector<CString> candidates = document.GetMultiProjectContext().shownProjects;
    std::vector<CString> names;
    // If no project is chosen the selection stays empty and the answer is still true, so callers
    // must cope with an empty list afterwards.
    document.ChooseProjects(&view, names, &candidates, 1);
    document.selectedIds.clear();
    ClipBoardIds* entry = nullptr;
    for (const CString& name : names) {
        // The null id is never stored. It only creates an entry that names the project and has no
        // ids.
        view.AddIdForProject(GetNULL_IDENT(), name, entry);
        if (firstOnly)
            break;
    }
    return true;
}

} // namespace

bool ProjectBaseTableView::HandOffWithoutObjects(kw::res::StringId title, bool firstOnly)
{
    ProjectDoc* document = projectDocument();
    return document != nullptr && handOffWithoutObjects(*this, *document, title, firstOnly);
}

// Files one id under its project in the document's selection. A caller building a new selection
// clears the list and starts with a null entry, then passes the same pointer for every row. An id
// already in the entry is not added twice.
void ProjectBaseTableView::AddIdForProject(quint32 id, const CString& project, ClipBoardIds*& entry)
{
    ProjectDoc* document = projectDocument();
    if (!document)
        return;
    ClipBoardIdsSet& list = document->selectedIds;
    // Zero and the null id both stand for no object: the entry is found or made, but no id is
    // added.
    const bool hasId = id != 0 && id != GetNULL_IDENT();
    // With several projects the entry is looked up by name on each call, ignoring case, so rows of
    // different projects may come in any order.
    if (document->IsMultiProject()) {
        const auto found = std::find_if(list.begin(), list.end(), [&](const ClipBoardIds& ids) {
            return ids.project.CompareNoCase(project) == 0;
        });
        if (found != list.end()) {
            if (hasId && std::find(found->ids.begin(), found->ids.end(), id) == found->ids.end())
                found->ids.push_back(id);
            entry = &*found;
            return;
        }
    } else if (entry != nullptr && !list.empty()) {
        if (hasId &&
            std::find(list.front().ids.begin(), list.front().ids.end(), id) == list.front().ids.end())
            list.front().ids.push_back(id);
        return;
    }
    ClipBoardIds made;
    if (hasId)
        made.ids.push_back(id);
    const ProjectContext* context = ProjectContext::Current();
    // With a single project the current context's name is used in place of the one passed in.
    made.project = document->IsMultiProject() || !context ? project : context->ProjectName();
    // Peaks go on as the results they belong to, fractions as their injections.
    const int handedType = m_viewType == kHandOffPeakViewType       ? 5
                           : m_viewType == kHandOffFractionViewType ? 11
                                                                    : m_viewType;
    made.kind = ViewFilter::ViewFilterTypeToDbClass(handedType);
    if (const SqlConnection* connection = context ? context->Connection() : nullptr)
        made.serviceNode = CString(connection->GetServiceNode());
    list.push_back(made);
    // Taken after the insertion, so that it points to the element in the list and not to the local
    // it was copied from.
    entry = &list.back();
}

// Replaces the document's selection with the table's selected rows, grouped by project. False
// means at least one row had no id or no project name. The other rows are collected all the same,
// so a false answer does not mean an empty selection.
bool ProjectBaseTableView::CollectSelectedIds(bool)
{
    ProjectDoc* document = projectDocument();
    if (!document || !ProjectContext::Current())
        return false;
    document->selectedIds.clear();
    bool resolved = true;
    ClipBoardIds* entry = nullptr;
    for (int index : Table().GetSelectedRows()) {
        const void* row = Table().GetRow(index);
        // A row that is gone counts as having no id, so it is left out in the same way.
        const int id = row ? GetRowObjectId(row) : -1;
        CString project;
        if (id == -1 || !GetRowProjectName(row, project)) {
            resolved = false;
            continue;
        }
        AddIdForProject(quint32(id), project, entry);
    }
    return resolved;
}

// Unlike CollectSelectedIds, this leaves the document alone, does not separate projects and keeps
// duplicates. It adds to what the list already holds, so a caller wanting only this selection
// passes an empty one.
bool ProjectBaseTableView::GetSelectedIds(Ids& out)
{
    bool resolved = true;
    for (int index : Table().GetSelectedRows()) {
        const void* row = Table().GetRow(index);
        const int id = row ? GetRowObjectId(row) : -1;
        if (id == -1)
            resolved = false;
        else
            out.push_back(quint32(id));
    }
    return resolved;
}

int ProjectBaseTableView::ReviewSelection(bool)
{
    ProjectDoc* document = projectDocument();
    if (!document || !ProjectContext::Current())
        return 0;
    // The guard is a local, so it lasts through the questions and loads below. A second hand-off
    // started from one of those dialogs returns at once.
    const HandOffBusy busy(document);
    if (!busy)
        return 0;
    CollectSelectedIds(false);
    // Going on without objects leaves entries with a project and no ids. These still reach the
    // review below, as empty lists.
    if (document->selectedIds.empty() && !handOffWithoutObjects(*this, *document, IDS_HANDOFF_REVIEW, false))
        return 0;
    CWaitCursor wait;
    // A load may ask questions while the list changes under it: each entry goes on from a copy.
    const ClipBoardIdsSet selection = document->selectedIds;
    for (const ClipBoardIds& entry : selection) {
        Ids ids = entry.ids;
        const bool oneOnly = entry.kind == kHandOffSampleSetKind || entry.kind == kHandOffResultSetKind;
        // Sample sets and result sets are loaded one at a time. With three selected, the person is
        // told and only the first is kept. Only the local copy is cut, so the document's selection
        // still holds all three.
        if (oneOnly && ids.size() > 1) {
            AfxMessageBox(entry.kind == kHandOffSampleSetKind ? IDS_LOAD_ONE_SAMPLE_SET
                                                              : IDS_LOAD_ONE_RESULT_SET,
                          MB_OK | MB_ICONINFORMATION);
            ids.resize(1);
        }
        if (const auto& review = HandOffTargets::Current().review)
            review(static_cast<short>(entry.kind), ids);
    }
    return 0;
}

int ProjectBaseTableView::ReportSelection()
{
    ProjectDoc* document = projectDocument();
    if (!document || !ProjectContext::Current())
        return 0;
    const HandOffBusy busy(document);
    if (!busy)
        return 0;
    CollectSelectedIds(false);
    CWaitCursor wait;
    // The report gets the class of the table's own view type. An entry's kind differs from it for
    // peaks and fractions, which AddIdForProject files as results and injections.
    const int kind = ProjectDoc::ViewFilterTypeToDbClass(m_viewType);
    const ClipBoardIdsSet selection = document->selectedIds;
    // An empty selection runs no pass here, and unlike the review it asks no question.
    for (const ClipBoardIds& entry : selection) {
        // A copy, so that exchanging versions below does not alter the document's selection.
        Ids ids = entry.ids;
        // The methods table lists versions: the report shows the current version of each method unless
        // the table shows versions viewed as from another table.
        if (m_viewType == 3 && document->viewAsSourceType == 0)
            for (quint32& id : ids)
                if (!Method::IsRemoved(id))
                    id = Method::IdFromName(Method::NameFromID(id), Method::TypeFromID(id));
        if (const auto& report = HandOffTargets::Current().report)
            report(kind, ids);
    }
    return 0;
}

namespace {

// Tells the compare program the selection and shows it; false when the program no longer answers.
bool handToCompare(automation::ICompare& compare, ClipBoardIdsSet& selection, bool withIds)
{
    // Tables whose ids the program cannot use skip this part, and the program is only brought into
    // view.
    if (withIds) {
        CArchive archive(CArchive::store);
        selection.Serialize(archive);
        // The archive is closed before its bytes are taken, so that they hold the whole selection.
        archive.Close();
        const std::vector<uint8_t> bytes = archive.GetFile()->Detach();
        // The string is built from a range of bytes, so zero bytes within the data do not cut it
        // short.
        compare.CompareIdsSet(std::string(bytes.begin(), bytes.end()));
        if (compare.LastStatus() != automation::Ok)
            return false;
    }
    compare.SetVisible(true);
    return compare.LastStatus() == automation::Ok;
}

} // namespace

// True means the compare program was reached. With following set, the call comes from a change of
// the selection and not from a command: it asks nothing when the selection is empty and uses the
// same program again for later changes.
bool ProjectBaseTableView::CompareSelection(bool following)
{
    ProjectDoc* document = projectDocument();
    const ProjectContext* context = ProjectContext::Current();
    if (!document || !context)
        return false;
    const HandOffBusy busy(document);
    if (!busy)
        return false;
    CollectSelectedIds(false);
    // Following the selection, rows only going out of it ask nothing: the next rows chosen are compared.
    if (document->selectedIds.empty() &&
        (following || !handOffWithoutObjects(*this, *document, IDS_HANDOFF_COMPARE, true)))
        return false;
    CWaitCursor wait;
    // While the selection is followed, the program started for an earlier change is told again rather
    // than a new one started for every click; one that has gone is replaced.
    if (following && m_followingCompare &&
        handToCompare(*m_followingCompare, document->selectedIds, CompareTakesIds()))
        return true;
    const SqlConnection* connection = context->Connection();
    const CString node = connection ? CString(connection->GetServiceNode()) : CString();
    // The connection names the first entry's project only. The serialized selection carries the
    // entries of all projects.
    const CString project = document->selectedIds.empty() ? CString() : document->selectedIds.front().project;
    automation::DispatchConnection reached;
    if (automation::RunningObjectTable::Connect("Compare", node, project, context->UserName(), CString(),
                                                automation::RunningObjectTable::NewInstance, reached, nullptr,
                                                0) != 0) {
        AfxMessageBox(Resources::format(IDS_HANDOFF_CONNECT_FAILED, CString("Compare")),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    auto compare = std::make_shared<automation::ICompare>();
    compare->AttachDispatch(std::move(reached));
    handToCompare(*compare, document->selectedIds, CompareTakesIds());
    // Only a program started by following is remembered. One started by the command is left to
    // itself, so later selection changes do not overwrite what it shows.
    if (following)
        m_followingCompare = std::move(compare);
    return true;
}

void ProjectBaseTableView::RowSelected(int)
{
    followSelection();
}

void ProjectBaseTableView::RowDeselected(int)
{
    followSelection();
}

void ProjectBaseTableView::followSelection()
{
    // One change of the selection reports each row that came or went; the comparison runs once, after
    // the change.
    ProjectDoc* document = projectDocument();
    if (m_compareFollowPending || !document || document->action != kCompareAction || !isCurrent())
        return;
    // Selecting five rows at once can call this five times. The first call sets the flag and posts
    // the message, and the other four return at the test above. Posting puts the comparison off
    // until the current change has been dealt with.
    m_compareFollowPending = true;
    PostMessage(kCompareFollowMessage);
}

LRESULT ProjectBaseTableView::OnCompareFollow(WPARAM, LPARAM)
{
    // Cleared before the comparison runs, so that a change of the selection during it can post a
    // message of its own.
    m_compareFollowPending = false;
    ProjectDoc* document = projectDocument();
    // The action is tested again because it may have changed between posting the message and
    // handling it.
    if (document && document->action == kCompareAction)
        CompareSelection(true);
    return 0;
}

// False does not rule out a comparison: the program is still started or shown, but without being
// told the selection.
bool ProjectBaseTableView::CompareTakesIds() const
{
    // Custom fields, fractions, injections, methods, result sets, sample sets, view filters and the
    // validation tables: the compare program has no use for their ids.
    static const std::set<int> withoutIds{21, 75, 11, 3, 13, 12, 19, 37, 38};
    return withoutIds.count(m_viewType) == 0;
}

int ProjectBaseTableView::CompareCommandState()
{
    // Channels, the LC and MWD curves, results and sign-offs.
    static const std::set<int> offered{2, 7, 9, 5, 34};
    // None of the types offered here is in the list of CompareTakesIds, so a table that shows the
    // command also hands over its ids.
    return offered.count(m_viewType) ? CompareState() : CommandStates::Hidden;
}

// The numbers are the document's action codes and must stay in step with the cases of
// PerformSelectionAction. An action without a case counts as available, as 1 is the enabled state.
int ProjectBaseTableView::SelectionActionItemState(int action)
{
    switch (action) {
    case 1:
        return CopyTextCommandState();
    case 2:
        return ReviewCommandState();
    case 3:
        return ReportCommandState();
    case 4:
        return CompareCommandState();
    case 5:
        return ProcessCommandState(false);
    case 6:
        return ProcessAndReportCommandState(false);
    default:
        return 1;
    }
}

// Runs the action the client asked for on the selected rows. The result 1 means it is finished,
// and only then does the data-selection mode end.
int ProjectBaseTableView::PerformSelectionAction()
{
    ProjectDoc* document = projectDocument();
    if (!document)
        return 0;
    int done = 0;
    switch (document->action) {
    case 1: {
        // The key field must name the sample set of each row.
        Ids ids;
        // One row without an id stops the action before anything is loaded, and the mode stays on
        // so that the person can correct the selection.
        if (!GetSelectedIds(ids))
            return 0;
        const HandOffTargets& targets = HandOffTargets::Current();
        for (quint32 id : ids)
            if (targets.loadSampleSet)
                targets.loadSampleSet(id);
        // Shown once, after all the sample sets have been loaded.
        if (targets.showRunSamples)
            targets.showRunSamples();
        done = 1;
        break;
    }
    case 2:
        done = ReviewSelection(true);
        break;
    case 3:
        done = ReportSelection();
        break;
    case 4:
        // A comparison that could not be started or was declined gives 0, so the mode and the
        // action stay for another try.
        done = CompareSelection() ? 1 : 0;
        break;
    case 5:
        done = ProcessSelection();
        break;
    case 6:
        done = SubmitProcessAndReport();
        break;
    default:
        done = 1;
        break;
    }
    // ReviewSelection and ReportSelection return 0 on every path, so after those two the mode and
    // the action are left as they are.
    if (done == 1) {
        document->SetDataSelMode(false);
        document->action = 0;
    }
    return done;
}

bool ProjectBaseTableView::takeHandOffHint(uint32_t lHint, CObject* pHint)
{
    const auto* payload = projecthint::kCollectSelection.Read(lHint, pHint);
    // Without a readable payload, a hint with this code still counts as taken and adds nothing.
    // Any other hint gives false, which leaves it to the caller.
    if (!payload)
        return lHint == projecthint::kCollectSelection.code;
    ProjectDoc* document = projectDocument();
    // Only the table of the view type now current adds its rows, so that other tables receiving
    // the same hint do not mix theirs in.
    if (document && document->currentViewType == m_viewType && payload->value)
        GetSelectedIds(*payload->value);
    return true;
}

void ProjectBaseTableView::OnReviewCommand()
{
    ProjectDoc* document = projectDocument();
    // In data-selection mode the command runs the document's action, whatever that is, and not
    // necessarily a review. The compare and report commands follow the same rule.
    if (document && document->dataSelectionMode == 1)
        PerformSelectionAction();
    else
        ReviewSelection(true);
}

void ProjectBaseTableView::OnCompareCommand()
{
    ProjectDoc* document = projectDocument();
    if (document && document->dataSelectionMode == 1)
        PerformSelectionAction();
    else
        CompareSelection();
}

void ProjectBaseTableView::OnSelectionButton()
{
    PerformSelectionAction();
}

void ProjectBaseTableView::OnReportCommand()
{
    ProjectDoc* document = projectDocument();
    if (document && document->dataSelectionMode == 1)
        PerformSelectionAction();
    else
        ReportSelection();
}

void ProjectBaseTableView::OnUpdateReport(CCmdUI* pCmdUI)
{
    // Only state 1 enables the command. Hidden and every other state leave it disabled.
    pCmdUI->Enable(ReportCommandState() == 1);
}

void ProjectBaseTableView::OnUpdateReview(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(ReviewCommandState() == 1);
}

void ProjectBaseTableView::OnUpdateCompare(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CompareCommandState() == 1);
}

void ProjectBaseTableView::OnUpdateSelectionButton(CCmdUI* pCmdUI)
{
    ProjectDoc* document = projectDocument();
    if (!document)
        return;
    // The state is also kept in the document as 1 or 0, so it is only as recent as the last update
    // of this button.
    document->selectionActionEnabled = SelectionActionItemState(document->action) == 1 ? 1 : 0;
    pCmdUI->Enable(document->selectionActionEnabled == 1);
}
