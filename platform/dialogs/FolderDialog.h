// The file dialog showing only folders, for BrowseForFolder. A test's modal hook answers it with
// ChooseFolder; a person chooses in the Qt dialog.
#pragma once

#include <framework/ui/windows/CFileDialog.h>

class FolderDialog : public CFileDialog
{
    DECLARE_DYNAMIC(FolderDialog)

public:
    FolderDialog(const CString& title, const CString& folder, CWnd* parent);

    // Ends the dialog with IDOK when `path` is an existing folder; FALSE (the dialog stays) otherwise.
    BOOL ChooseFolder(const CString& path);
    const CString& GetFolder() const { return m_folder; }

protected:
    BOOL CreateDialogWindow(CWnd* pOwner) override;
    void OnOK() override;

private:
    CString m_folder;
};
