// The question before the review's work is given up (exit, project or mode switch, clearing, a load of
// another kind): the changed processing methods, the method set, the calibration, the current results and
// the other results are offered for saving in that order. A save the user asked for that failed or was
// cancelled stops the caller, so nothing changed is dropped unasked.
#include "NotSaveUntitledMS.h"
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <base/data/ProjectContext.h>
#include <base/data/SysPolicyBase.h>
#include <dialogs/PMModFlags.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3D.h>
#include <model/data/ChromDB.h>
#include <model/ui/ShellFrame.h>
#include <resources/common_ids.h>
#include <resources/resultsave_ids.h>

namespace {

// Without the first privilege promptMethodSet saves nothing and lets the caller go on. Without the
// second promptProcMethods does the same, unless PMModFlags::LockedAndHasPriv grants the right.
constexpr int kPromptMethodSetPrivilege = 39;
constexpr int kPromptProcMethodPrivilege = 40;
// Yes is the default: Return keeps the work, it never discards it.
constexpr UINT kPromptQuestion = MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON1;

// A mark in any state other than kMarkedByMe is left as it is. Null is accepted, so callers pass
// the current method or method set unchecked.
void releaseMark(Method* method)
{
    if (method != nullptr && method->GetEditState() == Method::kMarkedByMe)
        method->UnMarkForEdit(1);
}

// An id enters the list once, however many entries show the same chromatogram.
void noteTempChrom(Ids& ids, const ChromDB* chrom)
{
    if (chrom != nullptr && chrom->temporary && ids.Find(chrom->id) < 0)
        ids.push_back(chrom->id);
}

} // namespace

// Returns 0 when the caller must stop. A stop at the processing methods ends the questions at
// once. A stop at the method set skips the calibration and current results, but the other results
// are still offered and the answer stays 0. The cleanup at the end runs only when closing and when
// no question stopped it.
int ReviewDoc::PromptSaveChanges(bool closing)
{
    CWaitCursor wait;
    if (!promptProcMethods(closing))
        return 0;
    int answer = promptMethodSet(closing);
    bool declinedCurrent = false;
    // The policy governs only the questions about calibration and results; changed methods and the
    // method set are asked about whatever it says.
    if (answer != 0 && SysPolicyBase::PromptForSaveOnChanged() &&
        !promptCalibrationAndResults(declinedCurrent))
        answer = 0;
    if (!promptOtherResults(declinedCurrent))
        answer = 0;
    // When the user goes on working, the edit marks, the preview and the window state stay
    // untouched.
    if (answer == 0 || !closing)
        return answer;
    releaseEditMarks();
    CWnd* main = AfxGetMainWnd();
    if (main != nullptr)
        main->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    ShellFrame* frame = ShellFrame::Get();
    if (frame != nullptr && ProjectContext::Current() != nullptr)
        frame->SaveWindowState();
    noteTemporaryChroms();
    if (CFrameWnd* review = frame != nullptr ? frame->ReviewFrame() : nullptr)
        review->ActivateFrame(SW_SHOWMAXIMIZED);
    return answer;
}

