// The project table deletes its selected rows: each row is confirmed with the person, checked against the
// right to remove it and handed to the concrete table, which removes the object; the pages move back
// and the table is queried again. The keys of the table (Delete, and the copy and paste keys) start here.
#include "ProjectBaseTableView.h"
#include "RowArray.h"

#include <algorithm>
#include <base/data/AuditorBase.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/Input.h>
#include <project/DeleteItemMessageBox.h>
#include <project/ProjectDoc.h>
#include <resources/Resources.h>
#include <resources/objtables_ids.h>
#include <resources/viewas_ids.h>
#include <views/ColDef.h>

namespace {

// How many leading columns the confirmation names.
constexpr int kDeleteQuestionColumns = 3;
// This 3 is compared with the document's current view type, while the equal constant below is
// compared with a value read from the record, so the two can change independently.
constexpr int kMethodTable = 3;
constexpr int kReportMethodType = 3;
// Tables whose rows are never deleted from the project window, with what the Delete key tells instead.
struct UndeletableTable
{
    // Compared with m_viewType in OnKeyDown; a match shows the message and ends the key press
    // there.
    int viewType;
    kw::res::StringId message;
};
constexpr UndeletableTable kUndeletableTables[] = {{20, IDS_DELETE_PEAKS},
                                                   {9, IDS_DELETE_MWD_CURVES},
                                                   {34, IDS_DELETE_SIGN_OFFS},
                                                   {75, IDS_DELETE_FRACTIONS}};

} // namespace

int ProjectBaseTableView::DeleteSelectedObjects(const void*, int)
{
    // The base answer removes nothing, and OkToDeleteRow then sets m_notDeleted for the row.
    return kNotDeleted;
}

int ProjectBaseTableView::HasRemovePrivilege(const void*)
{
    // Zero means no right: unless a concrete table answers otherwise, OkToDeleteRow turns the row
    // away before any question is put.
    return 0;
}

CString ProjectBaseTableView::DeleteQuestion(int row) const
{
    auto& table = const_cast<ProjectBaseTableView*>(this)->Table();
    CString question;
    int named = 0;
    for (const ColDef& column : table.GetDefTable().cols) {
        if (named == kDeleteQuestionColumns)
            break;
        // Hidden columns and those without a field definition are skipped without being counted,
        // so later columns can take their place. With no row array loaded, each column is skipped
        // and the question stays empty.
        const FieldDef* field = column.visible && m_rows ? m_rows->Fields().GetDef(column.fieldId) : nullptr;
        if (field == nullptr)
            continue;
        question += column.Heading(*field) + Resources::string(IDS_DELETE_COLUMN_SEPARATOR) +
                    table.GetCellText(row, column.fieldId) + "  ";
        ++named;
    }
    return question;
}

