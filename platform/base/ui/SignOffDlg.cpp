/*
 * Puts the signature check behind a modal dialog. The lambda given to SysObjSignOff builds a
 * SignOffDlg, runs it and turns the outcome into one code. OnOK makes the check itself on the
 * SysObjSignOff held by reference, so that object must outlive the dialog. Once the check has run
 * the dialog closes with IDOK whatever the answer, so a caller has to read GetAnswer to tell a
 * signature from a refusal.
 */
#include <base/data/Password.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlStatus.h>
#include <base/data/SysObjSignOff.h>
#include <base/ui/DefaultStrings.h>
#include <base/ui/SecretText.h>
#include <base/ui/SignOffDlg.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CWinApp.h>
#include <resources/Resources.h>
#include <resources/baseui_ids.h>

IMPLEMENT_DYNAMIC(SignOffDlg, MDialog)

SignOffDlg::SignOffDlg(SysObjSignOff& signOff, int objectType, int category, const CString& objectName,
                       CWnd* pParentWnd)
    : MDialog(IDD_SIGNOFF, pParentWnd), m_signOff(signOff), m_nObjectType(objectType), m_nCategory(category),
      m_strObjectName(objectName)
{
}

SignOffDlg::~SignOffDlg() = default;

BOOL SignOffDlg::OnInitDialog()
{
    MDialog::OnInitDialog();
    const ProjectContext* context = ProjectContext::Current();
    const CString user = context != nullptr ? context->UserName() : CString();
    SetDlgItemText(IDC_SIGNOFF_TEXT, m_strObjectName.IsEmpty()
                                         ? Resources::format(IDS_SIGNOFF_USER, user)
                                         : Resources::format(IDS_SIGNOFF_OBJECT, m_strObjectName, user));
    if (auto* comment = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SIGNOFF_COMMENT))) {
        DefaultStrings::FillCombo(*comment, m_nCategory);
        comment->SetWindowText(m_strComment);
    }
    // The focus goes to the first field still to be filled; returning FALSE keeps the framework
    // from moving it elsewhere.
    GotoDlgCtrl(GetDlgItem(m_strComment.IsEmpty() ? IDC_SIGNOFF_COMMENT : IDC_SIGNOFF_PASSWORD));
    return FALSE;
}

void SignOffDlg::OnOK()
{
    CString comment;
    GetDlgItemText(IDC_SIGNOFF_COMMENT, comment);
    comment.Trim();
    // A reason made of blanks is empty after Trim. The dialog then stays open, and a password
    // already typed stays in its edit because it is read only further down.
    if (comment.IsEmpty()) {
        AfxMessageBox(Resources::string(IDS_SIGNOFF_NO_COMMENT), MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(IDC_SIGNOFF_COMMENT));
        return;
    }
    Password password;
    TakePasswordFromEdit(GetDlgItem(IDC_SIGNOFF_PASSWORD), password);
    m_strComment = comment;
    // The check wipes the password whatever it answers.
    m_nAnswer =
        m_signOff.PromptForSignoffIfNeeded(m_nObjectType, password, comment, m_nFailedCount, m_strObjectName);
    switch (m_nAnswer) {
    case SysObjSignOff::Proceed:
        break;
    case SysObjSignOff::WrongPassword:
        AfxMessageBox(Resources::string(IDS_SIGNOFF_WRONG_PASSWORD), MB_OK | MB_ICONEXCLAMATION);
        break;
    case LOGON_USER_DISABLED:
        AfxMessageBox(Resources::string(IDS_SIGNOFF_DISABLED), MB_OK | MB_ICONSTOP);
        break;
    // Codes without a message of their own get the SQL status text.
    default:
        SignatureStored(m_nAnswer);
        break;
    }
    EndDialog(IDOK);
}

bool SignatureStored(int rc)
{
    if (rc != 0)
        AfxMessageBox(Resources::format(IDS_SIGNOFF_FAILED, CString(SqlErrorText(rc))), MB_OK | MB_ICONSTOP);
    return rc == 0;
}

void InstallSignOffPrompt()
{
    SysObjSignOff::SetPrompt([](SysObjSignOff& signOff, const SysObjSignOff::PromptRequest& request) {
        SignOffDlg dialog(signOff, request.objectType, request.category, request.objectName, AfxGetMainWnd());
        // A nonzero textId wins over the text in the request.
        dialog.m_strComment =
            request.textId != 0 ? Resources::string(kw::res::StringId(request.textId)) : request.text;
        // An answer still at its initial -1 counts as cancelled too, while a wrong password goes
        // back to the caller as its own code.
        if (dialog.DoModal() != IDOK || dialog.GetAnswer() < 0)
            return static_cast<int>(SysObjSignOff::Cancelled);
        return dialog.GetAnswer();
    });
}
