// The drawing properties of the mass-analysis window's spectra: the library's look pages over a copy of
// the spectra's definition. Apply shows the edited look at once without closing; OK does too and closes.
#pragma once

#include <views/MPreviewSheet.h>

class SpectrumAnalysisPlotView;

class SpectrumAnalysisPlotPropSheet : public MPreviewSheet
{
    DECLARE_DYNAMIC(SpectrumAnalysisPlotPropSheet)
public:
    // Edits `copy`, a copy of the view's spectrum definition.
    SpectrumAnalysisPlotPropSheet(SpectrumAnalysisPlotView* view, DrawDef2D& copy);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    SpectrumAnalysisPlotView* m_view;
};
