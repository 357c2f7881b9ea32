/*
 * Carries three format choices through a dialog: the constructor's values preset the boxes, and
 * the exchange on OK writes the ticks back into the same members.
 */
#include "CChooseFmtDlg.h"

#include <framework/ui/windows/CDataExchange.h>
#include <resources/report_ids.h>

CChooseFmtDlg::CChooseFmtDlg(int pdf, int emf, int ascii, CWnd* parent)
    : MDialog(IDD_REPORT_MAIL_FORMATS, parent), m_pdf(pdf), m_emf(emf), m_ascii(ascii)
{
}

void CChooseFmtDlg::DoDataExchange(CDataExchange* pDX)
{
    MDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_REPORT_MAIL_PDF, m_pdf);
    DDX_Check(pDX, IDC_REPORT_MAIL_EMF, m_emf);
    DDX_Check(pDX, IDC_REPORT_MAIL_ASCII, m_ascii);
}
