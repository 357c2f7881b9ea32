// The GPC plots of the result window's lower tabs: the distribution, the viscosity law, the
// light-scattering data and conformation, and the universal calibration. Each shows one peak of the
// review's current entry, drawn by the plot definition the review keeps for it; they differ only in that
// definition and in the distribution they plot.
#pragma once

#include <views/PlotView2D.h>

class DrawDef2D;
class Dists;
class GpcDistDrawable;
class ReviewDoc;
class Result;

class GpcPlotView : public PlotView2D
{
    DECLARE_DYNAMIC(GpcPlotView)
public:
    void OnInitialUpdate() override;
    void PropertiesUpdate() override;
    GpcDistDrawable* GetGpcDrawable() const;
    // The index of the main result's peak the plot shows; -1 without one.
    int ShownPeak() const { return m_peak; }

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    void OnPrintCommand();
    void OnUpdateNotBusy(CCmdUI* ui);
    ReviewDoc* document() const;
    virtual DrawDef2D* definition(ReviewDoc& doc) const = 0;
    // The distribution the plot draws of the main result's peak: the GPC result's own by default.
    virtual const Dists* distributionOf(const Result* result, int peak) const;

private:
    void takeDefinition();
    // The peak for the current entry: the selected one (on a sub-result entry the main result's peak
    // that spans it), else the first of the main result that carries a distribution.
    void showPeak();

    int m_peak = -1;

    DECLARE_MESSAGE_MAP()
};

// The light-scattering plots draw the distribution the light-scattering detectors measured; a result
// without one leaves them empty.
class LsGpcPlotView : public GpcPlotView
{
    DECLARE_DYNAMIC(LsGpcPlotView)
protected:
    const Dists* distributionOf(const Result* result, int peak) const override;
};
