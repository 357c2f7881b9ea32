#include "ReportView.h"

#include "CRptDoc.h"
#include "ReportHints.h"
#include <framework/ui/drawing/CDC.h>

IMPLEMENT_DYNCREATE(ReportView, CView)

ReportView::ReportView() = default;
ReportView::~ReportView() = default;

CRptDoc* ReportView::report() const
{
    return dynamic_cast<CRptDoc*>(GetDocument());
}

CRect ReportView::FitPage(const CRect& client, int pageWidth, int pageHeight)
{
    constexpr int kMargin = 8;
    const int width = std::max(1, client.Width() - 2 * kMargin);
    const int height = std::max(1, client.Height() - 2 * kMargin);
    if (pageWidth <= 0 || pageHeight <= 0)
        return CRect(client.left + kMargin, client.top + kMargin, client.left + kMargin + width, client.top + kMargin + height);
    int fittedWidth = width;
    int fittedHeight = int(std::lround(double(width) * pageHeight / pageWidth));
    if (fittedHeight > height) {
        fittedHeight = height;
        fittedWidth = int(std::lround(double(height) * pageWidth / pageHeight));
    }
    const int left = client.left + (client.Width() - fittedWidth) / 2;
    const int top = client.top + (client.Height() - fittedHeight) / 2;
    return CRect(left, top, left + fittedWidth, top + fittedHeight);
}

void ReportView::OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint)
{
    if (lHint == reporthint::kNewReport.code)
        m_page = 0;
    CView::OnUpdate(pSender, lHint, pHint);
}

void ReportView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, RGB(128, 128, 128));
    CRptDoc* document = report();
    if (document == nullptr || document->NumPages() == 0)
        return;
    m_page = std::clamp(m_page, 0, document->NumPages() - 1);
    const QSize size = document->GetMethod().GetPageSize();
    const CRect page = FitPage(client, size.width(), size.height());
    pDC->FillSolidRect(&page, RGB(255, 255, 255));
    document->RenderPage(pDC, m_page, page);
}
