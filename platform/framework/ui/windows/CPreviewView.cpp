#include "CPreviewView.h"

#include "AfxIds.h"
#include "CFrameWnd.h"

#include <algorithm>
#include <cmath>
#include <framework/ui/drawing/SysColors.h>

IMPLEMENT_DYNAMIC(CPreviewView, CView)

BEGIN_MESSAGE_MAP(CPreviewView, CView)
ON_COMMAND(AFX_ID_PREVIEW_CLOSE, &CPreviewView::OnPreviewClose)
END_MESSAGE_MAP()

CPreviewView::CPreviewView(CView* pPrintView, const CPrintInfo& info, const CPageSetup& setup)
    : m_adapter(pPrintView), m_info(info)
{
    m_renderer = std::make_unique<CPreviewRenderer>(m_adapter, setup, m_info);
    m_nCurrentPage = std::clamp(m_info.GetFromPage(), m_info.GetMinPage(), m_info.GetMaxPage());
}

CPreviewView::~CPreviewView()
{
    for (const auto& [page, image] : m_pages) {
        DeleteEnhMetaFile(image);
    }
}

HENHMETAFILE CPreviewView::PageImage(UINT page)
{
    if (page < m_info.GetMinPage() || page > m_info.GetMaxPage()) {
        return nullptr;
    }
    if (const auto it = m_pages.find(page); it != m_pages.end()) {
        return it->second;
    }
    HENHMETAFILE image = m_renderer->RenderPage(page);
    if (image != nullptr) {
        m_pages.emplace(page, image);
    }
    return image;
}

void CPreviewView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, GetSysColor(COLOR_APPWORKSPACE));

    const DeviceMetrics& metrics = m_renderer->GetMetrics();
    if (metrics.physicalWidth <= 0 || metrics.physicalHeight <= 0) {
        return;
    }
    constexpr int kGap = 8;
    const int count = std::clamp<int>(static_cast<int>(m_info.m_nNumPreviewPages), 1, 2);
    const int slotWidth = (client.Width() - kGap * (count + 1)) / count;
    const int slotHeight = client.Height() - 2 * kGap;
    if (slotWidth <= 0 || slotHeight <= 0) {
        return;
    }
    const double scale = std::min(static_cast<double>(slotWidth) / metrics.physicalWidth,
                                  static_cast<double>(slotHeight) / metrics.physicalHeight);
    auto scaled = [scale](int pixels) { return static_cast<int>(std::lround(pixels * scale)); };
    for (int i = 0; i < count; ++i) {
        HENHMETAFILE image = PageImage(m_nCurrentPage + i);
        if (image == nullptr) {
            break;
        }
        const int sheetWidth = scaled(metrics.physicalWidth);
        const int sheetHeight = scaled(metrics.physicalHeight);
        const int left = kGap + i * (slotWidth + kGap) + (slotWidth - sheetWidth) / 2;
        const int top = kGap + (slotHeight - sheetHeight) / 2;
        const CRect sheet(left, top, left + sheetWidth, top + sheetHeight);
        pDC->FillSolidRect(sheet.left + 1, sheet.top + 1, sheetWidth + 2, sheetHeight + 2, RGB(0, 0, 0));
        pDC->FillSolidRect(&sheet, RGB(255, 255, 255));
        const CRect printable(left + scaled(metrics.offsetX), top + scaled(metrics.offsetY),
                              left + scaled(metrics.offsetX + metrics.width),
                              top + scaled(metrics.offsetY + metrics.height));
        PlayEnhMetaFile(pDC, image, &printable);
    }
}

void CPreviewView::OnDestroy()
{
    // Going away on its own (not through the frame) must not leave the frame's client hidden.
    if (CFrameWnd* frame = GetParentFrame(); frame != nullptr && frame->GetPreviewView() == this) {
        frame->ExitPreviewMode();
    }
    CView::OnDestroy();
}

void CPreviewView::OnPreviewClose()
{
    if (CFrameWnd* frame = GetParentFrame()) {
        frame->ExitPreviewMode();
    }
}
