/*
 * Lets the user pick the kind of a new processing method and makes an empty one of that kind on
 * OK. The wizard and series check boxes depend on each other and on the kind, a rule that
 * enableSeries applies to the controls and OnOK applies again to the values. The caller collects
 * the result through TakeMethod.
 */
#include "NewMethodDialog.h"

#include <framework/ui/windows/CDataExchange.h>
#include <model/data/ProcMeth.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/reviewcal_ids.h>

namespace {

// The kinds listed, in order: the processing type each makes.
constexpr int kNewMethodLcType = 1;
// Indexed by list row, so the order must match the AddString calls in OnInitDialog as well as
// kGpcRow.
constexpr int kNewMethodKinds[] = {kNewMethodLcType, ProcMeth::kGpcType};
constexpr int kGpcRow = 1;

bool isGpcProcessingType(int type)
{
    return type == ProcMeth::kGpcType || type == ProcMeth::kGpcvType;
}

} // namespace

BEGIN_MESSAGE_MAP(NewMethodDialog, CDialog)
ON_LBN_DBLCLK(IDC_NEW_METHOD_KIND, &NewMethodDialog::OnDblClk)
ON_LBN_SELCHANGE(IDC_NEW_METHOD_KIND, &NewMethodDialog::OnChoiceChanged)
ON_BN_CLICKED(IDC_NEW_METHOD_WIZARD, &NewMethodDialog::OnChoiceChanged)
END_MESSAGE_MAP()

NewMethodDialog::NewMethodDialog(CWnd* parent, int processingType, int defaultDataProcType)
    : CDialog(IDD_NEW_PROC_METHOD, parent), m_processingType(processingType),
      m_defaultDataProcType(defaultDataProcType)
{
}

NewMethodDialog::~NewMethodDialog() = default;

void NewMethodDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NEW_METHOD_KIND, m_kinds);
    DDX_Check(pDX, IDC_NEW_METHOD_WIZARD, m_bWizard);
    DDX_Check(pDX, IDC_NEW_METHOD_SERIES, m_nSeries);
}

BOOL NewMethodDialog::OnInitDialog()
{
    // Must come before the base call, which copies m_bWizard into the check box.
    if (m_bNoChromatogram)
        m_bWizard = FALSE;
    CDialog::OnInitDialog();
    m_kinds.AddString(Resources::string(IDS_NEW_METHOD_LC));
    m_kinds.AddString(Resources::string(IDS_NEW_METHOD_GPC));
    // A given processing type goes before the default; any type other than the two GPC ones
    // selects the LC row.
    const int type = m_processingType != 0 ? m_processingType : m_defaultDataProcType;
    m_kinds.SetCurSel(isGpcProcessingType(type) ? kGpcRow : 0);
    GetDlgItem(IDC_NEW_METHOD_WIZARD)->EnableWindow(!m_bNoChromatogram);
    enableSeries();
    GotoDlgCtrl(&m_kinds);
    return FALSE;
}

bool NewMethodDialog::gpcPicked() const
{
    return m_kinds.GetCurSel() == kGpcRow;
}

// Several channels are an LC method's only, and only the wizard asks for them.
void NewMethodDialog::enableSeries()
{
    const bool possible = IsDlgButtonChecked(IDC_NEW_METHOD_WIZARD) != 0 && !gpcPicked();
    if (!possible)
        CheckDlgButton(IDC_NEW_METHOD_SERIES, 0);
    GetDlgItem(IDC_NEW_METHOD_SERIES)->EnableWindow(possible);
}

void NewMethodDialog::OnChoiceChanged()
{
    enableSeries();
}

void NewMethodDialog::OnDblClk()
{
    OnOK();
}

void NewMethodDialog::OnOK()
{
    const int selected = m_kinds.GetCurSel();
    // The selection is tested before UpdateData, so without one the members stay as they were.
    if (selected < 0 || selected >= int(std::size(kNewMethodKinds)) || !UpdateData(TRUE))
        return;
    // Repeated after UpdateData, which has just overwritten the members from the check boxes.
    if (m_bNoChromatogram)
        m_bWizard = FALSE;
    if (m_bWizard == 0 || gpcPicked())
        m_nSeries = 0;
    m_method = ProcMeth::Make(kNewMethodKinds[selected]);
    EndDialog(IDOK);
}

std::unique_ptr<ProcMeth> NewMethodDialog::TakeMethod()
{
    // Ownership passes to the caller, so a second call gives null until OnOK makes another method.
    return std::move(m_method);
}
