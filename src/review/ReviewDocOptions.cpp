// The review's method-set option (command 22997).
#include "MethodSetOptionDlg.h"
#include "ReviewDoc.h"

#include <resources/common_ids.h>

// Runs the method-set dialog on the current settings and takes its values over only on OK; any
// mode but 1 empties the name.
void ReviewDoc::OnMethSetOptions()
{
    MethodSetOptionDlg dialog(m_nMethSetMode, m_methSetName, m_bProcessOnSelect);
    if (dialog.DoModal() != IDOK)
        return;
    m_nMethSetMode = dialog.m_nMode;
    m_bProcessOnSelect = dialog.m_bProcessOnSelect;
    m_methSetName = m_nMethSetMode == 1 ? dialog.m_name : CString();
}
