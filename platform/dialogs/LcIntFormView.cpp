#include "LcIntFormView.h"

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
