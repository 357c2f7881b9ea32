/*
 * Shows a CPageSetup in dialog controls and stores the edited values back. The constructor takes
 * over orientation and margins, OnInitDialog fills the paper list, and DoDataExchange then runs in
 * both directions. When saving, it collects everything in a copy, checks that copy as a whole and
 * assigns it to m_setup last, so a refused entry leaves the caller's settings untouched.
 */
#include "CPageSetupDialog.h"

#include "AfxMessageBox.h"
#include "CComboBox.h"
#include "CDataExchange.h"

#include <cmath>
#include <framework/ui/drawing/CPageSetup.h>
#include <resources/Resources.h>
#include <resources/framework_ids.h>

IMPLEMENT_DYNAMIC(CPageSetupDialog, CDialog)

namespace {
struct Paper
{
    short number;
    const char* name;
};
constexpr Paper kPapers[] = {
    {DMPAPER_A4, "A4"},         {DMPAPER_A3, "A3"},           {DMPAPER_A5, "A5"},
    {DMPAPER_LETTER, "Letter"}, {DMPAPER_LEGAL, "Legal"},     {DMPAPER_EXECUTIVE, "Executive"},
    {DMPAPER_B5, "B5"},         {DMPAPER_TABLOID, "Tabloid"}, {DMPAPER_LEDGER, "Ledger"},
};
} // namespace

CPageSetupDialog::CPageSetupDialog(CPageSetup& setup, CWnd* pParentWnd)
    : CDialog(IDD_PAGE_SETUP, pParentWnd), m_setup(setup)
{
    m_nOrientation = setup.m_nOrientation == DMORIENT_LANDSCAPE ? 1 : 0;
    const CRect& margin = setup.m_rtMargin;
    m_margins[0] = margin.left / 100.0;
    m_margins[1] = margin.top / 100.0;
    m_margins[2] = margin.right / 100.0;
    m_margins[3] = margin.bottom / 100.0;
}

CPageSetupDialog::~CPageSetupDialog() = default;

BOOL CPageSetupDialog::OnInitDialog()
{
    if (auto* paper = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PAGESETUP_PAPER))) {
        for (const Paper& entry : kPapers) {
            const int index = paper->AddString(entry.name);
            paper->SetItemData(index, static_cast<DWORD_PTR>(entry.number));
            if (entry.number == m_setup.m_nPaperSize)
                paper->SetCurSel(index);
        }
        // A paper size the table lacks selects no row, so the first one is taken, and OK then
        // stores that paper.
        if (paper->GetCurSel() < 0)
            paper->SetCurSel(0);
    }
    return CDialog::OnInitDialog();
}

void CPageSetupDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_PAGESETUP_PORTRAIT, m_nOrientation);
    const int ids[4] = {IDC_PAGESETUP_LEFT, IDC_PAGESETUP_TOP, IDC_PAGESETUP_RIGHT, IDC_PAGESETUP_BOTTOM};
    for (int i = 0; i < 4; ++i) {
        DDX_Text(pDX, ids[i], m_margins[i]);
        DDV_MinMaxDouble(pDX, m_margins[i], 0.0, 100.0);
    }
    if (!pDX->m_bSaveAndValidate)
        return;
    CPageSetup result = m_setup;
    if (auto* paper = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PAGESETUP_PAPER));
        paper && paper->GetCurSel() >= 0)
        result.m_nPaperSize = static_cast<short>(paper->GetItemData(paper->GetCurSel()));
    result.m_nOrientation = m_nOrientation == 1 ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    // Rounds because truncation could lose a unit: 0.29 * 100.0 is slightly below 29 in floating
    // point, yet must become 29.
    const auto hundredths = [](double mm) { return static_cast<LONG>(std::lround(mm * 100.0)); };
    result.m_rtMargin = CRect(hundredths(m_margins[0]), hundredths(m_margins[1]), hundredths(m_margins[2]),
                              hundredths(m_margins[3]));
    // Asked of the copy, so the new paper and orientation count. Margins of 80 and 70 mm add up to
    // 15000, too much for upright A5 at 14800 wide.
    const CSize paperSize = result.GetPaperSize();
    if (result.m_rtMargin.left + result.m_rtMargin.right >= paperSize.cx ||
        result.m_rtMargin.top + result.m_rtMargin.bottom >= paperSize.cy) {
        // Names the field that gets the focus; Fail then leaves by exception, so the assignment
        // below is not reached.
        pDX->PrepareEditCtrl(IDC_PAGESETUP_LEFT);
        AfxMessageBox(Resources::string(IDS_PAGESETUP_BAD_MARGINS), MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    m_setup = result;
}
