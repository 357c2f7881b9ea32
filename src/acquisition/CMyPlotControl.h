// One pane of the run-samples plot view: a plot of one or more live traces, each curve with the unit
// text of its channel (the y-axis title while they agree). Data arriving keeps a zoomed plot's ranges. A
// right click offers hiding the plot, reviewing the data being acquired, the channel choices and the
// plot's properties.
#pragma once

#include <framework/core/CString.h>
#include <memory>
#include <vector>
#include <views/DrawDef2D.h>
#include <views/MDC.h>
#include <views/PlotControl.h>

class CDrummelinView;
class GrCurve;
class PlotInfo;

class CMyPlotControl : public PlotControl
{
    DECLARE_DYNAMIC(CMyPlotControl)
public:
    // The context menu's commands.
    static constexpr UINT kHidePlotCommand = 22938;
    static constexpr UINT kReviewAcquiredCommand = 22970;
    static constexpr UINT kCustomizeChannelsCommand = 22939;
    static constexpr UINT kPropertiesCommand = 6461;
    // What the acquisition bar does for the review command.
    static constexpr UINT kBarReviewCommand = 20926;

    explicit CMyPlotControl(CDrummelinView* view);
    ~CMyPlotControl() override;

    const DrawDef2D& GetDefinition() const { return m_def; }
    void SetDefinition(const DrawDef2D& def);
    unsigned GetFeatures() const;
    void SetFeatures(unsigned features);
    // The time range the plot shows while it is not zoomed.
    void SetXRange(double from, double to);
    void SetXAxisTitle(const CString& title);

    // Adds the curve (the plot owns it) with its pen by its position.
    GrCurve* AddCurve(std::unique_ptr<GrCurve> curve, const CString& units, const CString& title);
    // Removes and deletes the curve; the others are numbered again.
    void RemoveCurve(GrCurve* curve);
    int CurveCount() const { return int(m_curves.size()); }
    // Position of the curve in the plot, -1 when it is not there.
    int CurvePosition(const GrCurve* curve) const;
    bool AllUnitsEqual() const;
    // Turns the y autoscale on or off (a fixed scale uses the definition's y limits); true when it changed.
    bool SetAutoscale(bool on);
    // Curves of different units share no fixed scale: the autoscale is on until they agree again.
    bool IsAutoscaleForced() const { return m_autoscaleForced; }
    // The look edited in the plot properties; the time range stays the view's.
    void OpenProperties();
    // Takes the look edited in the properties.
    void ApplyProperties(const DrawDef2D& def);
    bool IsZoomed() const;
    // After new data reached the curves: the plot follows them unless it is zoomed.
    void RecalcKeepingZoom();
    void MarkForRecalculation() { m_recalcNeeded = true; }
    bool NeedsRecalculation() const { return m_recalcNeeded; }
    // The trace of the plot's only curve, or null.
    PlotInfo* GetSingleTrace() const;

    void OnRButtonUp(UINT flags, CPoint point) override;

protected:
    void PostNcDestroy() override;

private:
    void renumberCurves();
    // The fixed-scale feature follows the definition's y autoscale.
    void applyAutoscaleFeature();
    // The range of a spectrum of a spectral channel whose values span too little; empty otherwise.
    WorldRect spectrumRange() const;

    bool m_recalcNeeded = false;
    CDrummelinView* m_view;
    DrawDef2D m_def;
    std::vector<GrCurve*> m_curves;
    std::vector<CString> m_units;
    bool m_autoscaleForced = false;
    bool m_autoscaleBefore = true; // the y autoscale before it was forced
};
