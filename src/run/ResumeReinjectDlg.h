// Asks whether a stored sample set that stopped before its end resumes where it stopped, or its selected
// lines are reinjected into it. A user who may not reinject is only asked about resuming.
#pragma once

#include "RunQuestDlg.h"

class ResumeReinjectDlg : public RunQuestDlg
{
public:
    ResumeReinjectDlg(CDrummelinDoc* document, TabSampleTableView* table, SampleSetQueueEntry& entry,
                      CWnd* parent = nullptr);
    BOOL OnInitDialog() override;

protected:
    void FillEntryForChoice() override;
};