bool ProjectBaseTableView::OkToDeleteRow(int row)
{
    ProjectDoc* document = projectDocument();
    const void* record = Table().GetRow(row);
    // Once the person has chosen to stop, the loop in deleteSelectedRows still visits the
    // remaining rows, but each one ends here without a question.
    if (m_stopDelete || document == nullptr || record == nullptr)
        return false;
    if (document->currentViewType == kMethodTable) {
        CString type;
        // Text that is not a number converts to 0, so it does not match and the row goes on to the
        // other checks.
        if (readField(record, m_identity.integer, type) && type.toQString().toInt() == kReportMethodType) {
            AfxMessageBox(IDS_DELETE_REPORT_METHOD, MB_OK);
            return false;
        }
    }
    // Repaints what earlier rows changed before the next question covers the window. After "delete
    // all" no question follows, so the repaint is skipped.
    if (!m_confirmAll) {
        if (CWnd* frame = GetParentFrame())
            frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        RedrawWindow();
    }
    // At the family level the user's right was asked for the target project when the command began
    // (SwitchToProject); the concrete table asks it again in that project.
    const bool mayRemove = HasRemovePrivilege(record) != 0;
    if (m_viewType == 9 || m_viewType == 20)
        return false;
    if (!mayRemove) {
        AfxMessageBox(IDS_DELETE_NO_RIGHT, MB_OK);
        return false;
    }
    CString question = DeleteQuestion(row);
    const std::vector<int> selected = Table().GetSelectedRows();
    const auto at = std::find(selected.begin(), selected.end(), row);
    // The hint is added when another selected row is listed after this one: with 2, 5 and 7
    // selected, rows 2 and 5 get it and row 7 does not.
    if (at != selected.end() && at + 1 != selected.end())
        question += Resources::string(IDS_DELETE_MORE_FOLLOW);
    Table().InvalidateRow(row);
    if (!m_confirmAll) {
        DeleteItemMessageBox confirm(this, question);
        switch (confirm.DoModal()) {
        // Covers this row and those after it in the same run, because m_confirmAll stays set until
        // the calling command clears it. The default branch deletes this row alone.
        case DeleteItemMessageBox::kDeleteAll:
            m_confirmAll = true;
            break;
        case DeleteItemMessageBox::kKeep:
            return false;
        case DeleteItemMessageBox::kStop:
            m_stopDelete = true;
            return false;
        default:
            break;
        }
    }
    int result = kNotDeleted;
    {
        // The inner block ends the wait cursor before a refusal message can appear below.
        CWaitCursor wait;
        result = DeleteSelectedObjects(record, m_ask);
    }
    if (result == kDeleted) {
        document->objectsDeleted = 1;
        // Later rows of this run pass 0 to DeleteSelectedObjects; the commands set m_ask back to
        // 1.
        if (m_confirmAll)
            m_ask = 0;
        // The next query starts a page earlier, so the rows after the deleted ones are not skipped.
        for (const Target& target : targets())
            if (PageInfo* page = const_cast<PageInfo*>(FindPageInfo(target.project));
                page && page->rowsShown > 0) {
                // With 20 rows shown, a first row of 41 becomes 21, and a first row of 11 would
                // become -9 and is held at 1.
                page->firstRow = std::max(1, page->firstRow - page->rowsShown);
                // Keeps the start within the rows that remain: a first row of 21 with a running
                // count of 15 gives 15.
                page->clampedFirst = std::min(page->runningCount, page->firstRow);
            }
    } else if (result == kDeleteRefused) {
        AfxMessageBox(IDS_DELETE_REFUSED, MB_OK);
        m_notDeleted = false;
    } else {
        // Remembered rather than told here, so that deleteAfterWarning and deleteKeyAfterWarning
        // can show one message after the whole run. A row the person chose to keep returned
        // earlier and does not set it.
        m_notDeleted = true;
    }
    return result == kDeleted;
}

void ProjectBaseTableView::OnDeleteRows()
{
    m_confirmAll = false;
    m_stopDelete = false;
    AuditorBase::Create(0);
    if (Table().GetSelectedRows().empty())
        return;
    deleteSelectedRows();
    m_confirmAll = false;
    m_stopDelete = false;
    m_ask = 1;
    m_lastMoveBack = false;
    LoadViewFilter();
}

void ProjectBaseTableView::deleteSelectedRows()
{
    // The records are noted before anything is deleted, since row numbers shift: with rows 1 and 2
    // selected, deleting 1 turns the old row 2 into row 1, yet its pointer still finds it. The
    // noted pointers are only compared until a match is found in the table, so a record that has
    // already left is passed over.
    std::vector<const void*> records;
    for (int row : Table().GetSelectedRows())
        records.push_back(Table().GetRow(row));
    // A deleted row leaves the table at once, and the rows after it move up.
    for (const void* record : records)
        for (int row = 0; row < Table().NumRows(); ++row)
            if (Table().GetRow(row) == record) {
                // Asked again because the selection may have changed since the records were noted.
                if (Table().IsRowSelected(row))
                    OkToDeleteRow(row);
                break;
            }
}

void ProjectBaseTableView::deleteSelectionConfirmed(const std::function<bool()>& confirm)
{
    m_confirmAll = false;
    m_stopDelete = false;
    m_ask = 1;
    // The caller's question is put once for the whole selection, and not at all when nothing is
    // selected. OkToDeleteRow still runs its own checks for each row.
    if (Table().GetSelectedRows().empty() || !confirm())
        return;
    deleteSelectedRows();
    m_confirmAll = false;
    m_stopDelete = false;
    LoadViewFilter();
}

