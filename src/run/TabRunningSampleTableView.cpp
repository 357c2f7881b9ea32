/*
 * Follows the run through two hints: a read queue decides which method is shown, and a status poll
 * moves the mark of the lines reached. m_runningMethod owns the method fetched from the system,
 * while m_method holds the copy the table displays; both change together with the ownership flag
 * and the remembered sample-set id. Handing a finished run back to the sample table reads that
 * state, so it has to happen before the state is dropped.
 */
#include "TabRunningSampleTableView.h"

#include "CDrummelinDoc.h"
#include "CTableView.h"
#include "RunSamplesHints.h"
#include "TabSampleTableView.h"

#include <base/data/ProjectContext.h>
#include <framework/ui/windows/CCmdUI.h>
#include <model/data/DualTowerLines.h>
#include <model/data/SampleSetDB.h>
#include <model/data/acquisition/ChromSys.h>
#include <resources/Resources.h>
#include <resources/acquisition_ids.h>
#include <resources/sampletable_ids.h>

IMPLEMENT_DYNCREATE(TabRunningSampleTableView, CSampleTableView)

BEGIN_MESSAGE_MAP(TabRunningSampleTableView, CSampleTableView)
ON_UPDATE_COMMAND_UI(ID_RUN_TABLE_PREFERENCES, &TabRunningSampleTableView::OnUpdateAlwaysOff)
END_MESSAGE_MAP()

namespace {

constexpr int kRunningTableKind = 5;
// Asking for the running method when nothing runs: not worth a message.
constexpr int kNothingRunning = 2948;

} // namespace

TabRunningSampleTableView::TabRunningSampleTableView() : m_runningEntryId(GetNULL_IDENT()) {}

TabRunningSampleTableView::~TabRunningSampleTableView() = default;

CDrummelinDoc* TabRunningSampleTableView::GetDocument() const
{
    return dynamic_cast<CDrummelinDoc*>(m_pDocument);
}

int TabRunningSampleTableView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CSampleTableView::OnCreate(lpcs) == -1)
        return -1;
    SetMode(1);
    SetTableKind(kRunningTableKind);
    RestoreTablePrefs(GetTablePrefsName());
    Table().SetStyles(TableInteractor::TBS_COLHEADS | TableInteractor::TBS_ROWHEADS |
                      TableInteractor::TBS_GRID);
    RefillRows(); // without the empty row of an editable table
    return 0;
}

void TabRunningSampleTableView::OnInitialUpdate()
{
    CSampleTableView::OnInitialUpdate();
    Table().SetPrintTitle(Resources::string(IDS_RUNNING_SET_NOTHING));
}

void TabRunningSampleTableView::OnUpdateAlwaysOff(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(FALSE);
}

// Looked up afresh on each call; null when there is no document or it has no such view.
TabSampleTableView* TabRunningSampleTableView::sampleTable() const
{
    const CDrummelinDoc* doc = GetDocument();
    return doc == nullptr
               ? nullptr
               : dynamic_cast<TabSampleTableView*>(doc->FindViewOfClass(RUNTIME_CLASS(TabSampleTableView)));
}

// User, project and service node must all match. A null entry is not an own entry, so callers may
// pass the document's current entry unchecked.
bool TabRunningSampleTableView::IsOwnEntry(const SampleSetQueueEntry* entry) const
{
    const ProjectContext* context = ProjectContext::Current();
    const CDrummelinDoc* doc = GetDocument();
    if (entry == nullptr || context == nullptr || doc == nullptr)
        return false;
    return entry->user == context->UserName() && entry->project == context->ProjectName() &&
           entry->serviceNode == doc->defaults.serviceNode;
}

// Takes ownership of the method and shows a copy of it. The sample-set id is forgotten because it
// belonged to the previous run, and line -1 makes the next status with a real line redraw and
// scroll. RefillRows comes last, as it works on the new m_method.
void TabRunningSampleTableView::SetRunningMethod(std::unique_ptr<SampleSetMethod> method, bool ownEntry)
{
    m_runningMethod = std::move(method);
    m_ownEntry = ownEntry;
    m_runningEntryId = GetNULL_IDENT();
    m_method = m_runningMethod ? *m_runningMethod : SampleSetMethod();
    m_currentLine = -1;
    RefillRows();
}

