// Asks before the local system is removed and built again; it has no fields, only OK and Cancel.
#pragma once

#include <framework/ui/windows/CDialog.h>

class DeleteSystemDlg : public CDialog
{
public:
    explicit DeleteSystemDlg(CWnd* parent = nullptr);
};