bool ProjectBaseTableView::warnBeforeDeleting(const CString& question, const CString& caption)
{
    for (int beep = 0; beep < 3; ++beep)
        MessageBeep(MB_ICONEXCLAMATION);
    return MessageBox(question, caption, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

void ProjectBaseTableView::deleteAfterWarning(const std::function<bool()>& confirm)
{
    if (Table().GetSelectedRows().empty())
        return;
    // Cleared first so that a row left over from an earlier run does not bring up the closing
    // message.
    m_notDeleted = false;
    if (!confirm())
        return;
    OnDeleteRows();
    if (m_notDeleted)
        AfxMessageBox(IDS_DELETE_SOME_KEPT, MB_OK);
    m_notDeleted = false;
}

int ProjectBaseTableView::deleteKeyConfirmed(UINT key, int deleteState, const std::function<bool()>& confirm)
{
    // Returning 1 means the key was not dealt with here and 0 means it was, the same meaning
    // OnKeyDown gives to the answer of HandleKeyDown.
    if (!deleteAllowed || key != VK_DELETE || Table().GetSelectedRows().empty())
        return 1;
    if (deleteState != CommandStates::Enabled) {
        AfxMessageBox(IDS_DELETE_NO_RIGHT, MB_OK);
        return 0;
    }
    m_confirmAll = false;
    m_stopDelete = false;
    // If the person declines, nothing is queried again, but the key still counts as handled.
    if (confirm()) {
        deleteSelectedRows();
        LoadViewFilter();
    }
    m_confirmAll = false;
    m_stopDelete = false;
    return 0;
}

int ProjectBaseTableView::deleteKeyAfterWarning(UINT key, int deleteState,
                                                const std::function<bool()>& confirm)
{
    m_notDeleted = false;
    const int answer = deleteKeyConfirmed(key, deleteState, confirm);
    if (m_notDeleted)
        AfxMessageBox(IDS_DELETE_SOME_KEPT, MB_OK);
    m_notDeleted = false;
    return answer;
}

void ProjectBaseTableView::reportRowRefused(const CString& caption, const CString& text)
{
    // The reverse of the test in OkToDeleteRow: under "delete all" that repaint was skipped, so it
    // is done here before the message box opens.
    if (m_confirmAll) {
        if (CWnd* frame = GetParentFrame())
            frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        RedrawWindow();
    }
    // Cancel ends the run, as OkToDeleteRow turns away the rows that follow; OK goes on to the
    // next one.
    if (MessageBox(text, caption, MB_OKCANCEL | MB_ICONWARNING) == IDCANCEL)
        m_stopDelete = true;
}

int ProjectBaseTableView::RemoveDeletedRow(const void* row)
{
    ProjectDoc* document = projectDocument();
    int index = -1;
    for (int i = 0; i < Table().NumRows(); ++i)
        if (Table().GetRow(i) == row)
            index = i;
    // Nothing has been changed yet at this point, so a row that is not in the table leaves the
    // counts as they were.
    if (!deleteAllowed || index < 0 || document == nullptr)
        return 0;
    CString project;
    GetRowProjectName(row, project);
    for (size_t i = 0; i < m_pages.size(); ++i) {
        PageInfo& page = m_pages[i];
        // Without a project name only the first page is counted down; otherwise each page bearing
        // that name is.
        if (project.IsEmpty() ? i != 0 : page.name != project)
            continue;
        // The last row of a page counts down to none.
        page.runningCount = std::max(0, page.runningCount - 1);
        // The totals share their index with m_pages but may be fewer. The count was held at zero
        // above, so the unsigned conversion cannot wrap.
        if (i < document->rowTotals.size())
            document->rowTotals[i] = quint32(page.runningCount);
    }
    // Removed last, because the project name is read from the row above.
    Table().RemoveRow(index);
    return 1;
}

int ProjectBaseTableView::HandleKeyDown(UINT key, UINT repeat, UINT flags)
{
    ProjectDoc* document = projectDocument();
    if (!deleteAllowed || key != VK_DELETE || Table().GetSelectedRows().empty() || document == nullptr)
        return 1;
    m_confirmAll = false;
    m_stopDelete = false;
    (void)repeat;
    (void)flags;
    // No question is asked for the selection as a whole here; OkToDeleteRow confirms row by row.
    deleteSelectedRows();
    m_lastMoveBack = false;
    LoadViewFilter();
    m_confirmAll = false;
    m_stopDelete = false;
    m_ask = 1;
    return 0;
}

void ProjectBaseTableView::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (key == VK_DELETE) {
        m_ask = 1;
        AuditorBase::Create(0);
        for (const UndeletableTable& table : kUndeletableTables)
            if (table.viewType == m_viewType) {
                AfxMessageBox(table.message, MB_OK);
                return;
            }
    }
    // A non-zero answer passes the key on to the general table handling, which covers keys other
    // than Delete and a Delete press with nothing selected.
    if (HandleKeyDown(key, repeat, flags) != 0)
        TableView::OnKeyDown(key, repeat, flags);
}
