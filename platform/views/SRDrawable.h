// The drawable of a spectrum plot: the spectra stacked one row each or overlaid, as the definition's
// display mode says; overlaid, they may be normalised, each drawn over its own y range so that spectra
// of different strength compare by shape. A marked spectrum is drawn last, over the others.
#pragma once

#include "PlotDrawable2D.h"

class SRDrawable : public PlotDrawable2D
{
public:
    void NormalizeYAxis(bool on)
    {
        m_normalized = on;
        SetRedraw();
    }
    bool IsNormalized() const { return m_normalized; }

protected:
    void DrawViewport(MDC& mdc) override;

private:
    bool m_normalized = false;
};
