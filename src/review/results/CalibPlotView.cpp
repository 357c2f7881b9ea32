#include "CalibPlotView.h"

#include <model/data/ProcMethParams.h>
#include <resources/Resources.h>
#include <resources/reviewlayout_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <views/GrCurve.h>
#include <views/PlotDrawable2D.h>

IMPLEMENT_DYNCREATE(CalibPlotView, CView)

namespace {

constexpr int kCalibLineSamples = 64;

double calibCurveResponse(const CalCurve& curve, double amount)
{
    double response = 0.0;
    double power = 1.0;
    for (double c : curve.coefficients) {
        response += c * power;
        power *= amount;
    }
    return response;
}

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

const CalCurve* CalibPlotView::ShownCurve() const
{
    const auto* doc = dynamic_cast<const ReviewDoc*>(GetDocument());
    if (doc == nullptr || doc->m_pCalib == nullptr)
        return nullptr;
    if (doc->m_pCurve != nullptr)
        return doc->m_pCurve;
    for (const CalCurve& curve : doc->m_pCalib->curves)
        if (!curve.points.empty())
            return &curve;
    return nullptr;
}

void CalibPlotView::OnUpdate(CView*, uint32_t lHint, CObject*)
{
    if (lHint == 0 || lHint == reviewhint::kCalibration || lHint == reviewhint::kCurve)
        showCurve();
}

void CalibPlotView::showCurve()
{
    if (!m_plot)
        m_plot = std::make_unique<PlotDrawable2D>();
    m_plot->DeleteAllGrobs();
    if (const CalCurve* curve = ShownCurve()) {
        std::vector<double> amounts, responses;
        double largest = 0.0;
        for (const CalPoint& p : curve->points) {
            amounts.push_back(p.amount);
            responses.push_back(p.response);
            largest = std::max(largest, p.amount);
        }
        auto points = std::make_unique<GrCurve>();
        points->Init(std::move(amounts), std::move(responses), GrCurve::StylePoints);
        m_plot->AddGrob(std::move(points));
        if (!curve->coefficients.empty() && largest > 0.0) {
            std::vector<double> x, y;
            for (int i = 0; i <= kCalibLineSamples; ++i) {
                x.push_back(largest * i / kCalibLineSamples);
                y.push_back(calibCurveResponse(*curve, x.back()));
            }
            auto line = std::make_unique<GrCurve>();
            line->Init(std::move(x), std::move(y), GrCurve::StyleLine);
            m_plot->AddGrob(std::move(line));
        }
        m_plot->xAxisTitle = Resources::string(IDS_FIELD_PEAK_AMOUNT);
        m_plot->yAxisTitle = responseTitle(*static_cast<const ReviewDoc*>(GetDocument()), *curve);
        m_plot->RecalcDefaultWorld();
        m_plot->SetWorld(m_plot->GetDefaultWorld());
    }
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CalibPlotView::OnDraw(CDC* pDC)
{
    if (!m_plot)
        return;
    CRect client;
    GetClientRect(&client);
    m_plot->SetBoundingRect(client);
    m_plot->Draw(pDC);
}
