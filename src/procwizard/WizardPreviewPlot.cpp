/*
 * Draws one chromatogram and turns mouse input into picks. ShowChrom replaces the drawn graphic
 * and resets the view; the button handlers then run a tracking band from press to release. On
 * release the band's width decides between a range and a peak, the public picked fields are
 * filled, and only then is the page notified, so it can read them in its handler.
 */
#include "WizardPreviewPlot.h"

#include <algorithm>
#include <review/ChromCurve.h>
#include <framework/ui/windows/DialogTemplateBuilder.h>
#include <model/data/Chrom2D.h>
#include <views/GrChrom.h>
#include <views/PlotDrawable2D.h>
#include <views/PlotInteractor2D.h>
#include <views/PlotTrackerView.h>

IMPLEMENT_DYNAMIC(WizardPreviewPlot, PlotControl)

namespace {
// A drag narrower than this (pixels) is a click.
constexpr int kMinimumDrag = 4;
} // namespace

// A second call returns early, so pages may each call this before creating their dialogs.
void WizardPreviewPlot::RegisterWindowClass()
{
    if (AfxIsControlClassRegistered(kClassName))
        return;
    AfxRegisterControlClass(kClassName, [] {
        auto* plot = new WizardPreviewPlot;
        plot->m_selfDeleting = true;
        return plot;
    });
}

WizardPreviewPlot::WizardPreviewPlot()
    : m_band(std::make_unique<PlotTrackerView>(GetInteractor(), GetDrawable(), this))
{
}

WizardPreviewPlot::~WizardPreviewPlot() = default;

// Only a plot made by the window class deletes itself; one held by other code stays with its
// owner. The deletion must come last, since no member may be touched after it.
void WizardPreviewPlot::PostNcDestroy()
{
    PlotControl::PostNcDestroy();
    if (m_selfDeleting)
        delete this;
}

// A null `def` keeps the look of the previous call. The returned graphic lives in the drawable, so
// the pointer is good only until the next call, which deletes all graphics.
GrChrom* WizardPreviewPlot::ShowChrom(const Chrom2D& chrom, const DrawDef2D* def)
{
    PlotDrawable2D* drawable = GetDrawable();
    drawable->DeleteAllGrobs();
    if (def != nullptr)
        m_def = *def;
    // The preview is small: no legend beside the one curve.
    m_def.legend = false;
    drawable->drawableTitle = !chrom.label.IsEmpty() ? chrom.label : chrom.channel;
    auto graphic = std::make_unique<GrChrom>();
    graphic->Init(ChromCurve(chrom));
    graphic->SetTitle(drawable->drawableTitle);
    graphic->SetPen(DrawDef2D::PoolPen(m_def.GetPen()));
    m_graphic = graphic.get();
    drawable->AddGrob(std::move(graphic));
    SetDrawDef(&m_def);
    ShowFullView();
    return m_graphic;
}

void WizardPreviewPlot::ShowFullView()
{
    GetDrawable()->RecalcDefaultWorld();
    GetInteractor()->FullView();
    Redraw();
}

double WizardPreviewPlot::FullStart() const
{
    return GetDrawable()->GetDefaultWorld().left;
}

double WizardPreviewPlot::FullEnd() const
{
    return GetDrawable()->GetDefaultWorld().right;
}

// Maps a pixel linearly onto the visible time range: with a plot area starting at 50 and 400 wide
// that shows 0 to 20, x = 150 gives 5. An area without width gives the left edge, avoiding a
// division by zero.
double WizardPreviewPlot::timeAt(int x) const
{
    const CRect& area = GetDrawable()->GetPlotArea();
    const WorldRect& world = GetDrawable()->GetWorld();
    if (area.Width() <= 0)
        return world.left;
    return world.left + world.Width() * double(x - area.left) / double(area.Width());
}

// A press outside the plot area starts no band, so the matching release is ignored.
void WizardPreviewPlot::OnLButtonDown(UINT, CPoint point)
{
    SetFocus();
    if (GetDrawable()->GetPlotArea().PtInRect(point))
        m_band->Begin(point);
}

void WizardPreviewPlot::OnMouseMove(UINT, CPoint point)
{
    if (m_band->IsTracking())
        m_band->Track(point);
}

void WizardPreviewPlot::OnLButtonUp(UINT, CPoint point)
{
    if (!m_band->IsTracking())
        return;
    m_band->Track(point);
    const CRect band = m_band->End();
    const CRect& area = GetDrawable()->GetPlotArea();
    // The ends are put in order, so a drag to the left works too, and clipped to the plot area, so
    // the picked times stay within the view.
    const int left = std::max(std::min(band.left, band.right), int(area.left));
    const int right = std::min(std::max(band.left, band.right), int(area.right));
    if (right - left >= kMinimumDrag) {
        pickedStart = timeAt(left);
        pickedEnd = timeAt(right);
        Notify(NotifyRangePicked);
        return;
    }
    // A click: the peak whose span holds the time clicked.
    const double t = timeAt(point.x);
    pickedPeak = -1;
    if (m_graphic != nullptr) {
        const auto& peaks = m_graphic->GetPeaks();
        // Both ends of a peak count as inside, so a click on a border shared by two peaks picks
        // the earlier in the list.
        for (size_t i = 0; i < peaks.size(); ++i)
            if (t >= peaks[i].start && t <= peaks[i].end) {
                pickedPeak = int(i);
                break;
            }
    }
    // A click beside the peaks leaves the drawn selection as it was and tells the page nothing.
    if (pickedPeak < 0)
        return;
    m_graphic->selectedPeak = pickedPeak;
    Redraw();
    Notify(NotifyPeakPicked);
}
