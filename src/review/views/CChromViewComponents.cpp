// The processing method's components over the chromatogram: shown on the user's choice with their
// windows, and, when the user may change the method, a component's time moved by dragging its line (with
// Ctrl the components before it follow in proportion) or its window widened by dragging a window's edge.
#include "CChromView.h"
#include "GrComponent.h"

#include <dialogs/PMModFlags.h>
#include <framework/ui/windows/CCmdUI.h>
#include <model/data/ChromDB.h>
#include <model/data/ProcMethLC.h>
#include <model/data/ProcMethParams.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>
#include <views/ComponentMarker.h>

namespace {

// The current method's parameters when they are an LC method's, whose components the plot shows.
bool lcParams(const ReviewDoc* doc, ProcMethParams& params)
{
    return doc != nullptr && doc->m_pProcMeth != nullptr &&
           doc->m_pProcMeth->IsKindOf(RUNTIME_CLASS(ProcMethLC)) &&
           ProcMethParams::Decode(*doc->m_pProcMeth, params) == 0;
}

} // namespace

void CChromView::OnToggleComponents()
{
    toggleOverlay(&CChromView::m_showComponents);
}

void CChromView::OnUpdateToggleComponents(CCmdUI* ui)
{
    updateOverlay(ui, m_showComponents);
    // The windows and the naming lines are one overlay or the other.
    if (m_showNaming) {
        ui->Enable(false);
        ui->SetCheck(0);
    }
}

CString CChromView::currentChannel() const
{
    const ReviewDoc* doc = review();
    const RvData* entry = doc != nullptr ? doc->m_pCurrentEntry : nullptr;
    return entry != nullptr && entry->m_pChromDB != nullptr ? entry->m_pChromDB->channel : CString();
}

void CChromView::drawComponents(CDC* dc)
{
    ProcMethParams params;
    if (!m_showComponents || !lcParams(review(), params))
        return;
    GrComponent components;
    components.SetComponents(&params.components, currentChannel());
    drawOverlay(dc, components);
}

bool CChromView::startComponentDrag(CPoint point, bool ctrl)
{
    ProcMethParams params;
    MDC mdc = GetPlot()->MakeMDC(nullptr);
    if (!m_showComponents || PMModFlags::LockedAndHasPriv() || !lcParams(review(), params) ||
        !mdc.GetPlotArea().PtInRect(point))
        return false;
    GrComponent components;
    components.SetComponents(&params.components, currentChannel());
    PickRegion region = Grob::CalcPickRegion(mdc, point);
    if (!components.Picked(mdc, GetDrawDef(), region))
        return false;
    const Component& picked = params.components[size_t(components.pickedComponent)];
    m_drag.component = components.pickedComponent;
    m_drag.window = components.windowPicked;
    m_drag.ctrl = ctrl;
    trackMarker(std::make_unique<ComponentMarker>(GetInteractor(), GetPlot(), this, picked.retentionTime,
                                                  GrComponent::HalfWidth(picked), m_drag.window),
                point);
    return true;
}

void CChromView::moveComponent(double time)
{
    ReviewDoc* doc = review();
    ProcMethParams params;
    if (!lcParams(doc, params) || m_drag.component >= int(params.components.size()))
        return;
    Component& moved = params.components[size_t(m_drag.component)];
    const double was = moved.retentionTime;
    if (m_drag.window) {
        moved.windowAbsolute = std::abs(time - was);
        moved.windowPercent = 0.0;
    } else {
        // The earlier components keep their places relative to this one; one without a time of its own
        // has none to move.
        if (m_drag.ctrl && was != 0.0)
            for (Component& c : params.components)
                if (&c != &moved && GrComponent::HasTime(c) && c.retentionTime < was)
                    c.retentionTime *= 1.0 + (time - was) / was;
        moved.retentionTime = time;
    }
    params.Encode(*doc->m_pProcMeth);
    if (doc->m_pModFlags != nullptr)
        doc->m_pModFlags->SetModified(3);
    doc->UpdateAllViews(nullptr, reviewhint::kMethodChanged, doc->m_pModFlags);
    doc->UpdateAllViews(nullptr, reviewhint::kComponents);
}