// Walks the whole method cache, making each method current for the time of its question. False
// means that a view refused the fields or that the question was not answered, and the caller
// stops.
bool ReviewDoc::promptProcMethods(bool closing)
{
    const CString user = procMethUser();
    const bool mayStore = procMethPrivilege(kPromptProcMethodPrivilege) || PMModFlags::LockedAndHasPriv();
    for (int i = 0; i < m_procMethCache.GetSize(); ++i) {
        ProcMeth* method = m_procMethCache[i];
        PMModFlags* flags = m_modFlagsCache.GetFlags(method);
        // A method without flags is cached again, and the method that call returns is used from
        // here on. If there are still no flags, the method is skipped.
        if (flags == nullptr) {
            method = CacheProcMethod(method);
            flags = method != nullptr ? m_modFlagsCache.GetFlags(method) : nullptr;
        }
        if (flags == nullptr)
            continue;
        const bool modified = anyPartModified(flags);
        // Without the right to store, nothing is asked. The first modified method brings the
        // message and ends the walk with true, so the user is told once and the caller goes on.
        if (!mayStore) {
            releaseMark(method);
            if (modified) {
                AfxMessageBox(IDS_PROMPT_PROC_METHOD_NO_RIGHT, MB_OK | MB_ICONEXCLAMATION);
                return true;
            }
            continue;
        }
        // Only the current method is validated through the views, and this happens before its
        // question, so a refused field stops the save.
        if (method == m_pProcMeth && !ViewsAgree(reviewhint::kValidateMethodFields))
            return false;
        // The library's store routine stores the current method: the method asked about is current, with
        // its flags, while it is asked about.
        ProcMeth* const current = m_pProcMeth;
        m_pProcMeth = method;
        m_pModFlags = flags;
        const bool answered = promptSaveProcMeth(method, modified);
        // The earlier current method comes back only if the cache still holds it, since the save
        // may have changed the cache. The flags are then looked up for whichever method is
        // current. This precedes the test of the answer, so a cancel restores them too.
        if (m_procMethCache.FindElement(current))
            m_pProcMeth = current;
        m_pModFlags = m_pProcMeth != nullptr ? m_modFlagsCache.GetFlags(m_pProcMeth) : nullptr;
        if (!answered)
            return false;
        // A method the question took out of the cache is not touched again.
        if (!m_procMethCache.FindElement(method))
            continue;
        // The modified state was read before the question, so a method just saved is marked for
        // edit as well as a declined one.
        if (!closing && modified)
            method->MarkForEdit(user);
        // A declined method keeps its marks while the user goes on with it: its edits are offered again.
        if (closing)
            if (PMModFlags* after = m_modFlagsCache.GetFlags(method))
                after->SetModified(0);
    }
    return true;
}

// Returns 1 to go on and 0 to stop. A modified set that names untitled methods is not offered for
// saving: the dialog tells the user, cancelling it stops the caller and shows the method set
// window, and any other answer goes on without a save.
int ReviewDoc::promptMethodSet(bool closing)
{
    if (!procMethPrivilege(kPromptMethodSetPrivilege)) {
        if (m_pMethSet) {
            releaseMark(m_pMethSet.get());
            if (m_bMethSetModified != 0)
                AfxMessageBox(IDS_PROMPT_METHOD_SET_NO_RIGHT, MB_OK | MB_ICONEXCLAMATION);
        }
        return 1;
    }
    int answer = 1;
    bool expectedMass = false;
    const bool untitled = FindUntitledMethodNames(&expectedMass);
    const bool refused = m_bMethSetModified != 0 && untitled;
    if (refused) {
        NotSaveUntitledMS dialog(nullptr, expectedMass);
        const bool cancelled = dialog.DoModal() == IDCANCEL;
        // The dialog replaced the wait cursor that PromptSaveChanges holds; 0 puts it back without
        // changing its count.
        CWinApp::DoWaitCursorStatic(0);
        if (cancelled) {
            answer = 0;
            showMethodSetWindow();
        }
    }
    if (answer != 0 && m_pMethSet && !refused) {
        // Read before the save, which may clear the flag. The set is tested again afterwards
        // because the pointer may have changed during the question.
        const bool wasModified = m_bMethSetModified != 0;
        answer = promptSaveMethodSet(nullptr) ? 1 : 0;
        if (answer != 0 && !closing && wasModified && m_pMethSet)
            m_pMethSet->MarkForEdit(procMethUser());
    }
    return answer;
}

