/*
 * Sets up the shared run question with resuming as choice 0 and reinjection as choice 1. Both
 * continue the stored set, so the constructor already copies its ids into the entry.
 */
#include "ResumeReinjectDlg.h"

#include "TabSampleTableView.h"

#include <model/data/acquisition/SampleSetQueueEntry.h>
#include <resources/Resources.h>
#include <resources/runset_ids.h>

namespace {
constexpr UINT kResumeReinjectHelp = 20166;
}

ResumeReinjectDlg::ResumeReinjectDlg(CDrummelinDoc* document, TabSampleTableView* table,
                                     SampleSetQueueEntry& entry, CWnd* parent)
    : RunQuestDlg(document, table, entry, parent)
{
    m_entry.sampleSetName = m_table->resumeInfo.sampleSetName;
    m_entry.continueSetId = m_table->resumeInfo.sampleSetId;
    m_entry.secondId = m_table->resumeInfo.secondId;
    choice = 0;
    SetHelpID(kResumeReinjectHelp);
}

BOOL ResumeReinjectDlg::OnInitDialog()
{
    RunQuestDlg::OnInitDialog();
    SetDlgItemText(IDC_RUN_QUEST_TEXT, Resources::string(IDS_RUN_RESUME_TITLE));
    SetChoiceButton(0, ResumeText());
    SetChoiceButton(1, Resources::string(IDS_RUN_REINJECT));
    // Neither choice makes a new set, so the name stays disabled and no click handlers are needed
    // to switch it.
    EnableName(false);
    if (!MayReinject())
        AskInstead(IDS_RUN_RESUME_NO_REINJECT);
    return TRUE;
}

void ResumeReinjectDlg::FillEntryForChoice()
{
    // Choice 0 is also the preset, so resuming applies unless the user picks the other button.
    if (choice == 0)
        FillResume();
    else
        FillReinject();
}
