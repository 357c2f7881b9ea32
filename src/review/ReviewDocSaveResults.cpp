// Storing one entry's results: made with the processing method and calibration they were produced with
// (stored first when changed), commented as the project asks, written as a new result version, fired to
// an automation client and audited; the document's own method and calibration are put back afterwards.
#include "CollectRelatedResults.h"
#include "ReviewDoc.h"

#include <base/data/ProjectContext.h>
#include <dialogs/PMModFlags.h>
#include <dialogs/RvSaveResultDlg.h>
#include <framework/ui/automation/SinkDrivers.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/ChromDB.h>
#include <model/data/ModelStatus.h>
#include <model/data/ProcMethLC.h>
#include <model/data/ResultArchive.h>
#include <resources/Resources.h>
#include <resources/resultsave_ids.h>
#include <resources/reviewsave_ids.h>

namespace {

constexpr int kStoreResultsPrivilege = 42;
constexpr int kStoreDataPrivilege = 103;
constexpr int kStoreCalibPrivilege = 34;
constexpr int kStoreMethodPrivilege = 40;
constexpr int kBatchStoreMode = 3;

// With own false only the related results get the method's id and name, and the result keeps those
// it has. Once the method has been stored anew, own must be true, or the result would go on naming
// the replaced version.
void stampResultMethod(Result& result, const ProcMeth& method, bool own)
{
    Results related(false);
    CollectRelatedResults(&result, related);
    if (own) {
        result.procMethId = method.GetId();
        result.procMethName = method.GetName();
    }
    for (Result* member : related) {
        member->procMethId = method.GetId();
        member->procMethName = method.GetName();
    }
}

} // namespace

// Holds the document's working method, flags and calibration while a result is stored with its
// own. calibTaken tells whether the calibration was exchanged too, so that restoreAfterStore()
// leaves it alone after an early stop.
struct ReviewDoc::StoreContext
{
    ProcMeth* method = nullptr;
    PMModFlags* flags = nullptr;
    Calib* calib = nullptr;
    unsigned char calibModified = 0;
    bool calibTaken = false;
};

// The first value makes a comment compulsory, the second brings up the dialog for every result.
// Mode 2 with the calibration comment on gives true and false: the user is asked only while the
// comment is empty. Mode 1 with it off gives false and true: asked each time, but the text may
// stay empty.
ReviewDoc::CommentRules ReviewDoc::resultCommentRules()
{
    const ProjectContext* context = ProjectContext::Current();
    const ProjectBase* project = context != nullptr ? context->GetProject() : nullptr;
    if (project == nullptr)
        return {};
    return {project->commentMode != 0 && project->calibrationComment, project->commentMode == 1};
}

bool ReviewDoc::mayStoreResults()
{
    return procMethPrivilege(kStoreResultsPrivilege) && procMethPrivilege(kStoreDataPrivilege);
}

// A method that was never stored needs it even if none of its parts 1 to 4 is modified. Null flags
// answer false, so callers must find the flags first.
bool ReviewDoc::MethodNeedsStore(const PMModFlags* flags)
{
    if (flags == nullptr)
        return false;
    for (int part = 1; part <= 4; ++part)
        if (flags->PartModified(part))
            return true;
    return flags->m_bStored == 0;
}

// The steps below read the document's members, so the result's method and calibration are
// exchanged for the document's own during the store. A null or locked entry ends before anything
// is exchanged; every later way out passes through restoreAfterStore(). cancelled is set only when
// the user leaves the comment dialog.
bool ReviewDoc::StoreEntryResults(RvData* entry, CString& comment, bool& cancelled, int mode)
{
    if (entry == nullptr || CheckEntryLocked(entry))
        return false;
    CWaitCursor wait;
    StoreContext context{m_pProcMeth, m_pModFlags, m_pCalib, m_bCalibModified, false};
    if (!takeResultMethod(entry, context))
        return false;
    const int outcome = storeEntryResult(entry, comment, cancelled, mode, context);
    // 0 stored, 1 stopped before anything was written, 2 stopped at or after the write.
    restoreAfterStore(context, outcome != 1);
    return outcome == 0;
}