bool TabRunningSampleTableView::IsLineShown(int line) const
{
    if (!CSampleTableView::IsLineShown(line))
        return false;
    const CDrummelinDoc* doc = GetDocument();
    if (doc != nullptr && doc->currentEntry != nullptr && !doc->currentEntry->lines.empty()) {
        const std::vector<int>& listed = doc->currentEntry->lines;
        if (std::find(listed.begin(), listed.end(), line) == listed.end())
            return false;
    }
    // The tower filter applies when both the document and the method are in dual-tower mode;
    // otherwise the line shows.
    const bool dual = doc != nullptr && doc->dualTowerMode != 0 && m_method.dualTower;
    return !dual || DualTowerLines::IsLineShown(m_method.lines[line], doc->dualTowerPairing);
}

void TabRunningSampleTableView::RefillRows()
{
    CSampleTableView::RefillRows();
    // Colours are indexed by row, so old ones are void once the rows are refilled. They are made
    // again just when both towers show together; otherwise the vector stays empty and RowColour
    // gives the default colour.
    m_rowColours.clear();
    const CDrummelinDoc* doc = GetDocument();
    if (doc != nullptr && doc->dualTowerMode != 0 && doc->dualTowerPairing == DualTowerLines::kBothShown &&
        m_method.dualTower) {
        std::vector<const SampleSetLine*> rows;
        // LineOfRow turns negative past the last row with a line, which ends the loop.
        for (int row = 0; LineOfRow(row) >= 0; ++row)
            rows.push_back(&m_method.lines[LineOfRow(row)]);
        m_rowColours = DualTowerLines::PairColours(rows);
    }
    ScrollToCurrentLine();
}

std::uint32_t TabRunningSampleTableView::RowColour(int row)
{
    return row >= 0 && row < static_cast<int>(m_rowColours.size()) ? m_rowColours[row] : kDefaultRowColour;
}

bool TabRunningSampleTableView::IsLineRun(int row) const
{
    const CDrummelinDoc* doc = GetDocument();
    const int line = LineOfRow(row);
    if (doc == nullptr || doc->lastStatus == nullptr || line < 0 || line > doc->lastStatus->currentLine)
        return false;
    if (doc->currentEntry == nullptr || doc->currentEntry->lines.empty())
        return true;
    const std::vector<int>& listed = doc->currentEntry->lines;
    return std::find(listed.begin(), listed.end(), line) != listed.end();
}

bool TabRunningSampleTableView::IsDataHighlighted(int row, int)
{
    return IsLineRun(row);
}

void TabRunningSampleTableView::ScrollToCurrentLine()
{
    // Searches from the bottom, so the first hit is the furthest line reached, even when the
    // current line itself has no row.
    for (int row = Table().NumRows() - 1; row >= 0; --row) {
        if (IsLineRun(row)) {
            Table().MakeRowVisible(row);
            return;
        }
    }
}

// The method shown may lag behind the queue, so its option byte counts only while its id matches
// the current entry's method.
unsigned char TabRunningSampleTableView::IsRunningSetEditBlocked() const
{
    const CDrummelinDoc* doc = GetDocument();
    if (m_runningMethod == nullptr || doc == nullptr || doc->currentEntry == nullptr ||
        m_runningMethod->GetId() != doc->currentEntry->methodId)
        return 0;
    return m_runningMethod->optionByte;
}

void TabRunningSampleTableView::OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint)
{
    // These two hints are handled here completely and do not reach the base class.
    switch (lHint) {
    case runhint::kStatus:
        onStatus();
        return;
    case runhint::kQueueRead:
        OnQueueChanged();
        return;
    default:
        CSampleTableView::OnUpdate(pSender, lHint, pHint);
    }
}

