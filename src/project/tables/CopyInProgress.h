// The progress of writing the copied objects' archives: the file being written, and Cancel. Cancel (the
// button, Escape, or the message WM_USER+1) tells the parent with the command IDC_COPY_PROGRESS_CANCEL, on
// which the project table marks the transfer cancelled; the writer then deletes what it wrote.
#pragma once

#include <base/ui/MDialog.h>

class CopyInProgress : public MDialog
{
    DECLARE_DYNCREATE(CopyInProgress)
public:
    explicit CopyInProgress(CWnd* pParent = nullptr);

    // Creates the window hidden; the writer shows it with the first file.
    BOOL CreateHidden();
    // Shows the file being written.
    void ShowFile(const CString& path);

    CString m_file;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;

    DECLARE_MESSAGE_MAP()

private:
    void OnCancelButton() { OnCancel(); }
    LRESULT OnCancelMessage(WPARAM, LPARAM);
};
