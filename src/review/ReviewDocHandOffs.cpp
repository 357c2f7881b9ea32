// What the review hands to other windows: its stored results to the report (23249, and after saving
// everything 23251), and the samples behind it to a sample table window of its own (23250).
#include "ReviewDoc.h"

#include <algorithm>
#include <base/data/ProjectContext.h>
#include <dialogs/CNoCloseFramePlus.h>
#include <dialogs/CSampleTableView.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/DialogTemplateBuilder.h>
#include <model/data/InjectionDB.h>
#include <model/data/ResultSet.h>
#include <model/data/SampleSetDB.h>
#include <model/ui/ShellApp.h>
#include <resources/Resources.h>
#include <resources/reviewhandoff_ids.h>
#include <resources/vfedit_ids.h>

namespace {

// HandToReport receives this kind along with the result ids. The next two kinds stay inside
// OnOpenSampleSetTable, where they choose the view's mode and the OpenSampleSet overload.
constexpr int kHandOffResultKind = 4;
constexpr int kHandOffInjectionKind = 20;
constexpr int kHandOffSampleSetKind = 18;
// A sample set still being acquired: its injections are not all there yet.
constexpr int kHandOffRunningSetType = 2;
constexpr const char* kHandOffWindowTitle = "SampleSet";
// The window's size is in dialog units. AfxMapDialogRect turns it into pixels for the main
// window's font; without a main window the numbers are used as pixels, 300 by 200.
constexpr int kHandOffWindowWidthDlu = 300;
constexpr int kHandOffWindowHeightDlu = 200;

bool handOffProjectOpen()
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && !context->ProjectName().IsEmpty();
}

bool handOffHolds(const Ids& ids, quint32 id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Takes out the first match only; an id that is not in the list leaves it unchanged.
void handOffRemove(Ids& ids, quint32 id)
{
    if (auto at = std::find(ids.begin(), ids.end(), id); at != ids.end())
        ids.erase(at);
}

// Refreshes the result's superseded mark from the database once it is known to be clear.
bool handOffSuperseded(Result& result)
{
    // The database is asked only while the mark is clear. A mark once set is kept on the result,
    // so later calls for it cost no query.
    if (!result.superseded)
        result.superseded = Result::IsResultSupercededNow(result.id);
    return result.superseded;
}

} // namespace

// The report is given ids, not the results in memory, so an entry qualifies only when its result
// has an id and no changes since it was stored. A sub-result is not listed on its own.
bool ReviewDoc::IsReportable(const RvData* entry)
{
    return entry != nullptr && entry->m_pResult != nullptr && entry->m_bSubResult == 0 &&
           entry->m_nProcessed != 0 && !ModelDb::IsNull(entry->m_pResult->id) && !entry->HasChanges();
}

void ReviewDoc::OnReportStoredResults()
{
    if (m_bBusy == 0)
        ReportStoredResults();
}

void ReviewDoc::OnUpdateReportStoredResults(CCmdUI* pCmdUI)
{
    // The loops stop at the first reportable entry. For loaded chromatograms and results only
    // m_entries counts; for the other classes the entries set aside can enable the command too,
    // but m_entries must not be empty.
    bool enable = m_bBusy == 0 && m_bHandOffBusy == 0 && !m_loadedIds.empty();
    if (enable) {
        bool reportable = false;
        for (int i = 0; i < m_entries.GetSize() && !reportable; ++i)
            reportable = IsReportable(m_entries[i]);
        if (m_eLoadedClass == kLoadedChroms || m_eLoadedClass == kLoadedResults) {
            enable = reportable;
        } else {
            // IsReportable comes first because it proves that m_pResult is there to read. The
            // superseded mark is taken as it stands, without a database query, as this handler
            // runs often.
            for (int i = 0; i < m_entriesAside.GetSize() && !reportable; ++i)
                reportable = IsReportable(m_entriesAside[i]) && !m_entriesAside[i]->m_pResult->superseded;
            enable = m_entries.GetSize() > 0 && m_eLoadedClass != kLoadedNothing && reportable;
        }
    }
    pCmdUI->Enable(enable);
}

void ReviewDoc::OnSaveAllAndReport()
{
    if (m_bBusy != 0)
        return;
    // A save that left something unsaved has said so; the report would not show what the user sees.
    if (SaveAllResults())
        ReportStoredResults();
}

