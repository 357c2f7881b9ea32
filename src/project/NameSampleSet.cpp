/*
 * Passes one string between m_name and the edit box: OnInitDialog proposes a name, DoDataExchange
 * trims what was typed and tests it with Accepts, and OnOK and OnCancel settle what the caller
 * finds in GetName.
 */
#include "NameSampleSet.h"

#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/viewas_ids.h>

namespace {
constexpr UINT kSampleSetNameChars = 0x0FFFFEFF;
constexpr int kSampleSetNameLength = 30;
} // namespace

NameSampleSet::NameSampleSet(CWnd* parent) : MDialog(IDD_NAME_SAMPLE_SET, parent), m_edit(kSampleSetNameChars)
{
}

bool NameSampleSet::Accepts(const CString& name)
{
    return !name.IsEmpty() && MEdit::IsNameValid(name, MEdit::kNameMask) &&
           name.CompareNoCase(Resources::string(AFX_IDS_UNTITLED)) != 0;
}

BOOL NameSampleSet::OnInitDialog()
{
    // Set before the base call, whose data exchange copies m_name into the box.
    m_name = Resources::string(AFX_IDS_UNTITLED);
    m_edit.SubclassEdit(IDC_SAMPLE_SET_NAME, this);
    MDialog::OnInitDialog();
    m_edit.LimitText(kSampleSetNameLength);
    return TRUE;
}

void NameSampleSet::DoDataExchange(CDataExchange* pDX)
{
    MDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SAMPLE_SET_NAME, m_name);
    if (!pDX->m_bSaveAndValidate)
        return;
    m_name.TrimRight();
    if (!Accepts(m_name)) {
        AfxMessageBox(IDS_SAMPLE_SET_NAME_INVALID, MB_OK | MB_ICONEXCLAMATION);
        pDX->PrepareEditCtrl(IDC_SAMPLE_SET_NAME);
        pDX->Fail();
    }
}

void NameSampleSet::OnOK()
{
    // A box holding only blanks has a length and passes this test; DoDataExchange then trims it to
    // nothing and Accepts refuses it.
    if (m_edit.GetWindowTextLength() == 0) {
        AfxMessageBox(IDS_SAMPLE_SET_NAME_INVALID, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    MDialog::OnOK();
}

void NameSampleSet::OnCancel()
{
    m_name.Empty();
    MDialog::OnCancel();
}
