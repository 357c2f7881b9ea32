/*
 * Sends the help command to the dialog's own topic and records which dialogs were created
 * modeless.
 */
#include <base/ui/HelpTopic.h>
#include <base/ui/MDialog.h>
#include <resources/common_ids.h>

IMPLEMENT_DYNAMIC(MDialog, CDialog)

BEGIN_MESSAGE_MAP(MDialog, CDialog)
ON_COMMAND(ID_HELP, &MDialog::OnHelp)
END_MESSAGE_MAP()

MDialog::MDialog() = default;

MDialog::MDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd) {}

MDialog::~MDialog() = default;

BOOL MDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    // Set before the base call, so code run during creation already sees a modeless dialog.
    m_bModeless = true;
    return CDialog::Create(nIDTemplate, pParentWnd);
}

void MDialog::OnHelp()
{
    ShowHelpTopic(GetHelpID());
}
