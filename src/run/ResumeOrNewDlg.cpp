/*
 * Sets up the shared run question with resuming as choice 0 and a new set as choice 1, the reverse
 * of the places in ReinjectOrNewDlg. The message map, the button texts and FillEntryForChoice all
 * rely on this order and must change together.
 */
#include "ResumeOrNewDlg.h"

#include "TabSampleTableView.h"

#include <model/data/acquisition/SampleSetQueueEntry.h>
#include <resources/runset_ids.h>

namespace {
constexpr UINT kResumeOrNewHelp = 20167;
}

BEGIN_MESSAGE_MAP(ResumeOrNewDlg, RunQuestDlg)
ON_BN_CLICKED(IDC_RUN_CHOICE_0, &ResumeOrNewDlg::OnResumeChosen)
ON_BN_CLICKED(IDC_RUN_CHOICE_1, &ResumeOrNewDlg::OnNewChosen)
END_MESSAGE_MAP()

ResumeOrNewDlg::ResumeOrNewDlg(CDrummelinDoc* document, TabSampleTableView* table, SampleSetQueueEntry& entry,
                               CWnd* parent)
    : RunQuestDlg(document, table, entry, parent)
{
    m_entry.sampleSetName = m_table->resumeInfo.sampleSetName;
    m_entry.methodName = m_table->GetMethod().GetName();
    // Resuming is preselected, so the name starts out disabled in OnInitDialog.
    choice = 0;
    SetHelpID(kResumeOrNewHelp);
}

BOOL ResumeOrNewDlg::OnInitDialog()
{
    RunQuestDlg::OnInitDialog();
    SetDlgItemText(IDC_RUN_QUEST_TEXT, Resources::string(IDS_RUN_RESUME_TITLE));
    SetChoiceButton(0, ResumeText());
    SetChoiceButton(1, Resources::string(IDS_RUN_AS_NEW_SET));
    EnableName(choice == 1);
    return TRUE;
}

void ResumeOrNewDlg::FillEntryForChoice()
{
    // The method's id goes into the entry for both choices, before the part that depends on the
    // choice.
    m_entry.methodId = m_table->GetMethod().GetId();
    if (choice == 0)
        FillResume();
    else
        FillNewSet();
}
