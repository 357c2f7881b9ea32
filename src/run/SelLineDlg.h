// Asks whether a sample-set method with selected rows runs whole or only the selected lines.
#pragma once

#include "RunQuestDlg.h"

class SelLineDlg : public RunQuestDlg
{
public:
    SelLineDlg(CDrummelinDoc* document, TabSampleTableView* table, SampleSetQueueEntry& entry,
               CWnd* parent = nullptr);
    BOOL OnInitDialog() override;

protected:
    void FillEntryForChoice() override;
};
