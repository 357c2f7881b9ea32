/*
 * Draws the visible spectra in two passes, plain ones then highlighted ones, so a marked spectrum
 * lies on top whatever its index; each uses the shared scale or, when normalised, its own.
 */
#include "SRDrawable.h"

#include "Grob.h"

void SRDrawable::DrawViewport(MDC& mdc)
{
    const auto draw = [&](Grob* grob) {
        WorldRect own{0.0, -1.0e300, 0.0, 1.0e300};
        if (m_normalized && grob->GetMinMax(GetDrawDef(), own) && own.top > own.bottom) {
            const WorldRect& world = mdc.GetWorld();
            // Headroom of five percent: a spectrum from 0 to 200 gets a top of 210.
            const double room = (own.top - own.bottom) * 0.05;
            MDC scaled(mdc.GetDC(), mdc.GetPlotArea(), WorldRect{world.left, own.top + room, world.right, own.bottom});
            grob->Draw(scaled, GetDrawDef());
        } else {
            grob->Draw(mdc, GetDrawDef());
        }
    };
    for (const bool highlighted : {false, true})
        for (int i = 0; i < GetGrobCount(); ++i)
            if (Grob* grob = GetGrob(i); grob->IsVisible() && grob->IsHighlighted() == highlighted)
                draw(grob);
}
