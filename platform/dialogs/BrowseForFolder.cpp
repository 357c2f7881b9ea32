/*
 * Wraps FolderDialog in one call: `folder` is its starting point and, after IDOK only, its result.
 */
#include <dialogs/BrowseForFolder.h>
#include <dialogs/FolderDialog.h>
#include <resources/common_ids.h>

bool BrowseForFolder(const CString& title, CString& folder, CWnd* parent)
{
    FolderDialog dialog(title, folder, parent);
    if (dialog.DoModal() != IDOK)
        return false;
    folder = dialog.GetFolder();
    return true;
}
