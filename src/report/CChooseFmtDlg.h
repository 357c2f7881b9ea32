// Asks in which formats the report is mailed: PDF, picture (EMF) and text, each its own attachment.
#pragma once

#include <base/ui/MDialog.h>

class CChooseFmtDlg : public MDialog
{
public:
    CChooseFmtDlg(int pdf, int emf, int ascii, CWnd* parent = nullptr);

    // After OK: the ticked boxes, 1 or 0 each.
    int m_pdf;
    int m_emf;
    int m_ascii;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
