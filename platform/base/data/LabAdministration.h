// The laboratory's administration: projects, systems and users created or changed on behalf of the user
// logged on to `acting`. Each operation checks the acting user's privilege itself, so no dialog or tool
// can skip it, and each change leaves a record in the shared schema's audit trail naming that user.
// Privilege 5 creates projects; privilege 0 (the laboratory administrator) changes projects, systems and
// users. Refusals answer USER_NO_PRIVILEGE and change nothing.
#pragma once

#include <base/data/ProjectBase.h>
#include <base/data/SystemInfo.h>

class Password;
class ProjectContext;

namespace LabAdministration {

constexpr int kAllProjectsPrivilege = 0;
constexpr int kNewProjectPrivilege = 5;

int CreateProject(ProjectContext& acting, const CString& name, const std::set<int>& options,
                  const CString& description = CString(), ProjectBase* out = nullptr);
int SetProjectLocked(ProjectContext& acting, const CString& name, bool locked);
// The settings ProjectBase::StoreSettings writes, for the project of `project.id`.
int StoreProjectProperties(ProjectContext& acting, const ProjectBase& project);
int SetProjectOption(ProjectContext& acting, const CString& name, int option, bool enabled);
int CreateSystem(ProjectContext& acting, SystemInfo system);
int CreateUser(ProjectContext& acting, const CString& name, const CString& fullName, const CString& userType,
               const Password& password);
int CreateUserType(ProjectContext& acting, const CString& name, const std::set<int>& privileges);
int GrantProject(ProjectContext& acting, const CString& user, const CString& project);
// Disables or enables an account. Enabling also forgets the failed log-ons and sign-offs that disabled
// it. Nobody may disable the own account, so the administrator working cannot lock the laboratory out.
int SetUserDisabled(ProjectContext& acting, const CString& user, bool disabled);
// Gives another user a new password, which the user replaces at the next log-on.
int ResetPassword(ProjectContext& acting, const CString& user, const Password& password);
// The acting user's own password, changed once the current one was given right. No privilege is needed;
// a wrong current password counts as a failed log-on, so guessing locks the account as logging on does
// (LOGON_WRONG_PASSWORD, or LOGON_USER_DISABLED once the account was locked).
int ChangeOwnPassword(ProjectContext& acting, const Password& current, const Password& chosen);

} // namespace LabAdministration
