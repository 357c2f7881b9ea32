// The preview plot of the processing-method wizard's pages: the chromatogram under review with the peaks
// the page's settings give. A drag across it picks a stretch of time (told to the page as
// NotifyRangePicked), a click on a peak picks that peak (NotifyPeakPicked); the page decides what the
// pick sets. Zooming is left out, so that a drag always means a pick.
#pragma once

#include <views/DrawDef2D.h>
#include <views/PlotControl.h>

class Chrom2D;
class GrChrom;
class PlotTrackerView;

class WizardPreviewPlot : public PlotControl
{
    DECLARE_DYNAMIC(WizardPreviewPlot)
public:
    static constexpr UINT NotifyRangePicked = 18;
    static constexpr UINT NotifyPeakPicked = 20;
    static constexpr const char* kClassName = "WizardPreviewPlot";
    // Dialog templates name the plot by kClassName.
    static void RegisterWindowClass();

    WizardPreviewPlot();
    ~WizardPreviewPlot() override;

    // Shows the chromatogram with the look of `def` (the review's chromatogram plot definition) and a
    // caption from the chromatogram's label; the graphic belongs to the plot.
    GrChrom* ShowChrom(const Chrom2D& chrom, const DrawDef2D* def);
    void ShowFullView();

    // The time range of the whole chromatogram, as the full view shows it.
    double FullStart() const;
    double FullEnd() const;
    // The last pick: the stretch dragged across, or the peak clicked (-1 none).
    double pickedStart = 0.0;
    double pickedEnd = 0.0;
    int pickedPeak = -1;

    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;

protected:
    void PostNcDestroy() override;

private:
    double timeAt(int x) const;

    std::unique_ptr<PlotTrackerView> m_band;
    GrChrom* m_graphic = nullptr;
    DrawDef2D m_def;
    bool m_selfDeleting = false;
};
