// What every administration service does around its change: refuse a user without the privilege, and
// write the audit record naming the acting user once the change is done.
#pragma once

#include <framework/core/CString.h>

class ProjectContext;

namespace LabAdministration {

// 0, SQL_ERR_NO_CONNECTION or USER_NO_PRIVILEGE.
int RefuseUnprivileged(const ProjectContext& acting, int privilege);
// The change is done; a record that cannot be written is reported, so the caller can say so.
int AuditAdministration(const ProjectContext& acting, int action, const CString& text1,
                        const CString& text2 = CString());

} // namespace LabAdministration