void TabRunningSampleTableView::onStatus()
{
    const CDrummelinDoc* doc = GetDocument();
    if (doc == nullptr || doc->lastStatus == nullptr)
        return;
    const CString& text = doc->lastStatus->statusText;
    // The title follows the status text even when no method is held, hence the check for a method
    // comes after it.
    Table().SetPrintTitle(text.IsEmpty() ? Resources::string(IDS_RUNNING_SET_NOTHING) : text);
    if (m_runningMethod == nullptr)
        return;
    // Polls that leave the line unchanged neither redraw nor scroll, so the user's scroll position
    // survives them.
    if (doc->lastStatus->currentLine != m_currentLine) {
        m_currentLine = doc->lastStatus->currentLine;
        Table().InvalidateAllRows();
        ScrollToCurrentLine();
    }
    const SampleSetQueueEntry* entry = doc->currentEntry.get();
    // Remembers the stored sample set while the entry still exists, because RestoreRunningSet
    // needs it after the entry is gone. It is taken once per own run; both the null id and 0 mean
    // that no set has been made yet.
    if (m_ownEntry && m_runningEntryId == GetNULL_IDENT() && entry != nullptr &&
        entry->methodId == m_runningMethod->GetId() && entry->sampleSetId != GetNULL_IDENT() &&
        entry->sampleSetId != 0)
        m_runningEntryId = entry->sampleSetId;
}

void TabRunningSampleTableView::dropRunningMethod()
{
    m_runningMethod.reset();
    m_method = SampleSetMethod();
    m_ownEntry = false;
    m_runningEntryId = GetNULL_IDENT();
    RefillRows();
}

void TabRunningSampleTableView::OnQueueChanged()
{
    CDrummelinDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    // No current entry means the run is over. The set is handed back only if the system's project
    // is the one open here, but the method is dropped either way.
    if (doc->currentEntry == nullptr) {
        if (m_runningMethod == nullptr)
            return;
        const ProjectContext* context = ProjectContext::Current();
        if (context != nullptr && doc->GetChromProjectName() == context->ProjectName())
            RestoreRunningSet();
        dropRunningMethod();
        return;
    }
    // The same method is still current, so the copy, its progress and the remembered id are kept.
    if (m_runningMethod != nullptr && m_runningMethod->GetId() == doc->currentEntry->methodId)
        return;
    // Another method is current now. The old run is handed back first, since dropping it clears
    // what the hand-back reads.
    RestoreRunningSet();
    dropRunningMethod();
    if (doc->chromSys != nullptr) {
        SampleSetMethod* running = nullptr;
        const int code = doc->chromSys->GetCurrentSampleSetMethod(&running);
        if (running != nullptr) {
            // The raw pointer from the system becomes owned here.
            SetRunningMethod(std::unique_ptr<SampleSetMethod>(running), IsOwnEntry(doc->currentEntry.get()));
            SetPlateLayouts(PlateLayouts());
        } else if (code != 0 && code != kNothingRunning) {
            doc->ReportSystemError(code);
        }
    }
    m_currentLine = -1;
}

// Does nothing unless the held run was the user's own and the sample table exists. It reads the
// queue as it is now, so the document's entries must be up to date.
void TabRunningSampleTableView::RestoreRunningSet()
{
    const CDrummelinDoc* doc = GetDocument();
    TabSampleTableView* table = sampleTable();
    if (m_runningMethod == nullptr || !m_ownEntry || doc == nullptr || table == nullptr)
        return;
    // If the user's next entry already runs or waits, nothing is handed back; dormant entries do
    // not count as waiting.
    if (IsOwnEntry(doc->currentEntry.get()))
        return;
    for (const SampleSetQueueEntry& waiting : doc->queue)
        if (!waiting.dormant && IsOwnEntry(&waiting))
            return;
    // Lines already in the sample table are kept rather than replaced by the finished run.
    if (table->NumLines() > 0)
        return;
    // A stored set that can be resumed returns with its stored method and resume data. When the id
    // is unknown, the fetch fails or the set is not resumable, the method goes back as a fresh
    // one, with the resume data reset.
    if (m_runningEntryId != GetNULL_IDENT()) {
        SampleSetDB set;
        if (set.Fetch(m_runningEntryId) == 0 && set.resumable) {
            std::unique_ptr<Method> method = Method::FetchPoly(set.methodId);
            if (auto* stored = dynamic_cast<SampleSetMethod*>(method.get())) {
                table->SetSampleSetMethod(stored, false, 0, 0, false);
                table->SetResumeFromSampleSet(set, 1);
                CTableView::ShowTabOfView(table);
            }
            return;
        }
    }
    table->SetSampleSetMethod(m_runningMethod.get(), false, 0, 0, false);
    table->resumeInfo.Reset();
    CTableView::ShowTabOfView(table);
}
