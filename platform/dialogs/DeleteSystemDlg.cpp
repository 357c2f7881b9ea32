/*
 * Ties the dialog to its template; CDialog handles both buttons.
 */
#include "DeleteSystemDlg.h"

#include <resources/admin_ids.h>

DeleteSystemDlg::DeleteSystemDlg(CWnd* parent) : CDialog(IDD_DELETE_SYSTEM, parent) {}
