// What every result store of the review uses: the lock test of an entry, the audit record of a stored
// result, and the store of a calibration standard's result under the id its calibration points name.
#include "CollectRelatedResults.h"
#include "ReviewDoc.h"

#include <base/data/AuditorBase.h>
#include <dialogs/RvSaveResultDlg.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/ChromDB.h>
#include <model/data/InjectionDB.h>
#include <model/data/VialDB.h>
#include <resources/Resources.h>
#include <resources/procmeth_ids.h>
#include <resources/reviewsave_ids.h>

// Shows the message itself, so a caller need only stop on true. An entry found in neither list
// counts as not locked. related only selects the wording for a lock that comes from a related
// result.
bool ReviewDoc::CheckEntryLocked(RvData* entry)
{
    CWaitCursor wait;
    bool related = false;
    bool locked = false;
    if (GetMainEntry(entry, m_entries) != nullptr)
        locked = IsEntryLocked(entry, m_entries, &related);
    else if (GetMainEntry(entry, m_entriesAside) != nullptr)
        locked = IsEntryLocked(entry, m_entriesAside, &related);
    else
        return false;
    if (locked) {
        wait.Restore();
        AfxMessageBox(related ? IDS_SAVE_ENTRY_RELATED_LOCKED : IDS_SAVE_ENTRY_LOCKED,
                      MB_OK | MB_ICONEXCLAMATION);
    }
    return locked;
}

// Returns 0 when the result is stored or already was, 1 when a test or the user stopped it, and
// otherwise the code from Store(). allStored is cleared only for an unprocessed, locked or
// incomplete entry, so the caller must look at the return value as well. askComment and comment
// carry over from one standard to the next.
int ReviewDoc::StoreStandardResult(RvData* entry, bool& askComment, CString& comment, bool& allStored)
{
    if (m_pCalib == nullptr || m_pProcMeth == nullptr || entry == nullptr || entry->m_pResult == nullptr)
        return 1;
    RvData* main = GetMainEntry(entry, m_entries);
    if (main == nullptr)
        main = GetMainEntry(entry, m_entriesAside);
    if (main == nullptr || main->m_pResult == nullptr)
        return 1;
    if (main->m_nProcessed == 0) {
        AfxMessageBox(IDS_SAVE_STANDARDS_NOT_STORED, MB_OK | MB_ICONEXCLAMATION);
        allStored = false;
        return 1;
    }
    Result& result = *main->m_pResult;
    Results related(false);
    CollectRelatedResults(&result, related);
    result.procMethId = m_pProcMeth->GetId();
    result.procMethName = m_pProcMeth->GetName();
    for (Result* member : related) {
        member->procMethId = m_pProcMeth->GetId();
        member->procMethName = m_pProcMeth->GetName();
    }

    const CommentRules rules = resultCommentRules();
    const bool required = rules.required;
    const bool always = rules.always;
    // Asking clears askComment, so the always rule brings up the dialog once for a run of
    // standards. With two standards and a compulsory comment, the first asks; the second asks
    // again only if the comment is still empty.
    if ((required && (askComment || comment.IsEmpty())) || (always && askComment)) {
        askComment = false;
        RvSaveResultDlg dialog;
        const CString title = Resources::format(IDS_SAVE_STANDARD_TITLE, m_pCalib->channel);
        const CString subtitle =
            Resources::string(IDS_PROC_METHOD_DIALOG_TITLE) + ": " + m_pCalib->procMethName;
        const bool ok = dialog.DoModal(comment, 250, required ? 1 : 0, title, subtitle) == IDOK;
        CWinApp::DoWaitCursorStatic(0);
        if (!ok)
            return 1;
    }

    bool complete = true;
    // The comma expression discards what IsEntryComplete() returns and goes by its output value.
    // For a locked entry it is not called, complete stays true, and the message about a running
    // acquisition is left out.
    if (CheckEntryLocked(main) || (IsEntryComplete(main, &complete), !complete)) {
        if (!complete)
            AfxMessageBox(IDS_SAVE_ACQUISITION_RUNNING, MB_OK | MB_ICONEXCLAMATION);
        AfxMessageBox(IDS_SAVE_STANDARDS_NOT_STORED, MB_OK | MB_ICONEXCLAMATION);
        allStored = false;
        return 1;
    }
    // A standard already in the database is not written again, and the caller is told 0 as for a
    // fresh store.
    if (Result::FoundInDatabase(result.id))
        return 0;

    // The id is not cleared before Store(), unlike for other results, because the calibration
    // points refer to the standard by it. The replaced version is therefore found in previousId.
    const quint32 previous = result.previousId;
    result.comments = comment;
    const int rc = result.Store();
    if (rc != 0)
        return rc;
    if (entry == m_pCurrentEntry)
        EmptyUndoRedo();
    AuditStoredResult(entry);
    // The loaded list follows the new version: where it held the previous id, it now holds this
    // result's.
    const int loaded = m_loadedIds.Find(previous);
    if (!ModelDb::IsNull(previous) && loaded >= 0)
        m_loadedIds[loaded] = result.id;
    return 0;
}

// Ids come from the objects attached to the entry where there are any, and otherwise from the
// result itself.
void ReviewDoc::AuditStoredResult(RvData* entry)
{
    if (entry == nullptr || entry->m_pResult == nullptr)
        return;
    CWaitCursor wait;
    const Result& result = *entry->m_pResult;
    quint32 injectionId = entry->m_pInjection != nullptr ? entry->m_pInjection->id : result.injId;
    quint32 chromId = entry->m_pChromDB != nullptr ? entry->m_pChromDB->id : result.chromId;
    quint32 vialId = entry->m_pVial != nullptr ? entry->m_pVial->id : result.vialId;
    // A vial still unknown is looked up through the injection. If that fetch fails, the id stays
    // null and the audit record is written all the same.
    if (ModelDb::IsNull(vialId) && !ModelDb::IsNull(injectionId)) {
        InjectionDB injection;
        if (injection.Fetch(injectionId) == 0)
            vialId = injection.vialId;
    }
    // A stored result is never left without its record.
    const AuditRecord record = result.StoredAuditRecord(injectionId, chromId, vialId);
    AuditorBase::CreateKeyed(record.action, record.key, record.text1, record.comment);
}
