/*
 * Draws the current calibration curve as one graphic holding the points and a sampled line, and
 * builds it anew on each rebuild. The fill methods also record which curve point each drawn point
 * stands for, since GPC standards without a finite position are skipped. Picking and selecting
 * translate through that record, so the base class deals in curve indices only. The plot owns the
 * graphic; the view keeps a plain pointer to it.
 */
#include "CalibPlotView.h"

#include "CalibCurveFigures.h"
#include "CalibWindowState.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <model/data/Calib.h>
#include <model/data/ProcMethGPC.h>
#include <model/data/ProcMethParams.h>
#include <processing/core/GpcCalibration.h>
#include <resources/Resources.h>
#include <resources/calibwindow_ids.h>
#include <resources/reviewlayout_ids.h>
#include <review/ReviewDoc.h>
#include <views/DrawDef2D.h>
#include <views/GrCalCurve.h>
#include <views/PlotDrawable2D.h>

IMPLEMENT_DYNCREATE(CalibPlotView, CalibPointPlotView)

namespace {

constexpr int kCalibLineSamples = 64;
// A GPC method's calibration kind that calibrates by hydrodynamic volume.
constexpr int kUniversalKind = 2;

// The fitted polynomial sampled from `from` to `to`: response in amount for LC, log size in time for GPC.
void setCurveLine(GrCalCurve& graphic, const CalCurve& curve, double from, double to)
{
    // The loop includes both ends, so 64 steps give 65 samples: from 0 to 32 they lie 0.5 apart.
    std::vector<double> x, y;
    for (int i = 0; i <= kCalibLineSamples; ++i) {
        x.push_back(from + (to - from) * i / kCalibLineSamples);
        y.push_back(calibwindow::CurveResponse(curve, x.back()));
    }
    graphic.SetLine(std::move(x), std::move(y));
}

// What a GPC curve fits of a standard: log M, or for universal calibration log M·[η] with [η] of the
// standards' polymer; NaN while the standard has no molar mass (or the curve no polymer constants).
double gpcLogSize(const CalPoint& point, const CalCurve& curve, bool universal)
{
    // The constants come from the curve, not from the point, so all standards share one polymer
    // here. For M 100000 and [η] 50 the universal size is log10(5000000), about 6.7, against 5 for
    // plain log M.
    const kw::proc::MarkHouwink polymer{curve.k, curve.alpha};
    if (!(point.amount > 0.0) || (universal && !polymer.valid()))
        return std::numeric_limits<double>::quiet_NaN();
    return std::log10(universal ? point.amount * polymer.intrinsicViscosity(point.amount) : point.amount);
}

// A curve relates amounts to areas, or to heights for a component the method measures by height.
CString responseTitle(const ReviewDoc& doc, const CalCurve& curve)
{
    // The component is looked up by the curve's name; without a readable method or a matching
    // component the title says area.
    ProcMethParams params;
    const Component* component =
        doc.m_pProcMeth != nullptr && ProcMethParams::Decode(*doc.m_pProcMeth, params) == 0
            ? params.Find(curve.name)
            : nullptr;
    const bool byHeight = component != nullptr && component->useHeight;
    return Resources::string(byHeight ? IDS_FIELD_PEAK_HEIGHT : IDS_FIELD_PEAK_AREA);
}

} // namespace

CalibPlotView::CalibPlotView() = default;
CalibPlotView::~CalibPlotView() = default;

void CalibPlotView::applyPlotDefinition()
{
    ReviewDoc* doc = document();
    if (doc == nullptr)
        return;
    DrawDef2D* def = calibwindow::IsGpc(*doc) ? doc->m_pGpcCalPlotDef.get() : doc->m_pLcCalPlotDef.get();
    // A definition already in use is not set again.
    if (def != nullptr && def != GetDrawDef())
        SetDrawDef(def, 0);
}

