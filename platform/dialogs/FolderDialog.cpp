/*
 * Turns the common file dialog into a folder chooser by switching the Qt dialog inside it to
 * directories. OnOK hands the selection to ChooseFolder, which alone stores a folder and ends the
 * dialog with IDOK.
 */
#include <QFileDialog>
#include <QFileInfo>
#include <QWidget>
#include <dialogs/DirectoryExists.h>
#include <dialogs/FolderDialog.h>
#include <resources/common_ids.h>

IMPLEMENT_DYNAMIC(FolderDialog, CFileDialog)

FolderDialog::FolderDialog(const CString& title, const CString& folder, CWnd* parent)
    : CFileDialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, nullptr, parent)
{
    m_ofn.lpstrTitle = title;
    m_ofn.lpstrInitialDir = folder;
}

BOOL FolderDialog::CreateDialogWindow(CWnd* pOwner)
{
    // The base makes the Qt dialog, so it can only be found and switched afterwards.
    if (!CFileDialog::CreateDialogWindow(pOwner))
        return FALSE;
    if (auto* qt = GetWidget()->findChild<QFileDialog*>()) {
        qt->setFileMode(QFileDialog::Directory);
        qt->setOption(QFileDialog::ShowDirsOnly);
    }
    return TRUE;
}

// The Qt dialog's accept posts IDOK; its choice is a folder, which the file dialog's own check refuses.
void FolderDialog::OnOK()
{
    const auto* qt = GetWidget()->findChild<QFileDialog*>();
    // With nothing selected the dialog just stays open.
    if (qt && !qt->selectedFiles().isEmpty())
        ChooseFolder(CString(qt->selectedFiles().front()));
}

BOOL FolderDialog::ChooseFolder(const CString& path)
{
    if (!DirectoryExists(path))
        return FALSE;
    // Made absolute, so the result no longer depends on the current directory.
    m_folder = CString(QFileInfo(path.toQString()).absoluteFilePath());
    EndDialog(IDOK);
    return TRUE;
}
