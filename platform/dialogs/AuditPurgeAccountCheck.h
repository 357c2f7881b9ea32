// Asks for the administrator who confirms a purge of the audit trail: a name and a password, checked
// against the user store on OK (AuditorBase::CheckPurgeAccount). A refused account is said and the dialog
// stays open. After OK the name and the password (wiped with the dialog) go to AuditorBase::Purge, which
// checks them again.
#pragma once

#include <base/data/Password.h>
#include <base/ui/MDialog.h>

class SqlConnection;

class AuditPurgeAccountCheck : public MDialog
{
    DECLARE_DYNAMIC(AuditPurgeAccountCheck)
public:
    // `shared` is the family schema's session that holds the users.
    AuditPurgeAccountCheck(SqlConnection& shared, CWnd* pParentWnd = nullptr);

    const CString& GetUserName() const { return m_user; }
    const Password& GetPassword() const { return m_password; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    SqlConnection& m_shared;
    CString m_user;
    Password m_password;
};