void CalibPlotView::rebuildGraphic()
{
    ReviewDoc* doc = document();
    PlotDrawable2D* plot = GetDrawable();
    if (doc == nullptr || plot == nullptr)
        return;
    // Both figures have to be read before the graphic is removed from the plot that owns it.
    const int keptSelection = m_graphic != nullptr ? m_graphic->GetSelectedPoint() : -1;
    const std::size_t keptCount = m_graphic != nullptr ? m_graphic->GetPoints().size() : 0;
    if (m_graphic != nullptr)
        plot->RemoveGrob(m_graphic, true);
    m_graphic = nullptr;
    // The fill methods append to this list, so entries of the previous graphic must go first.
    m_pointOfGraphic.clear();
    applyPlotDefinition();
    const CalCurve* curve = calibwindow::CurrentCurve(*doc);
    // The previous curve is compared by address only and never followed, so it does no harm if
    // that curve is gone by now.
    const bool sameCurve = curve != nullptr && curve == m_shownCurve && curve->points.size() == keptCount;
    m_shownCurve = curve;
    if (curve != nullptr) {
        const ProcMethGPC* gpc = calibwindow::GpcMethod(*doc);
        auto graphic = std::make_unique<GrCalCurve>();
        if (gpc != nullptr)
            fillGpcGraphic(*graphic, *curve, gpc->calibrationKind == kUniversalKind);
        else
            fillLcGraphic(*graphic, *curve);
        // The kept selection is an index into the graphic's points, not the curve's, so it goes
        // straight back without translation.
        if (sameCurve)
            graphic->SetSelectedPoint(keptSelection);
        // The plain pointer has to be taken before the move, which leaves the unique_ptr empty.
        m_graphic = graphic.get();
        plot->AddGrob(std::move(graphic));
        plot->xAxisTitle = gpc != nullptr ? Resources::string(IDS_FIELD_CALPOINT_RT)
                                          : Resources::string(IDS_FIELD_PEAK_AMOUNT);
        plot->yAxisTitle = gpc == nullptr ? responseTitle(*doc, *curve)
                                          : Resources::string(gpc->calibrationKind == kUniversalKind
                                                                  ? IDS_FIELD_CALPOINT_LOG_HV
                                                                  : IDS_FIELD_CALPOINT_LOG_M);
    }
    // Comes after the graphic is added so that the default range takes in the new points; setting
    // it as the world replaces the range shown before.
    plot->RecalcDefaultWorld();
    plot->SetWorld(plot->GetDefaultWorld());
    Redraw();
}

// Every LC point is drawn, so the index record is simply 0, 1, 2 and so on. The line starts at
// amount 0 rather than at the lowest standard, and needs fitted coefficients and at least one
// amount above 0.
void CalibPlotView::fillLcGraphic(GrCalCurve& graphic, const CalCurve& curve)
{
    std::vector<GrCalCurve::Point> points;
    double largest = 0.0;
    for (const CalPoint& p : curve.points) {
        m_pointOfGraphic.push_back(int(points.size()));
        points.push_back({p.amount, p.response, !p.detached && p.included != 0});
        largest = std::max(largest, p.amount);
    }
    graphic.SetPoints(std::move(points));
    if (!curve.coefficients.empty() && largest > 0.0)
        setCurveLine(graphic, curve, 0.0, largest);
}

// Skipped standards make drawn and curve indices differ: if the second of four has no molar mass,
// the record reads 0, 2, 3.
void CalibPlotView::fillGpcGraphic(GrCalCurve& graphic, const CalCurve& curve, bool universal)
{
    std::vector<GrCalCurve::Point> points;
    double earliest = 0.0, latest = 0.0;
    for (std::size_t i = 0; i < curve.points.size(); ++i) {
        const CalPoint& p = curve.points[i];
        const double logSize = gpcLogSize(p, curve, universal);
        if (!std::isfinite(logSize) || !std::isfinite(p.response))
            continue;
        // The first drawn point sets both limits; otherwise the starting 0.0 would stay the
        // earliest time.
        earliest = points.empty() ? p.response : std::min(earliest, p.response);
        latest = points.empty() ? p.response : std::max(latest, p.response);
        m_pointOfGraphic.push_back(int(i));
        points.push_back({p.response, logSize, !p.detached && p.included != 0});
    }
    graphic.SetPoints(std::move(points));
    // With one standard, or all at the same time, there is no span to draw a line across.
    if (!curve.coefficients.empty() && latest > earliest)
        setCurveLine(graphic, curve, earliest, latest);
}

int& CalibPlotView::includeFlag(CalPoint& point) const
{
    return point.included;
}

// Returns a curve index, or -1 when nothing is picked or the graphic's index has no entry in the
// record.
int CalibPlotView::pickedPoint() const
{
    const int picked = m_graphic != nullptr ? m_graphic->GetPickedPoint() : -1;
    return picked >= 0 && picked < int(m_pointOfGraphic.size()) ? m_pointOfGraphic[std::size_t(picked)] : -1;
}

// The reverse lookup: with the record 0, 2, 3, curve point 2 is drawn point 1. A point that is not
// drawn, or a negative index, clears the selection.
void CalibPlotView::selectPoint(int index)
{
    if (m_graphic == nullptr)
        return;
    const auto at = std::find(m_pointOfGraphic.begin(), m_pointOfGraphic.end(), index);
    m_graphic->SetSelectedPoint(
        index >= 0 && at != m_pointOfGraphic.end() ? int(at - m_pointOfGraphic.begin()) : -1);
}

CString CalibPlotView::printTitle() const
{
    return Resources::string(IDS_CALIB_TAB_CURVE);
}
