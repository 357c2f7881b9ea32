/*
 * Draws the viscosity-law plot by building a new GrVLCalCurve from the current curve at each
 * rebuild: one standard per calibration point, the fitted line, then axes and world. The plot
 * drawable takes over the graphic, and the view keeps a bare pointer, m_graphic, which picking,
 * selecting and the plot definition test for null. Standards are pushed in the order of the
 * curve's points, so a standard's index is also its point's index.
 */
#include "CalibVLPlotView.h"

#include "CalibGpcPoint.h"
#include "CalibPlotsTabWnd.h"
#include "CalibWindowState.h"

#include <algorithm>
#include <cmath>
#include <model/data/Calib.h>
#include <processing/core/Viscometry.h>
#include <resources/Resources.h>
#include <resources/calibwindow_ids.h>
#include <review/ReviewDoc.h>
#include <views/DrawDef2D.h>
#include <views/GrVLCalCurve.h>
#include <views/PlotDrawable2D.h>

IMPLEMENT_DYNCREATE(CalibVLPlotView, CalibPointPlotView)

namespace {

// The Mark-Houwink law through the standards taking part, as a line in log M from the lightest to the
// heaviest standard; nothing while fewer than two distinct masses take part.
void setViscosityLawLine(GrVLCalCurve& graphic, const std::vector<GrVLCalCurve::Standard>& standards)
{
    std::vector<double> weights, viscosities, masses;
    double lightest = 0.0, heaviest = 0.0;
    for (const GrVLCalCurve::Standard& s : standards) {
        weights.push_back(s.included ? 1.0 : 0.0);
        viscosities.push_back(s.viscosity);
        masses.push_back(s.molarMass);
        // Only positive values have a logarithm; zero in `lightest` means that no standard has
        // been taken yet. The included flag is not tested here, so a standard left out of the fit
        // can still lengthen the line.
        if (s.molarMass > 0.0 && s.viscosity > 0.0) {
            lightest = lightest > 0.0 ? std::min(lightest, s.molarMass) : s.molarMass;
            heaviest = std::max(heaviest, s.molarMass);
        }
    }
    kw::proc::MarkHouwink law;
    // A standard left out stays in the lists with weight 0, which keeps the three vectors in step.
    // When the fit fails, the graphic keeps its standards and gets no line.
    if (kw::proc::Viscometry::fitMarkHouwink(weights, viscosities, masses, law) != kw::proc::Status::Ok)
        return;
    std::vector<double> x, y;
    for (double m : {lightest, heaviest}) {
        x.push_back(std::log10(m));
        // The law is straight in logarithms, so two end points are enough. With k = 0.0001 and
        // alpha = 0.7, a mass of 100000 gives -4 + 0.7 * 5 = -0.5.
        y.push_back(std::log10(law.k) + law.alpha * std::log10(m));
    }
    graphic.SetLine(std::move(x), std::move(y));
}

} // namespace

CalibVLPlotView::CalibVLPlotView() = default;
CalibVLPlotView::~CalibVLPlotView() = default;

void CalibVLPlotView::rebuildGraphic()
{
    ReviewDoc* doc = document();
    PlotDrawable2D* plot = GetDrawable();
    if (doc == nullptr || plot == nullptr)
        return;
    // Read while the old graphic is still in the plot and given to its successor below, so a
    // rebuild keeps the selection.
    const int keptSelection = m_graphic != nullptr ? GetCurveGraphic()->GetSelectedStandard() : -1;
    if (m_graphic != nullptr)
        plot->RemoveGrob(m_graphic, true);
    m_graphic = nullptr;
    const CalCurve* curve = shownCurve(*doc);
    if (auto* tabs = dynamic_cast<CalibPlotsTabWnd*>(GetParent()))
        tabs->ShowVLTab(curve != nullptr);
    // The old graphic is already out and m_graphic is null, so the redraw shows a plot without a
    // curve.
    if (curve == nullptr) {
        Redraw();
        return;
    }
    if (DrawDef2D* def = doc->m_pGpcViscCalPlotDef.get(); def != nullptr && def != GetDrawDef())
        SetDrawDef(def, 0);
    std::vector<GrVLCalCurve::Standard> standards;
    // A detached point counts as left out whatever its viscosity flag says.
    for (const CalPoint& p : curve->points)
        standards.push_back(
            {p.amount, calibgpc::IntrinsicViscosity(p), !p.detached && p.viscosityIncluded != 0});
    auto graphic = std::make_unique<GrVLCalCurve>();
    graphic->SetStandards(standards);
    setViscosityLawLine(*graphic, standards);
    graphic->SetSelectedStandard(keptSelection);
    // The pointer has to be taken before the move, which leaves `graphic` empty.
    m_graphic = graphic.get();
    plot->AddGrob(std::move(graphic));
    plot->xAxisTitle = Resources::string(IDS_CALIB_VL_AXIS_LOG_M);
    plot->yAxisTitle = Resources::string(IDS_CALIB_VL_AXIS_LOG_IV);
    plot->RecalcDefaultWorld();
    plot->SetWorld(plot->GetDefaultWorld());
    Redraw();
}

const GrVLCalCurve* CalibVLPlotView::GetCurveGraphic() const
{
    return static_cast<const GrVLCalCurve*>(m_graphic);
}

CalCurve* CalibVLPlotView::shownCurve(ReviewDoc& doc) const
{
    return calibwindow::IsGpc(doc) ? calibwindow::CurrentCurve(doc) : nullptr;
}

// Returned by reference, so that a caller changes the flag in the point itself; rebuildGraphic
// reads the same flag.
int& CalibVLPlotView::includeFlag(CalPoint& point) const
{
    return point.viscosityIncluded;
}

void CalibVLPlotView::applyPlotDefinition()
{
    ReviewDoc* doc = document();
    if (doc != nullptr && m_graphic != nullptr && doc->m_pGpcViscCalPlotDef != nullptr)
        SetDrawDef(doc->m_pGpcViscCalPlotDef.get(), 0);
}

int CalibVLPlotView::pickedPoint() const
{
    const GrVLCalCurve* graphic = GetCurveGraphic();
    return graphic != nullptr ? graphic->GetPickedStandard() : -1;
}

void CalibVLPlotView::selectPoint(int index)
{
    if (m_graphic != nullptr)
        static_cast<GrVLCalCurve*>(m_graphic)->SetSelectedStandard(index);
}

CString CalibVLPlotView::printTitle() const
{
    return Resources::string(IDS_CALIB_TAB_VISCOSITY_LAW);
}
