/*
 * Turns the choice made in the dialog into the queue entry's line list, where an empty list stands
 * for the whole method.
 */
#include "SelLineDlg.h"

#include <model/data/acquisition/SampleSetQueueEntry.h>
#include <resources/runset_ids.h>

namespace {
constexpr UINT kSelectedLinesHelp = 20168;
}

SelLineDlg::SelLineDlg(CDrummelinDoc* document, TabSampleTableView* table, SampleSetQueueEntry& entry,
                       CWnd* parent)
    : RunQuestDlg(document, table, entry, parent)
{
    // The entry starts out with the selected lines although choice 0 is preset; FillEntryForChoice
    // empties the list if that choice stands.
    TakeSelectedLines();
    choice = 0;
    SetHelpID(kSelectedLinesHelp);
}

BOOL SelLineDlg::OnInitDialog()
{
    RunQuestDlg::OnInitDialog();
    SetDlgItemText(IDC_RUN_QUEST_TEXT, Resources::string(IDS_RUN_SELECTED_TITLE));
    SetChoiceButton(0, Resources::string(IDS_RUN_WHOLE_METHOD));
    SetChoiceButton(1, Resources::string(IDS_RUN_SELECTED_LINES));
    return TRUE;
}

void SelLineDlg::FillEntryForChoice()
{
    if (choice == 0)
        m_entry.lines.clear();
    else
        TakeSelectedLines();
}