void ReviewDoc::OnUpdateSaveAllAndReport(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bBusy == 0 && m_bHandOffBusy == 0 && CanSaveAllResults());
}

// Gathers ids from the shown entries, the entries set aside and, for a result set, the set's rows
// that no entry stands for. With rows 5, 7 and 9 and a stored entry whose id is 12 and previousId
// 7, row 7 drops out and the list becomes 5, 9, 12, provided none is superseded. `superseded` is
// reset here and counts what was left out.
Ids ReviewDoc::StoredResultsToReport(int& superseded)
{
    Ids list;
    superseded = 0;
    const bool resultSet = m_eLoadedClass == kLoadedResultSets;
    Ids rest = resultSet ? m_resultSetIds : Ids();
    auto take = [&](RvData* entry) {
        // This comes before the IsReportable test on purpose: an entry with unsaved changes still
        // takes its row out of `rest`. Otherwise the stored version would be reported while the
        // user looks at a changed one.
        if (resultSet && entry->m_bSubResult == 0 && entry->m_pResult != nullptr) {
            // The set's row of an entry counts through the entry, stored or changed since.
            handOffRemove(rest, entry->m_pResult->id);
            handOffRemove(rest, entry->m_pResult->previousId);
        }
        if (!IsReportable(entry))
            return;
        if (handOffSuperseded(*entry->m_pResult))
            ++superseded;
        else if (!handOffHolds(list, entry->m_pResult->id))
            list.push_back(entry->m_pResult->id);
    };
    for (int i = 0; i < m_entries.GetSize(); ++i)
        take(m_entries[i]);
    for (int i = 0; i < m_entriesAside.GetSize(); ++i)
        take(m_entriesAside[i]);
    // These rows have no entry and thus no Result to hold a mark, so the database is asked by id.
    for (quint32 id : rest) {
        if (Result::IsResultSupercededNow(id))
            ++superseded;
        else if (!handOffHolds(list, id))
            list.push_back(id);
    }
    std::sort(list.begin(), list.end());
    return list;
}

// Superseded results are announced but do not stop the rest: the report opens with whatever
// remains, and only an empty list ends the command. m_bHandOffBusy is held during the hand-over,
// which blocks a second one and disables this file's commands.
void ReviewDoc::ReportStoredResults()
{
    if (m_bBusy != 0 || m_bHandOffBusy != 0)
        return;
    CWaitCursor wait;
    if (!handOffProjectOpen())
        return;
    int superseded = 0;
    const Ids list = StoredResultsToReport(superseded);
    if (superseded > 0)
        AfxMessageBox(list.empty() ? IDS_HANDOFF_ALL_SUPERSEDED : IDS_HANDOFF_SOME_SUPERSEDED, MB_OK);
    if (list.empty())
        return;
    m_bHandOffBusy = 1;
    HandToReport(list, kHandOffResultKind, CString());
    m_bHandOffBusy = 0;
}

void ReviewDoc::OnUpdateOpenSampleSetTable(CCmdUI* pCmdUI)
{
    bool enable = m_bBusy == 0 && m_bHandOffBusy == 0 && !m_loadedIds.empty() &&
                  m_eLoadedClass != kLoadedNothing;
    if (enable && (m_eLoadedClass == kLoadedChroms || m_eLoadedClass == kLoadedResults))
        enable = m_entries.GetSize() > 0;
    pCmdUI->Enable(enable);
}

