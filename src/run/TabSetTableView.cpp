/*
 * Shows the system's run queue as a table and sends the user's edits, moves and removals to the
 * connected system. RebuildQueueRows copies the document's current entry, if there is one, and
 * then its queue into m_shown and gives the table pointers into that vector. A queue-read hint in
 * OnUpdate starts it, except while a mouse button is down or a cell is being edited.
 * CellChangedUpdate passes edited values on, while the checks for deleting and moving make the
 * change at the system first and answer true only when it accepts. Row 0 is special: unless it is
 * dormant it counts as running.
 */
#include "TabSetTableView.h"

#include "CDrummelinDoc.h"
#include "CTableView.h"
#include "ProjectRunSettings.h"
#include "RunSamplesHints.h"
#include "TabSampleTableView.h"

#include <base/data/Pref.h>
#include <base/data/ProjectContext.h>
#include <base/data/SysObjSignOff.h>
#include <base/ui/SignOffDlg.h>
#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/Input.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/ChromSys.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/runctl_ids.h>
#include <resources/runqueue_ids.h>

IMPLEMENT_DYNCREATE(TabSetTableView, TableView)

BEGIN_MESSAGE_MAP(TabSetTableView, TableView)
ON_REGISTERED_MESSAGE(Pref::uSavePrefsNowMsg, &TabSetTableView::OnSavePrefsNow)
ON_COMMAND(ID_EDIT_CLEAR, &TabSetTableView::OnRemoveEntries)
END_MESSAGE_MAP()

namespace {

constexpr int kPrivilegeQueueOwn = 49;
constexpr int kPrivilegeQueueAll = 50;
constexpr int kPrivilegeEditRunning = 48;
constexpr std::uint32_t kDormantColour = 0xC0C0C0;
// MoveEntry's target for "after the last entry".
constexpr quint32 kQueueEnd = 1;
constexpr int kRunModeSignOffObject = 2; // a project object
constexpr int kRunModeSignOffCategory = 33;

bool queueUserHas(int privilege)
{
    const ProjectContext* context = ProjectContext::Current();
    // Without a current project nobody has a privilege, so the table offers no moving or deleting.
    return context != nullptr && context->UserHasPrivilege(privilege);
}

} // namespace

CDrummelinDoc* TabSetTableView::GetDocument() const
{
    return dynamic_cast<CDrummelinDoc*>(m_pDocument);
}

void TabSetTableView::OnInitialUpdate()
{
    TableView::OnInitialUpdate();
    Table().SetCols(QueueRow::GetFieldDefs());
    uint32_t style = TableInteractor::TBS_COLHEADS | TableInteractor::TBS_ROWHEADS |
                     TableInteractor::TBS_GRID | TableInteractor::TBS_EDIT;
    // Only a queue user moves and removes entries; OkToEditCell decides each cell for everyone.
    if (queueUserHas(kPrivilegeQueueOwn) || queueUserHas(kPrivilegeQueueAll))
        style |=
            TableInteractor::TBS_DELETE | TableInteractor::TBS_MOVEROWS | TableInteractor::TBS_MULTISELECT;
    Table().SetStyles(style);
    // The saved layout goes over the columns set above and is in place before the first rows
    // arrive. Its stream holds one DefTable, as OnSavePrefsNow writes it, so the two must change
    // together.
    Pref::Load(kPrefOwner, kPrefName, [this](CArchive& ar) {
        DefTable def = Table().GetDefTable();
        def.Serialize(ar);
        Table().SetDefTable(def);
    });
    RebuildQueueRows();
}

LRESULT TabSetTableView::OnSavePrefsNow(WPARAM, LPARAM)
{
    try {
        std::unique_ptr<CArchive> archive = Pref::CreateArchive();
        DefTable def = Table().GetDefTable();
        def.Serialize(*archive);
        Pref::StorePref(kPrefOwner, kPrefName, *archive);
    } catch (const CException&) {
        // The layout is a convenience: the table keeps working with the one it has.
    }
    return 0;
}

