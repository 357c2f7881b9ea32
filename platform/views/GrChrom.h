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
    // The curve's extent with room below its lowest value or baseline, so that a baseline on flat ground
    // lies above the time axis where it can be seen and grabbed.
    bool GetMinMax(const DrawDef2D* def, WorldRect& rect) const override;

    void SetPeaks(std::vector<GrPeak> peaks) { m_peaks = std::move(peaks); }
    const std::vector<GrPeak>& GetPeaks() const { return m_peaks; }
    // The world rectangle that shows peak `index` with `marginPercent` of its width on either side and
    // its apex at full height; empty when there is no such peak.
    WorldRect ScaleToPeak(int index, double marginPercent = 100.0) const;

    // What a click on the curve does besides selecting: the view sets it from the user's choice.
    enum class Gesture
    {
        MoveBounds,    // baseline ends are dragged, a click in a peak selects it
        DrawBaseline,  // a press on the curve starts a new baseline; drop lines are dragged
        SplitPeak,     // a click splits the peak there
        BaselinePoint, // a click forces the baseline through the signal there, or at a drop line's time
    };
    Gesture gesture = Gesture::MoveBounds;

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
    bool manualDrawEnabled = false; // the gesture draws baselines and drags drop lines

private:
    void clearPick();
    // The drop line of a peak within the region: its peak's index and whether it is the left one.
    bool pickDropLine(const PickRegion& region, int& peak, bool& left) const;
    // The peak whose time range holds the region's time and whose area, between baseline and curve, the
    // region touches.
    int peakUnder(const PickRegion& region) const;
    void drawMarkedFraction(MDC& mdc, const DrawDef2D& d);
    // The squares at the selected peak's baseline ends that show where the current curve's ends are taken.
    void drawHandles(MDC& mdc, const DrawDef2D& d);

    std::vector<GrPeak> m_peaks;
};
