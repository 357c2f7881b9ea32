/*
 * Moves four integration settings between edit fields and the method's IntParam, and checks that
 * the timed events are usable. DoDataExchange serves both directions; when saving, it fills a
 * copy, passes it to CheckEvents and only then stores it. An edit in one of the fields marks the
 * integration part modified. CheckEvents and CalculatePeakWidths are static, so they can be used
 * without a page.
 */
#include "LcIntFormView.h"

#include <base/data/FieldDefs.h>
#include <base/ui/FieldExchange.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/MessageMap.h>
#include <model/data/IntParam.h>
#include <model/data/ProcMethParams.h>
#include <processing/Proc.h>
#include <processing/ProcStatus.h>
#include <resources/Resources.h>
#include <resources/integrate_ids.h>
#include <resources/procforms_ids.h>

#include "PMTabWnd.h"

IMPLEMENT_DYNCREATE(LcIntFormView, PMTabFormView)

BEGIN_MESSAGE_MAP(LcIntFormView, PMTabFormView)
ON_CONTROL_RANGE(EN_CHANGE, IDC_PM_PEAK_WIDTH, IDC_PM_MIN_HEIGHT, &LcIntFormView::OnFieldChanged)
END_MESSAGE_MAP()

namespace {

// Pairs each control with the number of its field definition.
const IdMap kIntegrationFields[] = {
    {IDC_PM_PEAK_WIDTH, 29045},
    {IDC_PM_THRESHOLD, 29044},
    {IDC_PM_MIN_AREA, 29042},
    {IDC_PM_MIN_HEIGHT, 29043},
};

} // namespace

LcIntFormView::LcIntFormView() : PMTabFormView(IDD_PM_INTEGRATION_PAGE) {}
LcIntFormView::~LcIntFormView() = default;

void LcIntFormView::DoDataExchange(CDataExchange* pDX)
{
    PMTabFormView::DoDataExchange(pDX);
    ProcMethParams* params = Params();
    if (params == nullptr) {
        // Without a method the fields stay empty and cannot be typed into.
        for (const IdMap& row : kIntegrationFields)
            if (CWnd* field = GetDlgItem(row.ctlId)) {
                field->SetWindowText(CString());
                field->EnableWindow(FALSE);
            }
        return;
    }
    for (const IdMap& row : kIntegrationFields)
        if (CWnd* field = GetDlgItem(row.ctlId))
            field->EnableWindow(TRUE);
    // Read into a copy: a refused value leaves the method's parameters as they were.
    IntParam edited = params->intParam;
    DDX_Fields(pDX, &edited, IntParam::GetFieldDefs(), kIntegrationFields);
    if (!pDX->m_bSaveAndValidate)
        return;
    CString message;
    // The exchange argument is false because the fields have just been read into the copy.
    if (!CheckEvents(&edited, &message, false, nullptr)) {
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        // The assignment below relies on Fail not returning, as in MFC, where it throws.
        pDX->Fail();
    }
    params->intParam = edited;
}

void LcIntFormView::OnFieldChanged(UINT)
{
    MarkModified(PMTabWnd::kIntegrationPart);
}

bool LcIntFormView::CheckEvents(IntParam* params, CString* message, bool exchange, LcIntFormView* view)
{
    if (params == nullptr)
        return true;
    // When the fields cannot be read, the result is false and the message stays as it was.
    if (exchange && view != nullptr && !view->TakeParams())
        return false;
    int bad = -1;
    const int status = Proc::CheckEvents(*params, bad);
    if (status == 0)
        return true;
    // The index counts from 0 and the text from 1: index 2 is reported as event 3.
    if (message != nullptr)
        *message =
            Resources::format(IDS_INTEGRATION_EVENT_UNUSABLE, bad + 1, CString(ProcStatusText(status)));
    return false;
}

void LcIntFormView::CalculatePeakWidths(CComboBox& box, double interval, double factor)
{
    // The typed text is saved before the list is cleared and put back at the end. With an interval
    // of 0.01 and a factor of 1, the entries run from 0.1 (10 points) to 3 (300 points).
    const CString typed = box.GetWindowTextValue();
    box.ResetContent();
    const FieldDef* def = IntParam::GetFieldDefs().GetDef(29045);
    // Points across a peak at its base: fewer than ten cannot tell a peak from noise.
    for (const int points : {10, 15, 20, 30, 45, 60, 90, 120, 180, 240, 300})
        box.AddString(def->DoubleToString(interval * factor * points));
    box.SetWindowText(typed);
}
