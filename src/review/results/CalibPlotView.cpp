#include "CalibPlotView.h"

#include "CalibCurveFigures.h"
#include "CalibPointMenu.h"
#include "CalibWindowState.h"

#include <model/data/Calib.h>
#include <model/data/ProcMethParams.h>
#include <resources/Resources.h>
#include <resources/calibwindow_ids.h>
#include <resources/reviewlayout_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <views/DrawDef2D.h>
#include <views/GrCalCurve.h>
#include <views/PlotDrawable2D.h>

#include <algorithm>

IMPLEMENT_DYNCREATE(CalibPlotView, PlotView2D)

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

ReviewDoc* CalibPlotView::document() const
{
    return dynamic_cast<ReviewDoc*>(GetDocument());
}

void CalibPlotView::applyPlotDefinition()
{
    ReviewDoc* doc = document();
    if (doc == nullptr)
        return;
    DrawDef2D* def = calibwindow::IsGpc(*doc) ? doc->m_pGpcCalPlotDef.get() : doc->m_pLcCalPlotDef.get();
    if (def != nullptr && def != GetDrawDef())
        SetDrawDef(def, 0);
}

void CalibPlotView::OnInitialUpdate()
{
    PlotView2D::OnInitialUpdate();
    rebuildGraphic();
}

void CalibPlotView::rebuildGraphic()
{
    ReviewDoc* doc = document();
    PlotDrawable2D* plot = GetDrawable();
    if (doc == nullptr || plot == nullptr)
        return;
    const int keptSelection = m_curve != nullptr ? m_curve->GetSelectedPoint() : -1;
    const std::size_t keptCount = m_curve != nullptr ? m_curve->GetPoints().size() : 0;
    if (m_curve != nullptr)
        plot->RemoveGrob(m_curve, true);
    m_curve = nullptr;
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
        m_curve = graphic.get();
        plot->AddGrob(std::move(graphic));
        plot->xAxisTitle = Resources::string(IDS_FIELD_PEAK_AMOUNT);
        plot->yAxisTitle = responseTitle(*doc, *curve);
    }
    plot->RecalcDefaultWorld();
    plot->SetWorld(plot->GetDefaultWorld());
    Redraw();
}

void CalibPlotView::OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint)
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
        applyPlotDefinition();
        Redraw();
    } else if (lHint == reviewhint::kCalPointSelected && pSender != this && m_curve != nullptr) {
        const auto* point = reviewhint::kCalPointSelected.Read(lHint, pHint);
        int index = -1;
        if (const CalCurve* curve = calibwindow::CurrentCurve(*doc); curve != nullptr && point != nullptr)
            for (std::size_t i = 0; i < curve->points.size(); ++i)
                if (&curve->points[i] == point->value)
                    index = int(i);
        m_curve->SetSelectedPoint(index);
        Redraw();
    }
}

void CalibPlotView::GrobPicked(Grob* grob)
{
    ReviewDoc* doc = document();
    if (doc == nullptr || grob != m_curve || m_curve == nullptr || m_curve->GetPickedPoint() < 0)
        return;
    const CalCurve* curve = calibwindow::CurrentCurve(*doc);
    const int index = m_curve->GetPickedPoint();
    if (curve == nullptr || index >= int(curve->points.size()))
        return;
    m_curve->SetSelectedPoint(index);
    Redraw();
    doc->UpdateAllViews(this, reviewhint::kCalPointSelected, &curve->points[std::size_t(index)]);
}

int CalibPlotView::ExecutePopupMenu(CPoint screenPoint, CMenu& menu)
{
    CPoint client = screenPoint;
    ScreenToClient(&client);
    PlotDrawable2D* plot = GetDrawable();
    const Grob* picked = plot != nullptr ? plot->PickGrob(nullptr, client) : nullptr;
    ReviewDoc* doc = document();
    const CalCurve* curve = doc != nullptr ? calibwindow::CurrentCurve(*doc) : nullptr;
    if (picked == nullptr || picked != m_curve || m_curve->GetPickedPoint() < 0 || curve == nullptr ||
        m_curve->GetPickedPoint() >= int(curve->points.size()))
        return PlotView2D::ExecutePopupMenu(screenPoint, menu);
    const int index = m_curve->GetPickedPoint();
    const int chosen =
        calibwindow::TrackPointMenu(*this, screenPoint, curve->points[std::size_t(index)].included != 0);
    if (chosen == int(ID_CALIB_POINT_INCLUDE) || chosen == int(ID_CALIB_POINT_DELETE)) {
        ExecutePointCommand(UINT(chosen), index);
        return -1;
    }
    return chosen;
}

bool CalibPlotView::ExecutePointCommand(UINT command, int index)
{
    ReviewDoc* doc = document();
    CalCurve* curve = doc != nullptr ? calibwindow::CurrentCurve(*doc) : nullptr;
    if (curve == nullptr || index < 0 || index >= int(curve->points.size()) || !calibwindow::MayEditPoints())
        return false;
    if (command == ID_CALIB_POINT_INCLUDE) {
        CalPoint& point = curve->points[std::size_t(index)];
        point.included = point.included != 0 ? 0 : 1;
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
