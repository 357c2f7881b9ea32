/*
 * Picks the run dialog, or the message box before it, for a prepared queue entry from the table's
 * resume information and its selection. Run separates a new method from a stored set. runStored
 * then tests the paused state before the resumable flag, and the offered state after both, so
 * their order decides the outcome. The two-choice dialogs get the entry as it stands and fill it
 * from the user's choice, while the reinjection and edit paths that use the plain dialog fill it
 * here first.
 */
#include "RunDialogChoice.h"

#include "CDrummelinDoc.h"
#include "ReinjectOrNewDlg.h"
#include "ResumeOrNewDlg.h"
#include "ResumeReinjectDlg.h"
#include "RunSampleSetDlg.h"
#include "SelLineDlg.h"
#include "TabSampleTableView.h"

#include <base/data/Ids.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <model/data/acquisition/SampleSetQueueEntry.h>
#include <resources/runset_ids.h>

int RunDialogChoice::Run()
{
    if (m_table.resumeInfo.sampleSetId == GetNULL_IDENT())
        return runNew();
    return runStored();
}

int RunDialogChoice::runNew()
{
    if (!m_table.SelectedLines().empty())
        return int(SelLineDlg(&m_document, &m_table, m_entry).DoModal());
    return int(RunSampleSetDlg(&m_document, &m_table, m_entry).DoModal());
}

int RunDialogChoice::runStored()
{
    const ResumeInfo& resume = m_table.resumeInfo;
    const bool selected = !m_table.SelectedLines().empty();
    if (resume.state == ResumeInfo::kRunningSetPaused)
        return runEdited(selected);
    // From here the set is not paused. For a resumable set the selection only decides which second
    // choice stands beside resuming.
    if (selected && resume.resumable)
        return int(ResumeReinjectDlg(&m_document, &m_table, m_entry).DoModal());
    if (!selected && resume.resumable)
        return int(ResumeOrNewDlg(&m_document, &m_table, m_entry).DoModal());
    if (resume.state == ResumeInfo::kStoredResumeOffered) {
        if (selected)
            return int(ReinjectOrNewDlg(&m_document, &m_table, m_entry).DoModal());
        return runAgain(IDS_RUN_REINJECT_OR_NEW);
    }
    // With no selection there is nothing to reinject, so the user is asked whether to run again,
    // and no continuation values are set here.
    if (!selected)
        return runAgain(IDS_RUN_AGAIN);
    // The selected lines are reinjected into the stored set.
    m_entry.continueSetId = resume.sampleSetId;
    m_entry.secondId = resume.secondId;
    m_entry.lines = m_table.SelectedLines();
    // If not empty, the name counts as preset in the dialog's constructor, which leaves the name
    // edit disabled.
    m_entry.sampleSetName = resume.sampleSetName;
    return int(RunSampleSetDlg(&m_document, &m_table, m_entry).DoModal());
}

int RunDialogChoice::runEdited(bool selected)
{
    if (selected && AfxMessageBox(IDS_RUN_EDITED_WHOLE, MB_OKCANCEL) != int(IDOK))
        return IDCANCEL;
    const ResumeInfo& resume = m_table.resumeInfo;
    m_entry.sampleSetName = resume.sampleSetName;
    m_entry.methodName = m_table.GetMethod().GetName();
    m_entry.methodId = m_table.GetMethod().GetId();
    m_entry.lines.clear();
    // -1 stands for no resume position, the same value a reinjection uses.
    m_entry.resumeLine = -1;
    m_entry.resumeInjection = -1;
    m_entry.secondId = GetNULL_IDENT();
    // The edit holds the paused entry's key; the set the edited lines continue is the one the system
    // stores for that entry, while it is still the running one.
    const SampleSetQueueEntry* running = m_document.currentEntry.get();
    // In the dialog, storeMethod uses this id to give the continued set its new method. queueEntry
    // then clears it before it replaces the running entry.
    m_entry.continueSetId =
        running != nullptr && running->id == resume.sampleSetId ? running->sampleSetId : GetNULL_IDENT();
    RunSampleSetDlg dialog(&m_document, &m_table, m_entry);
    dialog.replaceRunning = true;
    return int(dialog.DoModal());
}

int RunDialogChoice::runAgain(unsigned int questionId)
{
    if (AfxMessageBox(kw::res::StringId(questionId), MB_OKCANCEL) != IDOK)
        return IDCANCEL;
    return int(RunSampleSetDlg(&m_document, &m_table, m_entry).DoModal());
}
