/*
 * Lets the user choose where the review's method set comes from and keeps the name list in step
 * with that choice. The members carry the values in and out: DoDataExchange loads them into the
 * controls and reads them back on OK, refusing a named choice without a name. UpdateControls runs
 * on each change and once after the list is filled.
 */
#include "MethodSetOptionDlg.h"

#include <base/ui/FieldExchange.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <model/data/Method.h>
#include <resources/Resources.h>
#include <resources/reviewdoc_ids.h>

namespace {

// The position of the named choice among the radio buttons, counted from 0, as DDX_Radio stores
// it.
constexpr int kNamed = 1;

} // namespace

BEGIN_MESSAGE_MAP(MethodSetOptionDlg, MDialog)
ON_BN_CLICKED(IDC_METHSET_FROM_DATA, &MethodSetOptionDlg::UpdateControls)
ON_BN_CLICKED(IDC_METHSET_NAMED, &MethodSetOptionDlg::UpdateControls)
ON_BN_CLICKED(IDC_METHSET_KEEP, &MethodSetOptionDlg::UpdateControls)
ON_CBN_SELCHANGE(IDC_METHSET_NAME, &MethodSetOptionDlg::UpdateControls)
END_MESSAGE_MAP()

MethodSetOptionDlg::MethodSetOptionDlg(int mode, const CString& name, BOOL processOnSelect)
    : MDialog(IDD_METHOD_SET_OPTIONS), m_nMode(mode), m_name(name), m_bProcessOnSelect(processOnSelect)
{
}

CComboBox* MethodSetOptionDlg::nameCombo() const
{
    return dynamic_cast<CComboBox*>(GetDlgItem(IDC_METHSET_NAME));
}

BOOL MethodSetOptionDlg::OnInitDialog()
{
    // A stored mode out of range shows as the named method set, so the user sees what to choose.
    if (m_nMode < 0 || m_nMode > 2)
        m_nMode = kNamed;
    // The base class moves the members into the controls here, so the mode has to be in range
    // before this call.
    MDialog::OnInitDialog();
    auto* combo = nameCombo();
    std::vector<CString> names;
    Method::Names(Method::kMethodSet, names);
    for (const CString& name : names)
        combo->AddString(name);
    // Possible only now that the list is filled; -1 searches from the top.
    combo->SelectString(-1, m_name);
    UpdateControls();
    return TRUE;
}

void MethodSetOptionDlg::DoDataExchange(CDataExchange* pDX)
{
    MDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_METHSET_FROM_DATA, m_nMode);
    VekDDX_Combo(pDX, IDC_METHSET_NAME, m_name);
    DDX_Check(pDX, IDC_METHSET_PROCESS_ON_SELECT, m_bProcessOnSelect);
    // The check is for the way out only: an empty name is accepted while loading and for the other
    // two modes.
    if (!pDX->m_bSaveAndValidate || m_nMode != kNamed || !m_name.IsEmpty())
        return;
    auto* combo = nameCombo();
    const bool anyStored = combo->GetCount() > 0;
    CMessageBoxWnd box(
        Resources::string(anyStored ? IDS_METHSET_NAME_MISSING : IDS_METHSET_NONE_STORED),
        Resources::string(anyStored ? IDS_METHSET_NAME_MISSING_TITLE : IDS_METHSET_NONE_STORED_TITLE),
        MB_OK | MB_ICONEXCLAMATION, 0, this);
    box.DoModal();
    // Fail throws, so the control that gets the focus must be named first: the list if it offers
    // something, else the choice that needs no name.
    pDX->PrepareCtrl(anyStored ? IDC_METHSET_NAME : IDC_METHSET_KEEP);
    pDX->Fail();
}

void MethodSetOptionDlg::UpdateControls()
{
    const bool named = IsDlgButtonChecked(IDC_METHSET_NAMED) != 0;
    auto* combo = nameCombo();
    // Drops the chosen name, so that a disabled list doesn't go on showing it.
    if (!named)
        combo->SetCurSel(-1);
    combo->EnableWindow(named);
    GetDlgItem(IDC_METHSET_NAME_LABEL)->EnableWindow(named);
}
