// Asks how samples loaded from a project are to be used: run as a new sample set (0), or reinjected or
// resumed (1, only for users who may reinject).
#pragma once

#include <base/ui/MDialog.h>

class CDrummelinDoc;

class LoadSamplesDlg : public MDialog
{
public:
    LoadSamplesDlg(CDrummelinDoc* document, CWnd* parent = nullptr);

    int m_choice = -1; // preset by the caller

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CDrummelinDoc* m_pDocument;
};
