/*
 * Edits the print choices in member copies and writes them to m_data only when OK passes every
 * check. OnInitDialog fills the printer list, lets the base class load the controls, then has
 * UpdateControls enable the fields that matter; the same method answers later clicks. When saving,
 * DoDataExchange reads the fields, calls ValidateChoices and then stores, relying on Fail to leave
 * by exception so that a refused dialog changes nothing.
 */
#include "CPrintDialog.h"

#include "AfxMessageBox.h"
#include "CComboBox.h"
#include "CDataExchange.h"

#include <algorithm>
#include <framework/ui/drawing/CPrintInfo.h>
#include <framework/ui/drawing/CPrinterDevice.h>
#include <resources/Resources.h>
#include <resources/framework_ids.h>

IMPLEMENT_DYNAMIC(CPrintDialog, CDialog)

namespace {
// Item data of the printer list's last entry; printers carry 0.
constexpr DWORD_PTR kPrintToFileEntry = 1;
constexpr UINT kMaxCopies = 999;
} // namespace

BEGIN_MESSAGE_MAP(CPrintDialog, CDialog)
ON_CBN_SELCHANGE(IDC_PRINT_PRINTER, &CPrintDialog::UpdateControls)
ON_BN_CLICKED(IDC_PRINT_ALL, &CPrintDialog::UpdateControls)
ON_BN_CLICKED(IDC_PRINT_PAGES, &CPrintDialog::UpdateControls)
END_MESSAGE_MAP()

CPrintDialog::CPrintDialog(CPrintDialogData& data, CWnd* pParentWnd)
    : CDialog(AFX_IDD_PRINT, pParentWnd), m_data(data)
{
    m_nRange = data.m_bPageRange ? 1 : 0;
    m_nFromPage = std::clamp(data.m_nFromPage, data.m_nMinPage, data.m_nMaxPage);
    // Without a chosen range the end is the last page, so switching to a range starts with one
    // that reaches to the end.
    m_nToPage =
        data.m_bPageRange ? std::clamp(data.m_nToPage, data.m_nMinPage, data.m_nMaxPage) : data.m_nMaxPage;
    // A count of 0 becomes 1, and 5000 becomes 999.
    m_nCopies = std::clamp(data.m_nCopies, 1u, kMaxCopies);
    m_strFile = data.m_strOutputFile;
}

CPrintDialog::~CPrintDialog() = default;

BOOL CPrintDialog::OnInitDialog()
{
    if (auto* printers = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PRINT_PRINTER))) {
        for (const CString& name : CPrinterDevice::PrinterNames()) {
            const int index = printers->AddString(name);
            if (name == m_data.m_strPrinterName) {
                printers->SetCurSel(index);
            }
        }
        const int file = printers->AddString(Resources::string(IDS_PRINT_TO_FILE));
        printers->SetItemData(file, kPrintToFileEntry);
        // Without a printer only the file remains, so it is the choice whatever the view asked for.
        if (m_data.m_bPrintToFile || file == 0) {
            printers->SetCurSel(file);
        } else if (printers->GetCurSel() < 0) {
            // The stored name matches no listed printer, so the first one is taken.
            printers->SetCurSel(0);
        }
    }
    CDialog::OnInitDialog();
    // Needs the radio buttons already set, which the base call does through DoDataExchange.
    UpdateControls();
    return TRUE;
}

// Goes by the item data, not the text, so neither the entry's wording nor its position matters.
bool CPrintDialog::IsPrintToFileChosen() const
{
    const auto* printers = dynamic_cast<const CComboBox*>(GetDlgItem(IDC_PRINT_PRINTER));
    return printers != nullptr && printers->GetCurSel() >= 0 &&
           printers->GetItemData(printers->GetCurSel()) == kPrintToFileEntry;
}

void CPrintDialog::UpdateControls()
{
    const auto enable = [this](int id, bool on) {
        if (CWnd* control = GetDlgItem(id)) {
            control->EnableWindow(on);
        }
    };
    enable(IDC_PRINT_FILE, IsPrintToFileChosen());
    const bool range = GetCheckedRadioButton(IDC_PRINT_ALL, IDC_PRINT_PAGES) == IDC_PRINT_PAGES;
    enable(IDC_PRINT_FROM, range);
    enable(IDC_PRINT_TO, range);
}

void CPrintDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_PRINT_ALL, m_nRange);
    DDX_Text(pDX, IDC_PRINT_FILE, m_strFile);
    // The page numbers count only when a range is chosen; otherwise whatever stands there is ignored.
    if (!pDX->m_bSaveAndValidate || m_nRange == 1) {
        DDX_Text(pDX, IDC_PRINT_FROM, m_nFromPage);
        DDV_MinMaxUInt(pDX, m_nFromPage, m_data.m_nMinPage, m_data.m_nMaxPage);
        DDX_Text(pDX, IDC_PRINT_TO, m_nToPage);
        DDV_MinMaxUInt(pDX, m_nToPage, m_data.m_nMinPage, m_data.m_nMaxPage);
    }
    DDX_Text(pDX, IDC_PRINT_COPIES, m_nCopies);
    DDV_MinMaxUInt(pDX, m_nCopies, 1, kMaxCopies);
    if (!pDX->m_bSaveAndValidate) {
        return;
    }
    ValidateChoices(pDX);
    m_data.m_bPrintToFile = IsPrintToFileChosen();
    // Choosing a printer clears the file name, while choosing the file keeps the printer name last
    // stored.
    m_data.m_strOutputFile = m_data.m_bPrintToFile ? m_strFile : CString();
    if (!m_data.m_bPrintToFile) {
        GetDlgItemText(IDC_PRINT_PRINTER, m_data.m_strPrinterName);
    }
    m_data.m_bPageRange = m_nRange == 1;
    // With all pages chosen, the stored page numbers stay as they were.
    if (m_data.m_bPageRange) {
        m_data.m_nFromPage = m_nFromPage;
        m_data.m_nToPage = m_nToPage;
    }
    m_data.m_nCopies = m_nCopies;
}

void CPrintDialog::ValidateChoices(CDataExchange* pDX)
{
    // A name of spaces only becomes empty here and is refused; otherwise the trimmed name is the
    // one stored.
    m_strFile.Trim();
    if (IsPrintToFileChosen() && m_strFile.IsEmpty()) {
        pDX->PrepareEditCtrl(IDC_PRINT_FILE);
        AfxMessageBox(IDS_PRINT_NO_FILE, MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    // Equal numbers are allowed: 5 to 5 prints one page, 7 to 3 is refused.
    if (m_nRange == 1 && m_nFromPage > m_nToPage) {
        pDX->PrepareEditCtrl(IDC_PRINT_FROM);
        AfxMessageBox(IDS_PRINT_BAD_RANGE, MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
}
