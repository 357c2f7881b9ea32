// Asks whether the selected lines of a stored sample set that ran to its end are reinjected into it, or
// the set runs again as a new sample set. A user who may not reinject is only asked about the new set.
#pragma once

#include "RunQuestDlg.h"

class ReinjectOrNewDlg : public RunQuestDlg
{
public:
    ReinjectOrNewDlg(CDrummelinDoc* document, TabSampleTableView* table, SampleSetQueueEntry& entry,
                     CWnd* parent = nullptr);
    BOOL OnInitDialog() override;

protected:
    void FillEntryForChoice() override;
    void OnNewChosen() { EnableName(true); }
    void OnReinjectChosen() { EnableName(false); }
    DECLARE_MESSAGE_MAP()
};
