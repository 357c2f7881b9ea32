/*
 * Turns the figures of one peak into two curves and two legend texts, and draws a vertical line at
 * the marked spectrum. DisplayPeak rebuilds all of this on each call. It copies the times into
 * m_times, so that DrawViewport can place the line later without the caller's peak.
 */
#include "PurityDrawable.h"

#include "DrawDef2D.h"
#include "GrCurve.h"

#include <cmath>
#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CPen.h>
#include <resources/Resources.h>
#include <resources/purity_ids.h>
#include <resources/reviewlayout_ids.h>

void PurityDrawable::DisplayPeak(const Peak* peak, int spectrumIndex)
{
    DeleteAllGrobs();
    // Emptied before the test for null, so that no text or mark of an earlier peak stays behind.
    m_text1 = m_text2 = CString();
    m_times.clear();
    m_marked = -1;
    xAxisTitle = Resources::string(IDS_AXIS_TIME);
    yAxisTitle = Resources::string(IDS_PURITY_AXIS_ANGLE);
    if (peak != nullptr && !peak->times.empty()) {
        m_times = peak->times;
        addCurve(peak->times, peak->angles, DrawDef2D::PoolPen(0), Resources::string(IDS_PURITY_ANGLE_CURVE));
        addCurve(peak->times, peak->thresholds, DrawDef2D::PoolPen(1),
                 Resources::string(IDS_PURITY_THRESHOLD_CURVE));
        m_text1 = Resources::format(IDS_PURITY_PEAK_FIGURES, peak->angle, peak->threshold);
        // An angle equal to the threshold counts as impure, and so does a NaN, since the
        // comparison is then false.
        m_text2 =
            Resources::string(peak->angle < peak->threshold ? IDS_PURITY_PEAK_PURE : IDS_PURITY_PEAK_IMPURE);
        // Keeps m_marked at -1 or at a valid index, which GetMarkedTime relies on. With 5 spectra,
        // index 4 is marked and index 5 is not.
        if (spectrumIndex >= 0 && spectrumIndex < int(m_times.size()))
            m_marked = spectrumIndex;
    }
    RecalcDefaultWorld();
    SetRedraw();
}

bool PurityDrawable::GetMarkedTime(double& time) const
{
    if (m_marked < 0)
        return false;
    time = m_times[std::size_t(m_marked)];
    return true;
}

void PurityDrawable::addCurve(const std::vector<double>& times, const std::vector<double>& values, int pen,
                              const CString& title)
{
    // A spectrum without signal has no angle: the curve leaves it out rather than breaking on it.
    std::vector<double> x, y;
    for (std::size_t i = 0; i < times.size() && i < values.size(); ++i)
        if (std::isfinite(values[i])) {
            x.push_back(times[i]);
            y.push_back(values[i]);
        }
    auto curve = std::make_unique<GrCurve>();
    curve->Init(std::move(x), std::move(y));
    curve->SetPen(pen);
    curve->SetTitle(title);
    AddGrob(std::move(curve));
}

void PurityDrawable::DrawViewport(MDC& mdc)
{
    // The base draws first, so the marker line lies over its picture.
    PlotDrawable2D::DrawViewport(mdc);
    double time = 0.0;
    if (!GetMarkedTime(time))
        return;
    CDC* dc = mdc.GetDC();
    const int saved = dc->SaveDC();
    CPen pen(PS_SOLID, 1, GetDrawDef()->markerColour);
    dc->SelectObject(&pen);
    const WorldRect& w = mdc.GetWorld();
    dc->MoveTo(mdc.WorldToLogical(time, w.bottom));
    dc->LineTo(mdc.WorldToLogical(time, w.top));
    // Takes the local pen out of the context before its destructor deletes it.
    dc->RestoreDC(saved);
}
