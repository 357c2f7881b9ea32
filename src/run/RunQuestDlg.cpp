/*
 * Adds a pair of radio buttons to the run dialog and turns the one chosen into continuation values
 * in the queue entry. OnRunOk reads the controls, lets the subclass fill the entry by the choice
 * and then hands over to the common RunEntry, so the entry is complete before it is stored and
 * queued. The Fill methods are the parts from which subclasses build that step.
 */
#include "RunQuestDlg.h"

#include "TabSampleTableView.h"

#include <base/data/Ids.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/Messages.h>
#include <model/data/acquisition/SampleSetQueueEntry.h>
#include <resources/runset_ids.h>

RunQuestDlg::RunQuestDlg(CDrummelinDoc* document, TabSampleTableView* table, SampleSetQueueEntry& entry,
                         CWnd* parent)
    : RunSampleSetDlg(IDD_RUN_QUEST, document, table, entry, parent)
{
    // The base constructor used here does not mark a name as preset, so the edit stays enabled
    // until EnableName locks it.
    if (m_entry.sampleSetName.IsEmpty() && Method::IsNameValid(m_table->GetMethod().GetName()))
        m_entry.sampleSetName = m_table->GetMethod().GetName();
    m_queueContext = IDS_RUN_NOT_QUEUED;
}

void RunQuestDlg::SetChoiceButton(int index, const CString& text)
{
    SetDlgItemText(index == 0 ? IDC_RUN_CHOICE_0 : IDC_RUN_CHOICE_1, text);
}

void RunQuestDlg::DoDataExchange(CDataExchange* pDX)
{
    // Exchanged before the base class's fields, so the choice is already read if one of their
    // checks fails.
    DDX_Radio(pDX, IDC_RUN_CHOICE_0, choice);
    RunSampleSetDlg::DoDataExchange(pDX);
}

void RunQuestDlg::EnableChoices(BOOL enable)
{
    for (int id : {int(IDC_RUN_CHOICE_0), int(IDC_RUN_CHOICE_1)}) {
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(enable);
    }
}

void RunQuestDlg::OnRunOk()
{
    if (!UpdateData(TRUE))
        return;
    FillEntryForChoice();
    RunEntry();
}

void RunQuestDlg::TakeSelectedLines()
{
    m_entry.lines = m_table->SelectedLines();
}

CString RunQuestDlg::ResumeText() const
{
    const ResumeInfo& resume = m_table->resumeInfo;
    CString text = Resources::format(IDS_RUN_RESUME_LINE, resume.resumeLine + 1);
    if (resume.resumeInjection > 0)
        text += Resources::format(IDS_RUN_RESUME_INJECTION, resume.resumeInjection + 1);
    return text;
}

void RunQuestDlg::FillResume()
{
    const ResumeInfo& resume = m_table->resumeInfo;
    m_entry.continueSetId = resume.sampleSetId;
    m_entry.secondId = resume.secondId;
    m_entry.resumeLine = resume.resumeLine;
    m_entry.resumeInjection = resume.resumeInjection;
    // A resumed run goes by its position, not by a selection; with an empty list RunEntry also
    // leaves the injection count and time alone.
    m_entry.lines.clear();
}

void RunQuestDlg::FillReinject()
{
    TakeSelectedLines();
    m_entry.continueSetId = m_table->resumeInfo.sampleSetId;
    m_entry.secondId = m_table->resumeInfo.secondId;
    // Clears any resume position, since the selected lines decide what runs.
    m_entry.resumeLine = -1;
    m_entry.resumeInjection = -1;
}

void RunQuestDlg::FillNewSet()
{
    m_entry.continueSetId = GetNULL_IDENT();
    m_entry.secondId = GetNULL_IDENT();
}

void RunQuestDlg::EnableName(bool enable)
{
    // The next UpdateData reads this edit back into the entry, so a name typed earlier must be
    // replaced here.
    if (!enable)
        SetDlgItemText(IDC_RUN_SET_NAME, m_entry.sampleSetName);
    CWnd* name = GetDlgItem(IDC_RUN_SET_NAME);
    if (name == nullptr)
        return;
    // Read before the edit is disabled, as the focus may no longer be there afterwards.
    const bool typing = GetFocus() == name;
    name->EnableWindow(enable);
    // A name that cannot be typed hands the keyboard to the choice that decides it, not to whatever
    // follows it.
    if (!enable && typing)
        if (CWnd* chosen = GetDlgItem(choice == 1 ? IDC_RUN_CHOICE_1 : IDC_RUN_CHOICE_0))
            GotoDlgCtrl(chosen);
}

bool RunQuestDlg::MayReinject()
{
    constexpr int kPrivilegeReinject = 55;
    const ProjectContext* context = ProjectContext::Current();
    // With no current project context the answer is no.
    return context != nullptr && context->UserHasPrivilege(kPrivilegeReinject);
}

void RunQuestDlg::AskInstead(unsigned int questionId)
{
    if (CWnd* reinject = GetDlgItem(IDC_RUN_CHOICE_1))
        reinject->EnableWindow(FALSE);
    // Yes sends the same command as the OK button, so the controls are read and the entry filled
    // and queued before SendMessage returns. The subclass must therefore have set the choice
    // beforehand.
    if (AfxMessageBox(kw::res::StringId(questionId), MB_YESNO) == IDYES)
        SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RUN_OK, BN_CLICKED), 0);
    else
        EndDialog(IDCANCEL);
}
