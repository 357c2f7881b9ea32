/*
 * Edits the name of a definition that the caller owns and that must outlive the dialog. Accepts is
 * the one rule for a name: it switches the OK button at every change and is applied again when the
 * data is saved. The definition is written only after that second check, so cancelling leaves it
 * untouched.
 */
#include "CGroupName.h"

#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/MessageMap.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/report_ids.h>
#include <views/report/DrawDef.h>
#include <views/report/PgFactory.h>

BEGIN_MESSAGE_MAP(CGroupName, CDialog)
ON_EN_CHANGE(IDC_GROUP_NAME, &CGroupName::OnNameChange)
END_MESSAGE_MAP()

namespace {

// The kind's display name is that of the first host definition of the same type, or empty when
// there is none.
CString groupNameKind(const DrawDef& definition)
{
    for (const DrawDef& host : PgFactory::HostDefs()) {
        if (host.Type() == definition.Type())
            return host.name;
    }
    return CString();
}

} // namespace

CGroupName::CGroupName(CWnd* parent, DrawDef& definition)
    : CDialog(IDD_GROUP_NAME, parent), m_definition(definition), m_edit(MEdit::kNameMask)
{
}

bool CGroupName::Accepts(const CString& name)
{
    return !name.IsEmpty() && name.GetLength() <= DrawDef::kMaxName && MEdit::IsNameValid(name, MEdit::kNameMask) &&
           name != Resources::string(AFX_IDS_UNTITLED);
}

BOOL CGroupName::OnInitDialog()
{
    m_edit.SubclassEdit(IDC_GROUP_NAME, this);
    CDialog::OnInitDialog();
    m_edit.LimitText(DrawDef::kMaxName);
    SetWindowText(Resources::format(IDS_GROUPS_NAME_CAPTION, groupNameKind(m_definition)));
    // Disabled after the base call has filled in the name, so OK opens only once the text is
    // changed to an acceptable one.
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(FALSE);
    return TRUE;
}

void CGroupName::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    CString name = m_definition.name;
    DDX_Text(pDX, IDC_GROUP_NAME, name);
    if (!pDX->m_bSaveAndValidate)
        return;
    if (!Accepts(name)) {
        pDX->PrepareEditCtrl(IDC_GROUP_NAME);
        // Fail leaves by an exception, so the assignment below is reached only with an accepted
        // name.
        pDX->Fail();
    }
    m_definition.name = name;
}

void CGroupName::OnNameChange()
{
    CString name;
    m_edit.GetWindowText(name);
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(Accepts(name));
}
