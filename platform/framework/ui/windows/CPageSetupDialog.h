// The Page Setup dialog: paper, orientation and margins (in millimetres) of the application's printer
// settings. OK writes them back; margins that leave no room on the page are refused.
#pragma once

#include <framework/ui/windows/CDialog.h>

struct CPageSetup;

class CPageSetupDialog : public CDialog
{
    DECLARE_DYNAMIC(CPageSetupDialog)
public:
    CPageSetupDialog(CPageSetup& setup, CWnd* pParentWnd = nullptr);
    ~CPageSetupDialog() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CPageSetup& m_setup;
    int m_nOrientation = 0;
    double m_margins[4] = {}; // left, top, right, bottom in mm
};
