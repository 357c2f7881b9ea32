#include "LcIntFormView.h"

#include <base/data/FieldDefs.h>
#include <framework/ui/windows/CComboBox.h>
#include <model/data/IntParam.h>
#include <processing/Proc.h>
#include <processing/ProcStatus.h>
#include <resources/Resources.h>
#include <resources/integrate_ids.h>

IMPLEMENT_DYNCREATE(LcIntFormView, CView)

LcIntFormView::LcIntFormView() = default;
LcIntFormView::~LcIntFormView() = default;

void LcIntFormView::OnDraw(CDC*) {}

bool LcIntFormView::CheckEvents(IntParam* params, CString* message, bool, LcIntFormView*)
{
    if (params == nullptr)
        return true;
    int bad = -1;
    const int status = Proc::CheckEvents(*params, bad);
    if (status == 0)
        return true;
    if (message != nullptr)
        *message =
            Resources::format(IDS_INTEGRATION_EVENT_UNUSABLE, bad + 1, CString(ProcStatusText(status)));
    return false;
}

void LcIntFormView::CalculatePeakWidths(CComboBox& box, double interval, double factor)
{
    const CString typed = box.GetWindowTextValue();
    box.ResetContent();
    const FieldDef* def = IntParam::GetFieldDefs().GetDef(29045);
    // Points across a peak at its base: fewer than ten cannot tell a peak from noise.
    for (const int points : {10, 15, 20, 30, 45, 60, 90, 120, 180, 240, 300})
        box.AddString(def->DoubleToString(interval * factor * points));
    box.SetWindowText(typed);
}
