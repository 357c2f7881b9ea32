#include "NewMethodDialog.h"

#include <framework/ui/windows/CDataExchange.h>
#include <model/data/ProcMeth.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/reviewcal_ids.h>

namespace {

// The kinds listed, in order: the processing type each makes.
constexpr int kNewMethodLcType = 1;
constexpr int kNewMethodKinds[] = {kNewMethodLcType, ProcMeth::kGpcType};

bool isGpcProcessingType(int type)
{
    return type == ProcMeth::kGpcType || type == ProcMeth::kGpcvType;
}

} // namespace

BEGIN_MESSAGE_MAP(NewMethodDialog, CDialog)
ON_LBN_DBLCLK(IDC_NEW_METHOD_KIND, &NewMethodDialog::OnDblClk)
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
}

BOOL NewMethodDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_kinds.AddString(Resources::string(IDS_NEW_METHOD_LC));
    m_kinds.AddString(Resources::string(IDS_NEW_METHOD_GPC));
    const int type = m_processingType != 0 ? m_processingType : m_defaultDataProcType;
    m_kinds.SetCurSel(isGpcProcessingType(type) ? 1 : 0);
    GotoDlgCtrl(&m_kinds);
    return FALSE;
}

void NewMethodDialog::OnDblClk()
{
    OnOK();
}

void NewMethodDialog::OnOK()
{
    const int selected = m_kinds.GetCurSel();
    if (selected < 0 || selected >= int(std::size(kNewMethodKinds)))
        return;
    m_method = ProcMeth::Make(kNewMethodKinds[selected]);
    EndDialog(IDOK);
}

std::unique_ptr<ProcMeth> NewMethodDialog::TakeMethod()
{
    return std::move(m_method);
}
