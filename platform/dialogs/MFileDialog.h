// The suite's file dialog: the framework's CFileDialog with its title given as a string id, which the
// import and export commands use. Chosen paths are read with CFileDialog's GetStartPosition and
// GetNextPathName; no file buffer is needed (the Win32 dialog's buffer limited how many files one choice
// could hold, the Qt dialog has no such limit).
#pragma once

#include <framework/ui/windows/CFileDialog.h>

class MFileDialog : public CFileDialog
{
    DECLARE_DYNAMIC(MFileDialog)

public:
    // `titleId` 0 keeps the framework's "Open" or "Save As".
    MFileDialog(UINT titleId, BOOL openFileDialog, const char* defaultExtension = nullptr,
                const char* fileName = nullptr, DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                const char* filter = nullptr, CWnd* parent = nullptr);
};

// The extension of a path's file name with its dot (".cdf"), exactly as written; "" when it has none.
CString GetExtPortionOnlyOfFile(const CString& path);
