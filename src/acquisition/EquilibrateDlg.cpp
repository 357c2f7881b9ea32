/*
 * Runs the choice of an instrument method and of what to do with it. Opening the dialog fills the
 * list and then selects the name stored for the project. Either button sets the mode and goes
 * through OnOK, which reads the selection into m_methodName, stores it and closes.
 */
#include "EquilibrateDlg.h"

#include <base/data/Pref.h>
#include <base/data/ProjectContext.h>
#include <framework/core/CArchive.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/MessageMap.h>
#include <model/data/Method.h>
#include <resources/common_ids.h>
#include <resources/singleinj_ids.h>

namespace {

// Load and store both take their key from here, so without a project context they share the empty
// name.
CString equilibrateProject()
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr ? context->ProjectName() : CString();
}

} // namespace

BEGIN_MESSAGE_MAP(EquilibrateDlg, MDialog)
ON_BN_CLICKED(IDC_EQ_SET_UP, &EquilibrateDlg::OnSetUp)
ON_BN_CLICKED(IDC_EQ_MONITOR, &EquilibrateDlg::OnMonitorBaseline)
END_MESSAGE_MAP()

EquilibrateDlg::EquilibrateDlg(CWnd* parent) : MDialog(IDD_EQUILIBRATE, parent) {}

BOOL EquilibrateDlg::OnInitDialog()
{
    MDialog::OnInitDialog();
    CString stored;
    // Zero means the preference was read; otherwise the list keeps the selection it has.
    if (Pref::Load(equilibrateProject(), kPrefName, [&stored](CArchive& ar) { ar >> stored; }) == 0)
        if (auto* methods = dynamic_cast<CComboBox*>(GetDlgItem(IDC_EQ_METHOD)))
            methods->SelectString(-1, stored);
    return TRUE;
}

void EquilibrateDlg::DoDataExchange(CDataExchange* pDX)
{
    MDialog::DoDataExchange(pDX);
    auto* methods = dynamic_cast<CComboBox*>(GetDlgItem(IDC_EQ_METHOD));
    if (methods == nullptr)
        return;
    if (pDX->m_bSaveAndValidate) {
        // Without a selection the name ends up empty rather than keeping an earlier one.
        m_methodName.Empty();
        if (methods->GetCurSel() >= 0)
            methods->GetLBText(methods->GetCurSel(), m_methodName);
        return;
    }
    // The selection is read before ResetContent wipes it, so refilling the list keeps the user's
    // choice. If that method no longer exists, the search yields -1 and nothing is selected.
    CString current = m_methodName;
    if (methods->GetCurSel() >= 0)
        methods->GetLBText(methods->GetCurSel(), current);
    methods->ResetContent();
    std::vector<CString> names;
    Method::Names(Method::kInstrumentMethod, names);
    for (const CString& name : names)
        methods->AddString(name);
    methods->SetCurSel(methods->FindStringExact(-1, current));
}

void EquilibrateDlg::storeMethodName()
{
    std::unique_ptr<CArchive> archive = Pref::CreateArchive();
    *archive << m_methodName;
    Pref::StorePref(equilibrateProject(), kPrefName, *archive);
}

void EquilibrateDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    storeMethodName();
    EndDialog(IDOK);
}

void EquilibrateDlg::OnSetUp()
{
    // Set before OnOK, since the caller reads the mode once the dialog has ended.
    m_mode = kSetUp;
    OnOK();
}

void EquilibrateDlg::OnMonitorBaseline()
{
    m_mode = kMonitorBaseline;
    OnOK();
}
