// The review's chromatogram plot. Each chromatogram carries its position number and information label
// at the left end of what is shown of it; in the normalized display mode every chromatogram fills the
// plot's height on its own response scale, so that small and large traces compare by shape.
#pragma once

#include "PlotDrawable2D.h"

class GrChrom;

class ChromDrawable : public PlotDrawable2D
{
public:
    // Gives every chromatogram of the list its position number: in the normalized mode the titled ones
    // 1, 2, 3 … in drawing order and the others 1; in the other modes all 1.
    void NumberCurves();

protected:
    void DrawViewport(MDC& mdc) override;

private:
    void drawLabel(MDC& mdc, const GrChrom& chrom) const;
};
