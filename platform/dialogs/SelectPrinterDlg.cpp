/*
 * Offers the printers Qt reports in a list box and keeps the chosen name in m_printer, which holds
 * the preset until OK replaces it. With no printers it says so and cancels itself.
 */
#include "SelectPrinterDlg.h"

#include <QtPrintSupport/QPrinterInfo>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <resources/runset_ids.h>

SelectPrinterDlg::SelectPrinterDlg(const CString& preset, CWnd* parent)
    : MDialog(IDD_SELECT_PRINTER, parent), m_printer(preset)
{
}

void SelectPrinterDlg::DoDataExchange(CDataExchange* pDX)
{
    MDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SELECT_PRINTER_LIST, m_list);
}

BOOL SelectPrinterDlg::OnInitDialog()
{
    MDialog::OnInitDialog();
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    if (printers.isEmpty()) {
        AfxMessageBox(IDS_SELECT_PRINTER_NONE);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    for (const QString& name : printers)
        m_list.AddString(CString(name));
    // The row is searched by text, not taken from the loop above, so it holds even if the list box
    // orders its entries differently.
    const int preset = m_printer.IsEmpty() ? -1 : m_list.FindStringExact(-1, m_printer);
    // An empty or unknown preset falls back to the first entry.
    m_list.SetCurSel(preset >= 0 ? preset : 0);
    return TRUE;
}

void SelectPrinterDlg::OnOK()
{
    const int selected = m_list.GetCurSel();
    if (selected < 0) {
        AfxMessageBox(IDS_SELECT_PRINTER_CHOOSE);
        return;
    }
    m_list.GetText(selected, m_printer);
    MDialog::OnOK();
}
