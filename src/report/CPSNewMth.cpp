#include "CPSNewMth.h"

#include <framework/ui/windows/CPropertySheet.h>
#include <model/data/RptMethod.h>
#include <resources/report_ids.h>

IMPLEMENT_DYNAMIC(CPSNewMth, CPSMth)

CPSNewMth::CPSNewMth(RptMethod& method) : CPSMth(IDD_NEW_PAGE, method) {}

BOOL CPSNewMth::OnSetActive()
{
    // The template page may have built another method since this page was last shown.
    UpdateData(FALSE);
    UpdateEnabling();
    ShowSize();
    if (CPropertySheet* sheet = GetSheet())
        sheet->SetWizardButtons(PSWIZB_BACK | (m_method.GetName().IsEmpty() ? PSWIZB_DISABLEDFINISH : PSWIZB_FINISH));
    return CPSMth::OnSetActive();
}

BOOL CPSNewMth::OnWizardFinish()
{
    SetModified(FALSE);
    return UpdateData(TRUE);
}
