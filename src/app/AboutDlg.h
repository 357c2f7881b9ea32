// The About box: the program's name, its icon and the version it was built as.
#pragma once

#include <framework/ui/windows/CDialog.h>

class AboutDlg : public CDialog
{
public:
    explicit AboutDlg(CWnd* parent = nullptr);

    // The version the build gave the program, as the box shows it.
    static CString VersionText();

protected:
    BOOL OnInitDialog() override;
};
