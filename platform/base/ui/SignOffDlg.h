// The sign-off prompt: the user's reason (a preset of the category or typed) and password. OK checks the
// signature through SysObjSignOff and ends with its answer: 0 signed, 4 wrong password (said in a
// message), other codes when the signature cannot be given. Cancel answers IDCANCEL. Installed as the
// prompt of SysObjSignOff::PromptForSignoffIfNeeded by InstallSignOffPrompt.
#pragma once

#include <base/ui/MDialog.h>

class SysObjSignOff;

class SignOffDlg : public MDialog
{
    DECLARE_DYNAMIC(SignOffDlg)
public:
    SignOffDlg(SysObjSignOff& signOff, int objectType, int category, const CString& objectName,
               CWnd* pParentWnd = nullptr);
    ~SignOffDlg() override;

    // The reason shown first (a text, or a preset chosen by the caller).
    CString m_strComment;
    // Failed attempts so far, as the sign-off check stored them.
    int m_nFailedCount = 0;
    // The answer of the check after OK (SysObjSignOff's codes), -1 before.
    int GetAnswer() const { return m_nAnswer; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    SysObjSignOff& m_signOff;
    int m_nObjectType;
    int m_nCategory;
    CString m_strObjectName;
    int m_nAnswer = -1;
};

// Makes SignOffDlg the prompt of SysObjSignOff (once per program; the base window library's users call
// it at start-up, MWinApp2 does in its constructor).
void InstallSignOffPrompt();

// True when the pending signature was stored (`rc` 0); otherwise tells the user it could not be.
bool SignatureStored(int rc);
