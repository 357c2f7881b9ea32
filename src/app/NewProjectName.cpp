/*
 * Gives the dialogs that make a project a shared list of visible projects and shared messages for
 * refused names.
 */
#include "NewProjectName.h"

#include <base/data/ProjectContext.h>
#include <base/data/SqlStatus.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <resources/backup_ids.h>

namespace NewProjectName {

Projects SeenBy(ProjectContext& context)
{
    Projects projects;
    if (context.Shared() == nullptr)
        return projects;
    const CString user = context.UserHasPrivilege(0) ? CString() : context.UserName();
    // A failed fetch empties the list, so callers never get a partly read one.
    if (projects.Fetch(*context.Shared(), user, 0) != 0)
        projects.clear();
    return projects;
}

bool TellRefused(int rc, const CString& name)
{
    if (rc == PROJECT_EXISTS) {
        AfxMessageBox(Resources::format(IDS_RESTORE_NAME_IN_USE, name), MB_OK | MB_ICONEXCLAMATION);
        return true;
    }
    if (rc == SQL_ERR_IDENTIFIER) {
        AfxMessageBox(IDS_RESTORE_BAD_NAME, MB_OK | MB_ICONEXCLAMATION);
        return true;
    }
    // False covers success as well as other errors, so the caller still has to test rc.
    return false;
}

} // namespace NewProjectName
