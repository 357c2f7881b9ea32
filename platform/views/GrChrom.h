// A chromatogram: its curve with the entry's peaks, drawn with baselines and drop lines. A pick
// reports what was hit (a baseline end, a drop line, a peak, the curve) in the pick members.
#pragma once

#include "GrCurve.h"

#include <vector>

// A peak as the plot needs it: its times and the baseline's values at start and end.
struct GrPeak
{
    double start = 0.0;
    double apex = 0.0;
    double end = 0.0;
    double baselineStart = 0.0;
    double baselineEnd = 0.0;
    CString label;

    // The baseline's value at t.
    double BaselineAt(double t) const
    {
        return end > start ? baselineStart + (baselineEnd - baselineStart) * (t - start) / (end - start)
                           : baselineStart;
    }
};

class GrChrom : public GrCurve
{
public:
    std::unique_ptr<Grob> Clone() const override { return std::make_unique<GrChrom>(*this); }
    void Draw(MDC& mdc, const DrawDef2D* def) override;
    bool Picked(MDC& mdc, const DrawDef2D* def, PickRegion& region) override;

    void SetPeaks(std::vector<GrPeak> peaks) { m_peaks = std::move(peaks); }
    const std::vector<GrPeak>& GetPeaks() const { return m_peaks; }
    // The world rectangle that shows peak `index` with `marginPercent` of its width on either side and
    // its apex at full height; empty when there is no such peak.
    WorldRect ScaleToPeak(int index, double marginPercent = 100.0) const;

    // Presentation state the views set.
    int highlightPen = 6;
    int position = 0;
    CString information;
    int selectedPeak = -1;
    bool drawPeaks = true;
    // The first and last sample index of the fraction to mark; -1, -1 for none.
    std::pair<int, int> markedFraction{-1, -1};

    // The pick report, cleared by every Picked.
    CPoint pickedPoint;
    bool pickedCurve = false;
    bool pickedPeak = false;
    int pickedPeakIndex = -1;
    bool pickedBaselineStart = false;
    bool pickedBaselineEnd = false;
    int editPeakIndex = -1;
    bool pickedDropLeft = false;
    bool pickedDropRight = false;
    bool pickedSplitPoint = false;
    bool pickedBaselinePoint = false;
    bool pickedSpanFirst = false;
    bool pickedSpanLast = false;
    bool manualDrawEnabled = false;

private:
    void clearPick();
    void drawMarkedFraction(MDC& mdc, const DrawDef2D& d);

    std::vector<GrPeak> m_peaks;
};