// Looks in the cache by name and id first. It fetches by id alone only for a processed entry whose
// result names a method. If no method is found it reports this and restores the context itself, so
// the caller just returns.
bool ReviewDoc::takeResultMethod(RvData* entry, StoreContext& context)
{
    Result* result = entry->m_pResult;
    ProcMeth* method = nullptr;
    if (result != nullptr) {
        method = m_procMethCache.FindProcMethod(result->procMethName, result->procMethId, false);
        if (method == nullptr && entry->m_nProcessed != 0 && !ModelDb::IsNull(result->procMethId))
            method = m_procMethCache.GetProcMethod(result->procMethId);
    }
    PMModFlags* flags = method != nullptr ? m_modFlagsCache.GetFlags(method) : nullptr;
    if (method != nullptr && flags == nullptr) {
        method = CacheProcMethod(method);
        flags = method != nullptr ? m_modFlagsCache.GetFlags(method) : nullptr;
    }
    if (method == nullptr) {
        AfxMessageBox(IDS_SAVE_RESULT_NO_METHOD, MB_OK | MB_ICONEXCLAMATION);
        restoreAfterStore(context, false);
        return false;
    }
    m_pProcMeth = method;
    m_pModFlags = flags;
    // Set before m_pCalib is replaced, so that the restore knows it has a calibration to put back.
    context.calibTaken = true;
    // The modified flag has to follow the calibration taken, because calibrationChanged() reads
    // the members and would otherwise judge this result by the document's calibration.
    m_pCalib = result != nullptr ? m_calibCache.GetCalibById(method, result->calibId) : nullptr;
    if (CalibPlus* cached = m_pCalib != nullptr ? m_calibCache.GetEntry(m_pCalib) : nullptr)
        m_bCalibModified = cached->m_bModified ? 1 : 0;
    return true;
}

// Works in a fixed order: method, comment, calibration, result. The result records the ids of what
// it was made with, so those must be stored before it. The context is not used here; putting it
// back is left to the caller.
int ReviewDoc::storeEntryResult(RvData* entry, CString& comment, bool& cancelled, int mode, StoreContext&)
{
    constexpr int kStored = 0;
    constexpr int kStopped = 1;
    constexpr int kFailed = 2;
    Result* result = entry->m_pResult;
    const bool mayEditMethods = procMethPrivilege(kStoreMethodPrivilege) || PMModFlags::LockedAndHasPriv();
    if (!MethodNeedsStore(m_pModFlags)) {
        if (entry->m_nProcessed != 0) {
            if (result != nullptr)
                stampResultMethod(*result, *m_pProcMeth, entry == m_pCurrentEntry);
        } else if (result == nullptr || result->kind != Result::kStandard) {
            AfxMessageBox(IDS_SAVE_RESULT_NO_METHOD, MB_OK | MB_ICONEXCLAMATION);
            return kStopped;
        }
    } else if (mayEditMethods) {
        // An untitled method is passed on as needing a name. The store can change id and name, so
        // the result and its related results are stamped again afterwards.
        if (SaveProcMethod(IsUntitledMethodName(m_pProcMeth->GetName()), false) == 0)
            return kStopped;
        if (result != nullptr)
            stampResultMethod(*result, *m_pProcMeth, true);
    } else {
        AfxMessageBox(IDS_SAVE_RESULT_METHOD_RIGHT, MB_OK | MB_ICONEXCLAMATION);
        return kStopped;
    }
    // Tested a second time because a save that reported success may still leave the method marked
    // as changed, and a result must not refer to an unstored method.
    if (MethodNeedsStore(m_pModFlags)) {
        AfxMessageBox(IDS_SAVE_RESULT_NO_METHOD, MB_OK | MB_ICONEXCLAMATION);
        return kStopped;
    }
    if (result == nullptr)
        return kFailed;

    const CommentRules rules = resultCommentRules();
    // The comment is both input and output. In a batch the text given for one result meets the
    // compulsory rule for the next, so only the always rule asks again.
    if ((rules.required && comment.IsEmpty()) || rules.always) {
        RvSaveResultDlg dialog;
        const CString title =
            mode == kBatchStoreMode ? Resources::string(IDS_SAVE_ALL_RESULTS_TITLE) : CString();
        const bool ok = dialog.DoModal(comment, 250, rules.required ? 1 : 0, title, CString()) == IDOK;
        CWinApp::DoWaitCursorStatic(0);
        if (!ok) {
            cancelled = true;
            return kStopped;
        }
    }

    // Kept because the id is cleared below for a new version, while the loaded list and the
    // undoing of a failed store still need the old one.
    const quint32 previous = result->id;
    if (result->kind == Result::kStandard) {
        // A standard is written only if its id is not in the database yet, and it keeps that id
        // instead of getting a new version as other results do.
        if (!Result::FoundInDatabase(result->id)) {
            result->comments = comment;
            result->previousId = GetNULL_IDENT();
            if (result->Store() != 0) {
                AfxMessageBox(IDS_SAVE_RESULT_FAILED, MB_OK | MB_ICONEXCLAMATION);
                return kFailed;
            }
            afterEntryStored(entry, previous);
        }
    } else {
        const bool exempt = hasLcExemption(entry);
        if (result->kind != 1 && !exempt && calibrationChanged()) {
            if (procMethPrivilege(kStoreCalibPrivilege) && procMethPrivilege(kStoreDataPrivilege))
                SaveCalibration();
            else
                AfxMessageBox(IDS_SAVE_RESULT_CALIBRATION_RIGHT, MB_OK | MB_ICONEXCLAMATION);
            // Checked again after the save attempt: an unknown is refused while the calibration is
            // still changed, whereas other kinds go on to be stored.
            if (calibrationChanged() && result->kind == Result::kUnknown) {
                AfxMessageBox(IDS_SAVE_RESULT_FAILED, MB_OK | MB_ICONEXCLAMATION);
                return kFailed;
            }
        }
        if (entry->HasChanges()) {
            // Every store of a changed result is a new version: the one it replaces is superseded.
            result->previousId = previous;
            result->id = GetNULL_IDENT();
            result->comments = comment;
            const int rc = result->Store();
            if (rc != 0) {
                // Puts the old id back after a failure, but only if Store() left none of its own.
                // The link to the previous version is removed, so a later attempt starts from the
                // same state.
                if (ModelDb::IsNull(result->id))
                    result->id = previous;
                result->previousId = GetNULL_IDENT();
                AfxMessageBox(rc == CHROM_LOCKED ? IDS_SAVE_ENTRY_LOCKED : IDS_SAVE_RESULT_FAILED,
                              MB_OK | MB_ICONEXCLAMATION);
                return kFailed;
            }
            afterEntryStored(entry, previous);
        }
    }
    // Also reached when nothing had to be written, as for a standard already in the database; the
    // entry's processing marks are cleared in that case too.
    entry->m_nIntegrated = entry->m_nManualInt = entry->m_nQuantitated = 0;
    StampEntryResults(entry, false, false, false, false);
    return kStored;
}

