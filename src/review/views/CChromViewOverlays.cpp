// The method's overlays over the chromatogram (its integration events, its components): each shown in
// every chromatogram view of the document on the user's choice, and drawn over the plot each paint.
#include "CChromView.h"

#include <framework/ui/windows/CCmdUI.h>
#include <review/ReviewDoc.h>

void CChromView::toggleOverlay(bool CChromView::*shown)
{
    forEachChromView([shown, show = !(this->*shown)](CChromView& view) {
        view.*shown = show;
        view.Invalidate(FALSE);
    });
}

void CChromView::updateOverlay(CCmdUI* ui, bool shown)
{
    ReviewDoc* doc = review();
    ui->Enable(doc != nullptr && doc->m_bBusy == 0);
    ui->SetCheck(shown ? 1 : 0);
}

void CChromView::drawOverlay(CDC* dc, Grob& overlay)
{
    if (GetDrawDef() == nullptr)
        return;
    MDC mdc = GetPlot()->MakeMDC(dc);
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(&mdc.GetPlotArea());
    overlay.Draw(mdc, GetDrawDef());
    dc->RestoreDC(saved);
}
