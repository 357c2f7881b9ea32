/*
 * Passes the table's row selection and Delete key to the parent page. PeakPage finds that page by
 * a cast at each call; under any other parent a selection goes unreported and Delete takes the
 * base table's handling.
 */
#include "WizardPeakTable.h"

#include <framework/ui/windows/AfxMessageBox.h>

BEGIN_MESSAGE_MAP(WizardPeakTable, TableControl)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

WizardPeakTablePage* WizardPeakTable::PeakPage() const
{
    return dynamic_cast<WizardPeakTablePage*>(GetParent());
}

void WizardPeakTable::RowSelected(int row)
{
    if (WizardPeakTablePage* page = PeakPage())
        page->RowSelected(row);
}

void WizardPeakTable::ShowRefusal(const CString& reason)
{
    if (!reason.IsEmpty())
        AfxMessageBox(reason, MB_OK | MB_ICONWARNING);
}

void WizardPeakTable::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    WizardPeakTablePage* page = PeakPage();
    if (nChar == VK_DELETE && page != nullptr && !Table().IsEditing())
        page->DeleteSelectedRows();
    else
        TableControl::OnKeyDown(nChar, nRepCnt, nFlags);
}
