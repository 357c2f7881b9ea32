#include "CalibPlotView.h"

#include "CalibCurveFigures.h"
#include "CalibWindowState.h"

#include <model/data/Calib.h>
#include <model/data/ProcMethParams.h>
#include <resources/Resources.h>
#include <resources/reviewlayout_ids.h>
#include <review/ReviewDoc.h>
#include <views/DrawDef2D.h>
#include <views/GrCalCurve.h>
#include <views/PlotDrawable2D.h>

#include <algorithm>

IMPLEMENT_DYNCREATE(CalibPlotView, CalibPointPlotView)

namespace {

constexpr int kCalibLineSamples = 64;

// A curve relates amounts to areas, or to heights for a component the method measures by height.
CString responseTitle(const ReviewDoc& doc, const CalCurve& curve)
{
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
    if (def != nullptr && def != GetDrawDef())
        SetDrawDef(def, 0);
}

void CalibPlotView::rebuildGraphic()
{
    ReviewDoc* doc = document();
    PlotDrawable2D* plot = GetDrawable();
    if (doc == nullptr || plot == nullptr)
        return;
    const int keptSelection = m_graphic != nullptr ? m_graphic->GetSelectedPoint() : -1;
    const std::size_t keptCount = m_graphic != nullptr ? m_graphic->GetPoints().size() : 0;
    if (m_graphic != nullptr)
        plot->RemoveGrob(m_graphic, true);
    m_graphic = nullptr;
    applyPlotDefinition();
    const CalCurve* curve = calibwindow::CurrentCurve(*doc);
    const bool sameCurve = curve != nullptr && curve == m_shownCurve && curve->points.size() == keptCount;
    m_shownCurve = curve;
    if (curve != nullptr) {
        auto graphic = std::make_unique<GrCalCurve>();
        std::vector<GrCalCurve::Point> points;
        double largest = 0.0;
        for (const CalPoint& p : curve->points) {
            points.push_back({p.amount, p.response, !p.detached && p.included != 0});
            largest = std::max(largest, p.amount);
        }
        graphic->SetPoints(std::move(points));
        if (!curve->coefficients.empty() && largest > 0.0) {
            std::vector<double> x, y;
            for (int i = 0; i <= kCalibLineSamples; ++i) {
                x.push_back(largest * i / kCalibLineSamples);
                y.push_back(calibwindow::CurveResponse(*curve, x.back()));
            }
            graphic->SetLine(std::move(x), std::move(y));
        }
        if (sameCurve)
            graphic->SetSelectedPoint(keptSelection);
        m_graphic = graphic.get();
        plot->AddGrob(std::move(graphic));
        plot->xAxisTitle = Resources::string(IDS_FIELD_PEAK_AMOUNT);
        plot->yAxisTitle = responseTitle(*doc, *curve);
    }
    plot->RecalcDefaultWorld();
    plot->SetWorld(plot->GetDefaultWorld());
    Redraw();
}

int& CalibPlotView::includeFlag(CalPoint& point) const
{
    return point.included;
}

int CalibPlotView::pickedPoint() const
{
    return m_graphic != nullptr ? m_graphic->GetPickedPoint() : -1;
}

void CalibPlotView::selectPoint(int index)
{
    if (m_graphic != nullptr)
        m_graphic->SetSelectedPoint(index);
}
