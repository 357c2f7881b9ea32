// The pattern-match plot of the current result: the pattern over the chromatogram.
#pragma once

#include <views/PlotView2D.h>

class PatternMatchPlotView : public PlotView2D
{
    DECLARE_DYNCREATE(PatternMatchPlotView)
public:
    PatternMatchPlotView();
    ~PatternMatchPlotView() override;
};
