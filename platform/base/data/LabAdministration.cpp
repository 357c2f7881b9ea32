/*
 * Carries out administrative changes for a logged-on user in three steps: check the privilege,
 * make the change through ProjectBase, SystemInfo or User on the shared connection, then write an
 * audit record. The first non-zero code ends the operation and is returned, so a refused or failed
 * change gets no record here. Because the record comes last, a non-zero code can also mean that
 * the change was made but its record was not. ChangeOwnPassword asks for the current password in
 * place of a privilege.
 */
#include "LabAdministration.h"

#include "LabAdministrationChecks.h"

#include <base/data/AuditorBase.h>
#include <base/data/Environment.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlStatus.h>
#include <base/data/User.h>

namespace LabAdministration {

// The connection is tested before the privilege, so an answer of 0 also promises that
// acting.Shared() is not null; the operations below dereference it on that strength.
int RefuseUnprivileged(const ProjectContext& acting, int privilege)
{
    if (!acting.IsLoggedOn() || acting.Shared() == nullptr)
        return SQL_ERR_NO_CONNECTION;
    return acting.UserHasPrivilege(privilege) ? 0 : USER_NO_PRIVILEGE;
}

// Needs a 0 from RefuseUnprivileged, or an equal check, beforehand, because Shared() is
// dereferenced untested. User and station come from the session and the machine, so a caller has
// no way to pass in another name.
int AuditAdministration(const ProjectContext& acting, int action, const CString& text1, const CString& text2)
{
    AuditRecord record;
    record.action = action;
    record.user = acting.UserName();
    record.station = Environment::ComputerName();
    record.text1 = text1;
    record.text2 = text2;
    return AuditorBase::Write(*acting.Shared(), record);
}

namespace {

CString onOff(bool on)
{
    return CString(on ? "1" : "0");
}

} // namespace

int CreateProject(ProjectContext& acting, const CString& name, const std::set<int>& options,
                  const CString& description, ProjectBase* out)
{
    if (const int rc = RefuseUnprivileged(acting, kNewProjectPrivilege); rc != 0)
        return rc;
    if (const int rc =
            ProjectBase::Create(*acting.Shared(), name, options, description, acting.UserName(), out);
        rc != 0)
        return rc;
    // Only the name goes into the record; the options and the description do not.
    return AuditAdministration(acting, AuditorBase::ProjectCreated, name);
}

int SetProjectLocked(ProjectContext& acting, const CString& name, bool locked)
{
    if (const int rc = RefuseUnprivileged(acting, kAllProjectsPrivilege); rc != 0)
        return rc;
    if (const int rc = ProjectBase::SetLocked(*acting.Shared(), name, locked); rc != 0)
        return rc;
    return AuditAdministration(acting, AuditorBase::ProjectChanged, name, CString("locked=") + onOff(locked));
}

int StoreProjectProperties(ProjectContext& acting, const ProjectBase& project)
{
    if (const int rc = RefuseUnprivileged(acting, kAllProjectsPrivilege); rc != 0)
        return rc;
    if (const int rc = ProjectBase::StoreSettings(*acting.Shared(), project); rc != 0)
        return rc;
    // The record spells out the values after the change, not the ones they replaced, so what
    // changed shows only by comparison with an earlier record.
    return AuditAdministration(
        acting, AuditorBase::ProjectChanged, project.name,
        CString(QStringLiteral("comment=%1 calibration comment=%2 sign-off password=%3 method protection=%4 "
                               "locked=%5")
                    .arg(project.commentMode)
                    .arg(int(project.calibrationComment))
                    .arg(int(project.signOffPassword))
                    .arg(int(project.methodProtection))
                    .arg(int(project.locked))));
}

int SetProjectOption(ProjectContext& acting, const CString& name, int option, bool enabled)
{
    if (const int rc = RefuseUnprivileged(acting, kAllProjectsPrivilege); rc != 0)
        return rc;
    if (const int rc = ProjectBase::SetOption(*acting.Shared(), name, option, enabled); rc != 0)
        return rc;
    return AuditAdministration(acting, AuditorBase::ProjectChanged, name,
                               CString(QStringLiteral("option %1=%2").arg(option).arg(enabled ? 1 : 0)));
}

// The system is taken by value, so whatever Store sets on it does not reach the caller.
int CreateSystem(ProjectContext& acting, SystemInfo system)
{
    if (const int rc = RefuseUnprivileged(acting, kAllProjectsPrivilege); rc != 0)
        return rc;
    if (const int rc = system.Store(*acting.Shared(), false); rc != 0)
        return rc;
    return AuditAdministration(acting, AuditorBase::SystemCreated, system.node, system.name);
}

int CreateUser(ProjectContext& acting, const CString& name, const CString& fullName, const CString& userType,
               const Password& password)
{
    if (const int rc = RefuseUnprivileged(acting, kAllProjectsPrivilege); rc != 0)
        return rc;
    if (const int rc = User::Create(*acting.Shared(), name, fullName, userType, password); rc != 0)
        return rc;
    return AuditAdministration(acting, AuditorBase::UserCreated, name, userType);
}

int CreateUserType(ProjectContext& acting, const CString& name, const std::set<int>& privileges)
{
    if (const int rc = RefuseUnprivileged(acting, kAllProjectsPrivilege); rc != 0)
        return rc;
    if (const int rc = User::CreateUserType(*acting.Shared(), name, privileges); rc != 0)
        return rc;
    // User types share the UserChanged action with accounts; the second text tells the two apart.
    return AuditAdministration(acting, AuditorBase::UserChanged, name, CString("user type"));
}

int GrantProject(ProjectContext& acting, const CString& user, const CString& project)
{
    if (const int rc = RefuseUnprivileged(acting, kAllProjectsPrivilege); rc != 0)
        return rc;
    if (const int rc = User::GrantProject(*acting.Shared(), user, project); rc != 0)
        return rc;
    return AuditAdministration(acting, AuditorBase::UserChanged, user, project);
}

int SetUserDisabled(ProjectContext& acting, const CString& user, bool disabled)
{
    if (const int rc = RefuseUnprivileged(acting, kAllProjectsPrivilege); rc != 0)
        return rc;
    // Only disabling is barred for the own account, and the comparison ignores case, so "ADMIN" is
    // refused for the user "admin" too.
    if (disabled && user.CompareNoCase(acting.UserName()) == 0)
        return USER_NO_PRIVILEGE;
    SqlConnection& shared = *acting.Shared();
    int rc = User::SetDisabled(shared, user, disabled);
    // The flag false stands for failed log-ons and true, below, for failed sign-offs. Both are
    // cleared, so that old failures do not count towards locking the account again; disabling
    // leaves the counts alone.
    if (rc == 0 && !disabled)
        rc = User::ResetFailures(shared, user, false);
    if (rc == 0 && !disabled)
        rc = User::ResetFailures(shared, user, true);
    if (rc != 0)
        return rc;
    return AuditAdministration(acting, AuditorBase::UserChanged, user,
                               CString("disabled=") + onOff(disabled));
}

int ResetPassword(ProjectContext& acting, const CString& user, const Password& password)
{
    if (const int rc = RefuseUnprivileged(acting, kAllProjectsPrivilege); rc != 0)
        return rc;
    if (const int rc = User::ResetPassword(*acting.Shared(), user, password); rc != 0)
        return rc;
    // The record holds fixed words only; the password itself must stay out of the trail.
    return AuditAdministration(acting, AuditorBase::UserChanged, user, CString("password reset"));
}

int ChangeOwnPassword(ProjectContext& acting, const Password& current, const Password& chosen)
{
    // Repeats just the connection half of RefuseUnprivileged, as this operation asks for no
    // privilege.
    if (!acting.IsLoggedOn() || acting.Shared() == nullptr)
        return SQL_ERR_NO_CONNECTION;
    SqlConnection& shared = *acting.Shared();
    const CString user = acting.UserName();
    int rc = User::VerifyPassword(shared, user, current);
    // Only a wrong password is counted as a failure; other verification errors skip the steps
    // below and are returned as they are. The caller learns from LOGON_USER_DISABLED that this
    // attempt closed the account.
    if (rc == LOGON_WRONG_PASSWORD) {
        int count = 0;
        return User::CountFailure(shared, user, false, count) == LOGON_USER_DISABLED ? LOGON_USER_DISABLED
                                                                                     : rc;
    }
    if (rc == 0)
        rc = User::ResetFailures(shared, user, false);
    if (rc == 0)
        rc = User::SetPassword(shared, user, chosen);
    if (rc != 0)
        return rc;
    // The session is told only once the new password is stored; any earlier, a failed SetPassword
    // would leave it with a password the database does not know.
    acting.PasswordChanged(chosen);
    return AuditAdministration(acting, AuditorBase::UserChanged, user, CString("password"));
}

} // namespace LabAdministration