// Each save is judged by its effect: if the calibration or the results can still be saved after a
// Yes, the save failed or was cancelled, and false stops the caller.
bool ReviewDoc::promptCalibrationAndResults(bool& declinedCurrent)
{
    if (CanSaveCalibration()) {
        const int reply = AfxMessageBox(IDS_PROMPT_SAVE_CALIBRATION, kPromptQuestion);
        CWinApp::DoWaitCursorStatic(0);
        if (reply == IDCANCEL)
            return false;
        if (reply == IDYES) {
            SaveCalibrationOnPrompt();
            if (CanSaveCalibration())
                return false;
        }
    }
    if (!CanSaveCurrentResults())
        return true;
    const int reply = AfxMessageBox(IDS_PROMPT_SAVE_CURRENT_RESULTS, kPromptQuestion);
    CWinApp::DoWaitCursorStatic(0);
    // Passed on to promptOtherResults, so that results just declined are not offered a second
    // time.
    if (reply == IDNO)
        declinedCurrent = true;
    if (reply == IDCANCEL)
        return false;
    if (reply == IDYES) {
        SaveCurrentResults();
        return !CanSaveCurrentResults();
    }
    return true;
}

bool ReviewDoc::promptOtherResults(bool declinedCurrent)
{
    // With the current result and one other entry unsaved the count is 2; declining the current
    // one leaves 1 and the question is asked. With only the current one unsaved, 1 becomes 0 and
    // no question follows.
    int groups = CountUnsavedResultGroups();
    if (groups != 0 && declinedCurrent)
        --groups;
    if (!SysPolicyBase::PromptForSaveOnChanged() || groups == 0)
        return true;
    const int reply = AfxMessageBox(IDS_PROMPT_SAVE_OTHER_RESULTS, kPromptQuestion);
    CWinApp::DoWaitCursorStatic(0);
    if (reply == IDCANCEL)
        return false;
    // No goes on without saving; Yes goes on only if SaveAllResults succeeds.
    return reply != IDYES || SaveAllResults();
}

// Counts groups, not results, so the value lies between 0 and 3: the current entry, the other
// entries, and the entries kept aside. Ten unsaved entries beside the current one still add only
// 1.
int ReviewDoc::CountUnsavedResultGroups()
{
    // Sub-results are not counted themselves, nor are entries without a processed result or
    // without changes.
    auto unsaved = [](const RvData* entry) {
        return entry != nullptr && entry->m_bSubResult == 0 && entry->m_pResult != nullptr &&
               entry->m_nProcessed != 0 && entry->HasChanges();
    };
    auto anyOther = [&](RvDatas& list) {
        for (int i = 0; i < list.GetSize(); ++i)
            if (list[i] != m_pCurrentEntry && unsaved(list[i]))
                return true;
        return false;
    };
    return (unsaved(m_pCurrentEntry) ? 1 : 0) + (anyOther(m_entries) ? 1 : 0) +
           (anyOther(m_entriesAside) ? 1 : 0);
}

void ReviewDoc::releaseEditMarks()
{
    // The current method is released separately in case the cache does not hold it. If it does,
    // the second call tests its state again.
    releaseMark(m_pProcMeth);
    for (int i = 0; i < m_procMethCache.GetSize(); ++i)
        releaseMark(m_procMethCache[i]);
    releaseMark(m_pMethSet.get());
}

void ReviewDoc::noteTemporaryChroms()
{
    for (int i = 0; i < m_entries.GetSize(); ++i) {
        const RvData* entry = m_entries[i];
        const ChromDB* chrom = entry->m_pChrom;
        // An entry without a chromatogram object may still stand for a channel computed from 3D
        // data; the 3D data is then what gets noted.
        if (chrom == nullptr)
            if (auto* derived = dynamic_cast<const Chrom2DDerived*>(entry->m_pChromDB))
                chrom = derived->GetChromL3D();
        noteTempChrom(m_tempChromIds, chrom);
    }
    for (int i = 0; i < m_entriesAside.GetSize(); ++i) {
        const RvData* entry = m_entriesAside[i];
        if (entry->m_pChrom != nullptr && entry->m_pChrom->temporary)
            noteTempChrom(m_tempChromIds, entry->m_pChrom);
        else if (entry->m_pResult != nullptr && !ModelDb::IsNull(entry->m_pResult->chromId) &&
                 m_tempChromIds.Find(entry->m_pResult->chromId) < 0)
            m_tempChromIds.push_back(entry->m_pResult->chromId);
    }
}