void TabSetTableView::OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint)
{
    TableView::OnUpdate(pSender, lHint, pHint);
    // A read while a button is held would pull the rows from under a drag or a click; the next one comes.
    if (lHint != runhint::kQueueRead || (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0 ||
        (GetAsyncKeyState(VK_RBUTTON) & 0x8000) != 0)
        return;
    switch (Table().GetSelState()) {
    case TableInteractor::SelRows: {
        // The selection is remembered by entry id, because a rebuild can shift the rows: if entry
        // 7 was selected in row 2 and the entry above it has finished, it is found again in row 1.
        std::vector<quint32> selected;
        for (int row : Table().GetSelectedRows())
            selected.push_back(m_shown[row].entry.id);
        // False means that the rows were not replaced, so the selection still stands and needs no
        // restoring.
        if (!RebuildQueueRows())
            return;
        for (int row = 0; row < static_cast<int>(m_shown.size()); ++row)
            if (std::find(selected.begin(), selected.end(), m_shown[row].entry.id) != selected.end())
                Table().SelectRow(nullptr, row, true, TableInteractor::kProgramReason);
        return;
    }
    case TableInteractor::SelCell:
        // A cell is being edited: its row stays until the edit is over.
        return;
    default:
        RebuildQueueRows();
    }
}

bool TabSetTableView::RebuildQueueRows()
{
    const CDrummelinDoc* doc = GetDocument();
    if (doc == nullptr)
        return false;
    std::vector<QueueRow> rows;
    // The current entry comes first, which is why row 0 has its own rules throughout this class.
    if (doc->currentEntry)
        rows.emplace_back(*doc->currentEntry);
    for (const SampleSetQueueEntry& entry : doc->queue)
        rows.emplace_back(entry);
    // Comparing what the rows show avoids replacing them at each read, which would cost the user
    // the selection for nothing.
    const bool same = rows.size() == m_shown.size() &&
                      std::equal(rows.begin(), rows.end(), m_shown.begin(), QueueRow::SameShown);
    if (same) {
        // The rows are the same, but the first has become the current entry. Only its highlight
        // changes, so one row is repainted.
        if (doc->currentEntry && !m_firstIsCurrent) {
            m_firstIsCurrent = true;
            Table().InvalidateRow(0);
        }
        return false;
    }
    // The table's records point into m_shown, so they are removed before the assignment below
    // destroys the old rows.
    Table().RemoveAllRows();
    m_shown = std::move(rows);
    m_firstIsCurrent = doc->currentEntry != nullptr;
    std::vector<void*> records;
    // These pointers hold until the next rebuild. Adding or removing elements of m_shown anywhere
    // else would leave the table with dangling records.
    for (QueueRow& row : m_shown)
        records.push_back(&row);
    Table().SetRows(std::move(records));
    // Dormant rows are shaded through RowColour.
    Table().InvalidateAllRows();
    return true;
}

bool TabSetTableView::isRunningRow(int row) const
{
    // Judged by position and dormancy, not by the document's current entry: a first entry that is
    // not dormant already counts as running before the system has reported it as current.
    return row == 0 && !m_shown.empty() && m_shown[0].dormant == 0;
}

bool TabSetTableView::mayChange(int row) const
{
    const CDrummelinDoc* doc = GetDocument();
    // The range test comes before the index, so -1 for "no row" simply gives false;
    // ExecutePopupMenu relies on that.
    return doc != nullptr && row >= 0 && row < static_cast<int>(m_shown.size()) &&
           doc->MayChangeQueue(&m_shown[row].entry);
}

bool TabSetTableView::IsDataHighlighted(int row, int)
{
    const CDrummelinDoc* doc = GetDocument();
    // Compared by id and not by position, so the highlight follows the current entry itself.
    return doc != nullptr && doc->currentEntry && row >= 0 && row < static_cast<int>(m_shown.size()) &&
           m_shown[row].entry.id == doc->currentEntry->id;
}

std::uint32_t TabSetTableView::RowColour(int row)
{
    return row >= 0 && row < static_cast<int>(m_shown.size()) && m_shown[row].dormant != 0
               ? kDormantColour
               : kDefaultRowColour;
}

bool TabSetTableView::OkToEditCell(int fieldId, int row)
{
    const ProjectContext* context = ProjectContext::Current();
    if (context == nullptr || row < 0 || row >= static_cast<int>(m_shown.size()))
        return false;
    const QueueRow& shown = m_shown[row];
    // Users edit their own entries; those of others need the privilege for the whole queue.
    if (shown.user != context->UserName() && !context->UserHasPrivilege(kPrivilegeQueueAll))
        return false;
    const bool running = isRunningRow(row);
    switch (fieldId) {
    case QueueRow::kName:
        return !running;
    case QueueRow::kRunMode:
    case QueueRow::kSuitability:
        return true;
    case QueueRow::kWaitForUser:
        // The running entry's wait can only be ended.
        return !running || shown.waitForUser != 0;
    // The first entry can be woken but not put to rest: in row 0 the cell is open while dormant is
    // 1 and closed once it is 0. Later rows change both ways.
    case QueueRow::kDormant:
        return row != 0 || shown.dormant != 0;
    default:
        return false;
    }
}

void TabSetTableView::CellChangedUpdate(int fieldId, int row)
{
    CDrummelinDoc* doc = GetDocument();
    if (doc == nullptr || !doc->chromSys || row < 0 || row >= static_cast<int>(m_shown.size()))
        return;
    // The row already holds the edited value at this point; what remains is to tell the system.
    QueueRow& shown = m_shown[row];
    const quint32 id = shown.entry.id;
    const bool running = isRunningRow(row);
    int code = ACQ_OK;
    switch (fieldId) {
    case QueueRow::kName:
        code = doc->chromSys->SetEntrySampleSetName(id, shown.sampleSetName);
        break;
    case QueueRow::kWaitForUser:
        // OkToEditCell opens this cell on the running entry only while it waits, so a change there
        // can only mean that the wait is over.
        code = running ? doc->chromSys->WaitForUserIsOver()
                       : doc->chromSys->SetEntryWaitForUser(id, shown.waitForUser != 0);
        break;
    case QueueRow::kRunMode: {
        const ProjectRunSettings settings = ProjectRunSettings::Current();
        if (settings.processComment != 0 && shown.runMode != 0 && shown.entry.comment.IsEmpty()) {
            // The mode is refused before anything is sent, so the system keeps the one it has. The
            // editor is hidden first because it still shows the refused value.
            Table().HideEditor();
            shown.runMode = 0;
            Table().InvalidateRow(row);
            AfxMessageBox(IDS_RUN_MODE_NEEDS_COMMENT, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        SysObjSignOff signOff;
        if (settings.runSignature == 0 && shown.runMode != 0) {
            // chromSys was tested on entry, but it is tested again after the prompt, before the
            // calls below use it.
            signOff.PutDefaultATComment(CString("signoff"));
            // A refused sign-off changes nothing on the system; the next queue read shows its mode again.
            if (signOff.PromptForSignoffIfNeeded(kRunModeSignOffObject, kRunModeSignOffCategory,
                                                 IDS_RUN_MODE_SIGNOFF.value, CString()) != 0 ||
                !doc->chromSys)
                return;
        }
        // The system stores the signature with the change, naming the set (or method) it changes.
        if (running) {
            // The running entry is changed through the document. No result code comes back here,
            // so the function returns past the error check at its end.
            doc->SetRunModeImmediate(shown.runMode, signOff.Pending());
            return;
        }
        code = doc->chromSys->SetEntryRunMode(id, shown.runMode, signOff.Pending());
        break;
    }
    case QueueRow::kSuitability:
        if (running) {
            doc->SetSysSuitImmediate(shown.suitabilityMode);
            return;
        }
        code = doc->chromSys->SetEntrySysSuit(id, shown.suitabilityMode);
        break;
    case QueueRow::kDormant:
        code = doc->chromSys->SetEntryDormant(id, shown.dormant != 0);
        // The flag decides the row's colour and whether row 0 counts as running, so the whole
        // table is repainted.
        if (code == ACQ_OK || code == ACQ_NO_ENTRY)
            Table().InvalidateAllRows();
        break;
    default:
        return;
    }
    // ACQ_NO_ENTRY is not reported: the entry has left the queue in the meantime, and the next
    // read takes its row away.
    if (code != ACQ_OK && code != ACQ_NO_ENTRY)
        doc->ReportSystemError(code);
}

bool TabSetTableView::OkToDeleteRow(int row)
{
    CDrummelinDoc* doc = GetDocument();
    if (doc == nullptr || !doc->chromSys || row < 0 || row >= static_cast<int>(m_shown.size()) ||
        isRunningRow(row) || !mayChange(row))
        return false;
    // The entry is removed at the system here, and the result tells the table whether its row may
    // go. For an entry the system no longer has, the answer is false without a message, and the
    // row stays until the next read.
    const int code = doc->chromSys->RemoveEntry(m_shown[row].entry.id);
    if (code != ACQ_OK && code != ACQ_NO_ENTRY)
        doc->ReportSystemError(code);
    // Cleared after a failure too, since the rows shown may then no longer match the system's
    // queue.
    doc->nextQueueReadTick = 0;
    return code == ACQ_OK;
}

bool TabSetTableView::OkToMoveRow(int row, int destination)
{
    CDrummelinDoc* doc = GetDocument();
    const int count = static_cast<int>(m_shown.size());
    // Permission is asked with null here, not for the entry as mayChange does.
    if (doc == nullptr || !doc->chromSys || row < 0 || row >= count || isRunningRow(row) ||
        !doc->MayChangeQueue(nullptr))
        return false;
    // The system puts the entry before its target: a row moved down goes before the one after.
    if (destination >= row)
        ++destination;
    const quint32 target = destination >= count ? kQueueEnd : m_shown[destination].entry.id;
    const int code = doc->chromSys->MoveEntry(m_shown[row].entry.id, target);
    if (code != ACQ_OK && code != ACQ_NO_ENTRY)
        doc->ReportSystemError(code);
    doc->nextQueueReadTick = 0;
    return code == ACQ_OK;
}

bool TabSetTableView::CanRemoveSelectedEntries()
{
    const auto removable = [this](int row) { return !isRunningRow(row) && mayChange(row); };
    switch (Table().GetSelState()) {
    case TableInteractor::SelRows: {
        const std::vector<int> rows = Table().GetSelectedRows();
        // All or nothing: one running entry, or one the user may not change, blocks the removal of
        // the whole selection.
        return std::all_of(rows.begin(), rows.end(), removable);
    }
    case TableInteractor::SelCell:
        return removable(Table().EditRow());
    default:
        // With nothing selected there is nothing to object to, so the answer is true; the context
        // menu tests for an empty selection itself.
        return true;
    }
}

void TabSetTableView::OnRemoveEntries()
{
    if (CanRemoveSelectedEntries())
        Table().DeleteSelRows();
}

void TabSetTableView::ExecutePopupMenu(CPoint screenPoint)
{
    const CDrummelinDoc* doc = GetDocument();
    const ProjectContext* context = ProjectContext::Current();
    const std::vector<int> selected = Table().GetSelectedRows();
    // As in the sample table's menu, the row of the current cell counts, or else the only selected
    // row; several selected rows give -1 and leave only removal available.
    int row = Table().GetSelState() == TableInteractor::SelCell ? Table().EditRow()
              : selected.size() == 1                            ? selected[0]
                                                                : -1;
    // An entry of another project cannot be opened here, so it is treated as no row, which grays
    // the edit item.
    if (row >= 0 && (context == nullptr || m_shown[row].project != context->ProjectName()))
        row = -1;
    // The first row needs the privilege for editing a running set on top of the right to change
    // the entry.
    const bool editable = row >= 0 && doc != nullptr && doc->chromSys && mayChange(row) &&
                          (row != 0 || queueUserHas(kPrivilegeEditRunning));
    const bool removable = !selected.empty() && CanRemoveSelectedEntries();
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING | (removable ? MF_ENABLED : MF_GRAYED), ID_EDIT_CLEAR,
                    Resources::string(IDS_QUEUE_REMOVE_ENTRIES));
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | (editable ? MF_ENABLED : MF_GRAYED), ID_QUEUE_EDIT_ENTRY,
                    Resources::string(IDS_QUEUE_EDIT_ENTRY));
    // The command comes back as the result and is not sent to the window, so both choices are
    // handled below; a dismissed menu gives 0 and does nothing.
    const UINT chosen = static_cast<UINT>(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                                              screenPoint.x, screenPoint.y, this));
    if (chosen == ID_QUEUE_EDIT_ENTRY)
        EditQueueEntry(row);
    else if (chosen == ID_EDIT_CLEAR)
        OnRemoveEntries();
}

