// Asks whether a stored sample set that stopped before its end resumes where it stopped or runs again as
// a new sample set.
#pragma once

#include "RunQuestDlg.h"

class ResumeOrNewDlg : public RunQuestDlg
{
public:
    ResumeOrNewDlg(CDrummelinDoc* document, TabSampleTableView* table, SampleSetQueueEntry& entry,
                   CWnd* parent = nullptr);
    BOOL OnInitDialog() override;

protected:
    void FillEntryForChoice() override;
    void OnResumeChosen() { EnableName(false); }
    void OnNewChosen() { EnableName(true); }
    DECLARE_MESSAGE_MAP()
};
