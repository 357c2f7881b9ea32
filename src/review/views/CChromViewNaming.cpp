// The LC method's components as time lines the user drags onto a peak: the peak is named for the component
// and the injection calibrated or quantitated on that naming. Shown on the user's choice, in place of the
// component windows, for a user who may calibrate.
#include "CChromView.h"
#include "GrComponent.h"

#include <framework/ui/windows/CCmdUI.h>
#include <model/data/ChromDB.h>
#include <model/data/ProcMethLC.h>
#include <model/data/ProcMethParams.h>
#include <review/ReviewDoc.h>
#include <review/RvData.h>
#include <views/ComponentMarker.h>

namespace {

// The components of the current LC method, when the user may quantitate by naming peaks.
bool namingComponents(const ReviewDoc* doc, ProcMethParams& params)
{
    return doc != nullptr && doc->MayQuantitateByNaming() &&
           ProcMethParams::Decode(*doc->m_pProcMeth, params) == 0;
}

} // namespace

void CChromView::OnToggleNaming()
{
    toggleOverlay(&CChromView::m_showNaming);
}

void CChromView::OnUpdateToggleNaming(CCmdUI* ui)
{
    const ReviewDoc* doc = review();
    const RvData* entry = doc != nullptr ? doc->m_pCurrentEntry : nullptr;
    const bool enabled = doc != nullptr && doc->m_bBusy == 0 && !m_showComponents &&
                         doc->MayQuantitateByNaming() && entry != nullptr && entry->m_pChromDB != nullptr;
    ui->Enable(enabled);
    ui->SetCheck(enabled && m_showNaming ? 1 : 0);
}

void CChromView::drawNaming(CDC* dc)
{
    ProcMethParams params;
    if (!m_showNaming || !namingComponents(review(), params))
        return;
    GrComponent components;
    components.windows = false;
    components.SetComponents(&params.components, currentChannel());
    drawOverlay(dc, components);
}

bool CChromView::startNamingDrag(CPoint point)
{
    ProcMethParams params;
    MDC mdc = GetPlot()->MakeMDC(nullptr);
    if (!m_showNaming || !namingComponents(review(), params) || !mdc.GetPlotArea().PtInRect(point))
        return false;
    GrComponent components;
    components.windows = false;
    components.SetComponents(&params.components, currentChannel());
    PickRegion region = Grob::CalcPickRegion(mdc, point);
    if (!components.Picked(mdc, GetDrawDef(), region) || !components.timeLinePicked)
        return false;
    const Component& picked = params.components[size_t(components.pickedComponent)];
    m_drag.naming = picked.name;
    auto marker = std::make_unique<ComponentMarker>(GetInteractor(), GetPlot(), this, picked.retentionTime,
                                                    GrComponent::HalfWidth(picked), false);
    marker->windowShown = false;
    trackMarker(std::move(marker), point);
    return true;
}