void TabSetTableView::EditQueueEntry(int row)
{
    CDrummelinDoc* doc = GetDocument();
    const ProjectContext* context = ProjectContext::Current();
    // The menu grays the item; the checks hold for every way here.
    if (doc == nullptr || !doc->chromSys || context == nullptr || !mayChange(row) ||
        m_shown[row].project != context->ProjectName())
        return;
    // The current entry is not taken out of the queue: the document pauses it for editing.
    if (row == 0 && m_firstIsCurrent) {
        doc->OnPauseAndEdit();
        return;
    }
    if (AfxMessageBox(IDS_QUEUE_TAKE_BACK_ASK, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    const SampleSetQueueEntry entry = m_shown[row].entry;
    TabSampleTableView* table = doc->SampleTable();
    // The method opens first, so that an entry whose method cannot be read stays in the queue.
    if (table == nullptr || !table->OpenSampleSetMethod(entry.methodId))
        return;
    // An entry that has already left the queue is no error here, as its method is open in the
    // sample table by now. With another failure the user is told, and the method stays open while
    // the entry may remain queued.
    const int code = doc->chromSys->RemoveEntry(entry.id);
    if (code != ACQ_OK && code != ACQ_NO_ENTRY)
        doc->ReportSystemError(code);
    doc->nextQueueReadTick = 0;
    // The sample table's tab comes to the front last, once the method is open and the removal has
    // been attempted.
    CTableView::ShowTabOfView(table);
}
