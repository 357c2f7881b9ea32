/*
 * Sets up the shared run question with the new set as choice 0 and reinjection as choice 1. The
 * constructor takes names and the default choice from the table and the user's rights,
 * OnInitDialog labels the buttons, and FillEntryForChoice completes the entry for the final
 * choice.
 */
#include "ReinjectOrNewDlg.h"

#include "TabSampleTableView.h"

#include <model/data/acquisition/SampleSetQueueEntry.h>
#include <resources/runset_ids.h>

namespace {
constexpr UINT kReinjectOrNewHelp = 20165;
}

BEGIN_MESSAGE_MAP(ReinjectOrNewDlg, RunQuestDlg)
ON_BN_CLICKED(IDC_RUN_CHOICE_0, &ReinjectOrNewDlg::OnNewChosen)
ON_BN_CLICKED(IDC_RUN_CHOICE_1, &ReinjectOrNewDlg::OnReinjectChosen)
END_MESSAGE_MAP()

ReinjectOrNewDlg::ReinjectOrNewDlg(CDrummelinDoc* document, TabSampleTableView* table,
                                   SampleSetQueueEntry& entry, CWnd* parent)
    : RunQuestDlg(document, table, entry, parent)
{
    m_entry.sampleSetName = m_table->resumeInfo.sampleSetName;
    m_entry.methodName = m_table->GetMethod().GetName();
    // Reinjection is preselected only for users who may do it.
    choice = MayReinject() ? 1 : 0;
    SetHelpID(kReinjectOrNewHelp);
}

BOOL ReinjectOrNewDlg::OnInitDialog()
{
    RunQuestDlg::OnInitDialog();
    SetDlgItemText(IDC_RUN_QUEST_TEXT, Resources::string(IDS_RUN_REINJECT_OR_NEW));
    SetChoiceButton(0, Resources::string(IDS_RUN_AGAIN_AS_NEW_SET));
    SetChoiceButton(1, Resources::string(IDS_RUN_REINJECT));
    // Only a new set takes a name; the click handlers keep this up when the choice changes.
    EnableName(choice == 0);
    if (!MayReinject())
        AskInstead(IDS_RUN_NEW_NO_REINJECT);
    return TRUE;
}

void ReinjectOrNewDlg::FillEntryForChoice()
{
    m_entry.methodId = m_table->GetMethod().GetId();
    if (choice == 1)
        FillReinject();
    else
        FillNewSet();
}
