// Asks how a sample set method with the lines of one tower only goes into a dual-tower table: as the
// front (0) or rear (1) tower's lines, or appended for the front (2) or rear (3) tower.
#pragma once

#include <base/ui/MDialog.h>

class CDrummelinDoc;

class MakeSSMDualTowerDlg : public MDialog
{
public:
    MakeSSMDualTowerDlg(CDrummelinDoc* document, CWnd* parent = nullptr);

    int m_choice = -1; // preset by the caller

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CDrummelinDoc* m_pDocument;
};
