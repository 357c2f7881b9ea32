#include "CalibVLPlotView.h"

#include "CalibGpcPoint.h"
#include "CalibPlotsTabWnd.h"
#include "CalibPointMenu.h"
#include "CalibWindowState.h"

#include <model/data/Calib.h>
#include <processing/core/Viscometry.h>
#include <resources/Resources.h>
#include <resources/calibwindow_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <views/DrawDef2D.h>
#include <views/GrVLCalCurve.h>
#include <views/PlotDrawable2D.h>

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNCREATE(CalibVLPlotView, PlotView2D)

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
        if (s.molarMass > 0.0 && s.viscosity > 0.0) {
            lightest = lightest > 0.0 ? std::min(lightest, s.molarMass) : s.molarMass;
            heaviest = std::max(heaviest, s.molarMass);
        }
    }
    kw::proc::MarkHouwink law;
    if (kw::proc::Viscometry::fitMarkHouwink(weights, viscosities, masses, law) != kw::proc::Status::Ok)
        return;
    std::vector<double> x, y;
    for (double m : {lightest, heaviest}) {
        x.push_back(std::log10(m));
        y.push_back(std::log10(law.k) + law.alpha * std::log10(m));
    }
    graphic.SetLine(std::move(x), std::move(y));
}

} // namespace

CalibVLPlotView::CalibVLPlotView() = default;
CalibVLPlotView::~CalibVLPlotView() = default;

ReviewDoc* CalibVLPlotView::document() const
{
    return dynamic_cast<ReviewDoc*>(GetDocument());
}

void CalibVLPlotView::OnInitialUpdate()
{
    PlotView2D::OnInitialUpdate();
    rebuildGraphic();
}

void CalibVLPlotView::rebuildGraphic()
{
    ReviewDoc* doc = document();
    PlotDrawable2D* plot = GetDrawable();
    if (doc == nullptr || plot == nullptr)
        return;
    const int keptSelection = m_curve != nullptr ? m_curve->GetSelectedStandard() : -1;
    if (m_curve != nullptr)
        plot->RemoveGrob(m_curve, true);
    m_curve = nullptr;
    const bool gpc = calibwindow::IsGpc(*doc);
    const CalCurve* curve = gpc ? calibwindow::CurrentCurve(*doc) : nullptr;
    if (auto* tabs = dynamic_cast<CalibPlotsTabWnd*>(GetParent()))
        tabs->ShowVLTab(curve != nullptr);
    if (curve == nullptr) {
        Redraw();
        return;
    }
    if (DrawDef2D* def = doc->m_pGpcViscCalPlotDef.get(); def != nullptr && def != GetDrawDef())
        SetDrawDef(def, 0);
    std::vector<GrVLCalCurve::Standard> standards;
    for (const CalPoint& p : curve->points)
        standards.push_back(
            {p.amount, calibgpc::IntrinsicViscosity(p), !p.detached && p.viscosityIncluded != 0});
    auto graphic = std::make_unique<GrVLCalCurve>();
    graphic->SetStandards(standards);
    setViscosityLawLine(*graphic, standards);
    graphic->SetSelectedStandard(keptSelection);
    m_curve = graphic.get();
    plot->AddGrob(std::move(graphic));
    plot->xAxisTitle = Resources::string(IDS_CALIB_VL_AXIS_LOG_M);
    plot->yAxisTitle = Resources::string(IDS_CALIB_VL_AXIS_LOG_IV);
    plot->RecalcDefaultWorld();
    plot->SetWorld(plot->GetDefaultWorld());
    Redraw();
}

void CalibVLPlotView::OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint)
{
    ReviewDoc* doc = document();
    if (doc == nullptr)
        return;
    if (auto* curve = reviewhint::kCurve.Read(lHint, pHint)) {
        if (curve->value == doc->m_pCurve)
            rebuildGraphic();
    } else if (lHint == reviewhint::kCurve || lHint == reviewhint::kCalibration) {
        rebuildGraphic();
    } else if (lHint == reviewhint::kDefinitionsRead) {
        if (m_curve != nullptr && doc->m_pGpcViscCalPlotDef != nullptr)
            SetDrawDef(doc->m_pGpcViscCalPlotDef.get(), 0);
        Redraw();
    } else if (lHint == reviewhint::kCalPointSelected && pSender != this && m_curve != nullptr) {
        const auto* point = reviewhint::kCalPointSelected.Read(lHint, pHint);
        int index = -1;
        if (const CalCurve* curve = calibwindow::CurrentCurve(*doc); curve != nullptr && point != nullptr)
            for (std::size_t i = 0; i < curve->points.size(); ++i)
                if (&curve->points[i] == point->value)
                    index = int(i);
        m_curve->SetSelectedStandard(index);
        Redraw();
    }
}

void CalibVLPlotView::GrobPicked(Grob* grob)
{
    ReviewDoc* doc = document();
    if (doc == nullptr || grob != m_curve || m_curve == nullptr)
        return;
    const CalCurve* curve = calibwindow::CurrentCurve(*doc);
    const int index = m_curve->GetPickedStandard();
    if (curve == nullptr || index < 0 || index >= int(curve->points.size()))
        return;
    m_curve->SetSelectedStandard(index);
    Redraw();
    doc->UpdateAllViews(this, reviewhint::kCalPointSelected, &curve->points[std::size_t(index)]);
}

int CalibVLPlotView::ExecutePopupMenu(CPoint screenPoint, CMenu& menu)
{
    CPoint client = screenPoint;
    ScreenToClient(&client);
    PlotDrawable2D* plot = GetDrawable();
    const Grob* picked = plot != nullptr ? plot->PickGrob(nullptr, client) : nullptr;
    ReviewDoc* doc = document();
    const CalCurve* curve = doc != nullptr ? calibwindow::CurrentCurve(*doc) : nullptr;
    const int index = picked != nullptr && picked == m_curve ? m_curve->GetPickedStandard() : -1;
    if (curve == nullptr || index < 0 || index >= int(curve->points.size()))
        return PlotView2D::ExecutePopupMenu(screenPoint, menu);
    const int chosen = calibwindow::TrackPointMenu(*this, screenPoint,
                                                   curve->points[std::size_t(index)].viscosityIncluded != 0);
    if (chosen == int(ID_CALIB_POINT_INCLUDE) || chosen == int(ID_CALIB_POINT_DELETE)) {
        ExecutePointCommand(UINT(chosen), index);
        return -1;
    }
    return chosen;
}

bool CalibVLPlotView::ExecutePointCommand(UINT command, int index)
{
    ReviewDoc* doc = document();
    CalCurve* curve = doc != nullptr && calibwindow::IsGpc(*doc) ? calibwindow::CurrentCurve(*doc) : nullptr;
    if (curve == nullptr || index < 0 || index >= int(curve->points.size()) || !calibwindow::MayEditPoints())
        return false;
    if (command == ID_CALIB_POINT_INCLUDE) {
        CalPoint& point = curve->points[std::size_t(index)];
        point.viscosityIncluded = point.viscosityIncluded != 0 ? 0 : 1;
    } else if (command == ID_CALIB_POINT_DELETE) {
        curve->points.erase(curve->points.begin() + index);
        if (m_curve != nullptr)
            m_curve->SetSelectedPoint(-1);
    } else {
        return false;
    }
    calibwindow::RefitCurrentCurve(*doc, nullptr);
    return true;
}