// Runs only after a successful store, when the result already has its new id, which is why the old
// one is passed in. If the loaded list holds 50 and the result is now 51, that place is
// overwritten with 51. Undo steps are dropped only for the current entry.
void ReviewDoc::afterEntryStored(RvData* entry, quint32 previousId)
{
    const Result& result = *entry->m_pResult;
    if (entry == m_pCurrentEntry)
        EmptyUndoRedo();
    fireResultStored(result);
    AuditStoredResult(entry);
    const int loaded = ModelDb::IsNull(previousId) ? -1 : m_loadedIds.Find(previousId);
    if (loaded >= 0)
        m_loadedIds[loaded] = result.id;
}

void ReviewDoc::fireResultStored(const Result& result)
{
    if (m_notifySink.IsNull())
        return;
    automation::ITkCtrl sink;
    sink.AttachDispatch(m_notifySink);
    const QByteArray archived = ResultArchive::ObjToVar(result, ResultArchive::kWholeFamily);
    sink.FireReviewResultStoredEvent(archived.toStdString());
}

// After a stop before the write the old method comes back in any case. Otherwise it comes back
// only if it is still cached; if the store replaced it there, the document goes on with the method
// just stored.
void ReviewDoc::restoreAfterStore(const StoreContext& context, bool keepStoredMethod)
{
    if (!keepStoredMethod || m_procMethCache.FindElement(context.method))
        m_pProcMeth = context.method;
    m_pModFlags = m_pProcMeth != nullptr ? m_modFlagsCache.GetFlags(m_pProcMeth) : context.flags;
    if (!context.calibTaken)
        return;
    // A calibration saved on the way keeps its cleared flag; any other comes back as it was.
    if (m_pCalib != context.calib)
        m_bCalibModified = context.calibModified;
    // Must come after the comparison above, which tells a borrowed calibration from the document's
    // own and would always find them equal once this is set.
    m_pCalib = context.calib;
}

// A stale curve counts as a change even if the calibration itself is unmodified.
bool ReviewDoc::calibrationChanged() const
{
    return m_bCalibModified != 0 || m_bCurveStale != 0;
}

// The answer depends on the method in m_pProcMeth at the time of the call. During
// StoreEntryResults() that is the result's own method, elsewhere the document's, so the same entry
// can get different answers.
bool ReviewDoc::hasLcExemption(const RvData* entry) const
{
    return entry != nullptr && entry->m_pVial != nullptr && entry->m_bSampleType30 != 0 &&
           m_pProcMeth != nullptr && m_pProcMeth->IsKindOf(RUNTIME_CLASS(ProcMethLC));
}