void ReviewDoc::OnOpenSampleSetTable()
{
    if (m_bBusy != 0 || m_bHandOffBusy != 0)
        return;
    // The document has one sample table window at a time, and it may not stand beside the
    // project's own sample table. Both checks run before anything is created.
    if (m_pSampleTableView) {
        AfxMessageBox(IDS_WINDOW_ALREADY_OPEN, MB_OK | MB_ICONERROR);
        return;
    }
    if (const ShellApp* app = ShellApp::Get(); app != nullptr && app->ProjectSampleTableOpen()) {
        AfxMessageBox(IDS_HANDOFF_PROJECT_SAMPLE_TABLE_OPEN, MB_OK | MB_ICONERROR);
        return;
    }
    CWaitCursor wait;
    if (!handOffProjectOpen())
        return;
    Ids ids;
    int kind = kHandOffInjectionKind;
    CString name;
    // Sample sets and result sets give one sample set id, taken from the first loaded item; with
    // sets 8, 3 and 5 loaded, set 8 opens. The other classes give a list of injections.
    switch (m_eLoadedClass) {
    case kLoadedSampleSets:
        ids.push_back(m_loadedIds.front());
        kind = kHandOffSampleSetKind;
        SampleSetDB::GetName(ids.front(), name);
        break;
    case kLoadedInjections:
        ids = m_loadedIds;
        break;
    case kLoadedResultSets:
        ids.push_back(ResultSet::GetSampleSetId(m_loadedIds.front()));
        kind = kHandOffSampleSetKind;
        SampleSetDB::GetName(ids.front(), name);
        break;
    case kLoadedResults:
    case kLoadedChroms:
        for (int i = 0; i < m_entries.GetSize(); ++i) {
            const RvData* entry = m_entries[i];
            // Sub-results are passed over, as are entries without a stored injection, since the
            // table is opened by id.
            if (entry->m_bSubResult != 0 || entry->m_pInjection == nullptr ||
                ModelDb::IsNull(entry->m_pInjection->id))
                continue;
            if (m_eLoadedClass == kLoadedResults && entry->m_pResult != nullptr &&
                !ModelDb::IsNull(entry->m_pResult->sampleSetId) && entry->m_pResult->sampleSetId != 0 &&
                SampleSetDB::GetType(entry->m_pResult->sampleSetId) == kHandOffRunningSetType) {
                AfxMessageBox(IDS_HANDOFF_RUNNING_SAMPLE_SET, MB_OK);
                // Leaves the entry loop, not just this test: injections gathered before this entry
                // are still opened, and with none gathered the empty check below ends the command.
                break;
            }
            if (!handOffHolds(ids, entry->m_pInjection->id))
                ids.push_back(entry->m_pInjection->id);
        }
        break;
    default:
        break;
    }
    if (ids.empty() || ModelDb::IsNull(ids.front()))
        return;
    std::sort(ids.begin(), ids.end());

    // From here on every way out has to clear the flag again, or the hand-off commands stay
    // disabled.
    m_bHandOffBusy = 1;
    CWnd* main = AfxGetMainWnd();
    CRect rect(0, 0, kHandOffWindowWidthDlu, kHandOffWindowHeightDlu);
    if (main != nullptr)
        AfxMapDialogRect(*main, rect);
    auto* frame = new CNoCloseFramePlus;
    CCreateContext creation;
    creation.m_pNewViewClass = RUNTIME_CLASS(CSampleTableView);
    creation.m_pCurrentDoc = this;
    creation.m_pCurrentFrame = frame;
    // A frame window deletes itself when its window is destroyed, which can happen inside a
    // failing Create. The guard tells whether `frame` may still be touched.
    const CWnd::Guard frameAlive(frame);
    CSampleTableView* view = nullptr;
    // Create makes the view named in `creation` as the frame's first pane, and that is where it is
    // fetched from.
    if (frame->Create(nullptr, kHandOffWindowTitle, WS_POPUP | WS_OVERLAPPEDWINDOW, rect, main, 0, 0,
                      &creation))
        view = dynamic_cast<CSampleTableView*>(frame->GetDlgItem(AFX_IDW_PANE_FIRST));
    else if (frameAlive && frame->m_hWnd == nullptr)
        delete frame; // never became a window, so nothing else deletes it
    // Reached when Create failed or the pane is of another class. A frame that has a window is
    // destroyed through it, which also frees the object.
    if (view == nullptr) {
        if (frameAlive && frame->m_hWnd != nullptr)
            frame->DestroyWindow();
        m_bHandOffBusy = 0;
        return;
    }
    SetSampleTableView(view);
    // FALSE keeps the frame hidden, so that it first appears at ShowWindow, with its samples
    // loaded and its layout done.
    frame->InitialUpdateFrame(this, FALSE);
    view->hosted = true;
    view->SetMode(kind == kHandOffSampleSetKind ? 0 : 2);
    view->modeWord = 1;
    view->ready = true;
    if (kind == kHandOffSampleSetKind)
        view->OpenSampleSet(ids.front(), name);
    else
        view->OpenSampleSet(Ids(ids));
    frame->SetActiveView(view, TRUE);
    frame->RecalcLayout();
    frame->ShowWindow(SW_SHOW);
    m_bHandOffBusy = 0;
}
