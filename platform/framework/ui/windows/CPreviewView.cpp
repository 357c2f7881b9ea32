/*
 * Draws a view's pages as scaled sheets of paper and handles the preview commands. PageImage has
 * the renderer record a page once and keeps the metafile, so paging back, zooming and resizing
 * replay it at another scale. PageScale derives that scale from the pane's size and the zoom
 * state; UpdateScrollSizes and OnDraw both rely on it and must agree. Commands change the current
 * page, page count or zoom state and then invalidate the pane. Closing goes through the frame's
 * ExitPreviewMode, which destroys this pane.
 */
#include "CPreviewView.h"

#include "AfxIds.h"
#include "CCmdUI.h"
#include "CFrameWnd.h"

#include <algorithm>
#include <cmath>
#include <framework/ui/drawing/SysColors.h>
#include <resources/Resources.h>
#include <resources/framework_ids.h>

IMPLEMENT_DYNAMIC(CPreviewView, CScrollView)

namespace {
constexpr int kGapPx = 8;
// Zoom states run from 0 to this, showing the fitted page at one, two and four times its size.
constexpr int kMaxZoomState = 2;
constexpr int kScrollLinePx = 20;
constexpr UINT kPreviewBarId = 0xE805;
} // namespace

BEGIN_MESSAGE_MAP(CPreviewView, CScrollView)
ON_WM_SIZE()
ON_COMMAND(AFX_ID_PREVIEW_CLOSE, &CPreviewView::OnPreviewClose)
ON_COMMAND(AFX_ID_PREVIEW_PRINT, &CPreviewView::OnPreviewPrint)
ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, &CPreviewView::OnNumPageChange)
ON_COMMAND(AFX_ID_PREVIEW_NEXT, &CPreviewView::OnNextPage)
ON_COMMAND(AFX_ID_PREVIEW_PREV, &CPreviewView::OnPrevPage)
ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, &CPreviewView::OnZoomIn)
ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, &CPreviewView::OnZoomOut)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, &CPreviewView::OnUpdateNumPageChange)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NEXT, &CPreviewView::OnUpdateNextPage)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PREV, &CPreviewView::OnUpdatePrevPage)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMIN, &CPreviewView::OnUpdateZoomIn)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMOUT, &CPreviewView::OnUpdateZoomOut)
END_MESSAGE_MAP()

CPreviewView::CPreviewView(CView* pPrintView, const CPrintInfo& info, const CPageSetup& setup)
    : m_adapter(pPrintView), m_info(info)
{
    // Comes before the page limits are read below, since it begins the run, and a view's
    // OnBeginPrinting may set the page range.
    m_renderer = std::make_unique<CPreviewRenderer>(m_adapter, setup, m_info);
    m_nCurrentPage = std::clamp(m_info.GetFromPage(), m_info.GetMinPage(), m_info.GetMaxPage());
    m_info.m_nNumPreviewPages = std::clamp(m_info.m_nNumPreviewPages, 1u, 2u);
}

CPreviewView::~CPreviewView()
{
    for (const auto& [page, image] : m_pages) {
        DeleteEnhMetaFile(image);
    }
}

BOOL CPreviewView::CreateToolBar(CFrameWnd* pFrame)
{
    if (!m_toolBar.Create(pFrame, AFX_IDD_PREVIEW_TOOLBAR, CBRS_TOP | WS_VISIBLE, kPreviewBarId)) {
        return FALSE;
    }
    pFrame->RecalcLayout();
    return TRUE;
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
    // A failed page is not remembered, so it is rendered again at the next request.
    if (image != nullptr) {
        m_pages.emplace(page, image);
    }
    return image;
}

double CPreviewView::PageScale() const
{
    const DeviceMetrics& metrics = m_renderer->GetMetrics();
    // Zero means that nothing can be shown: no paper size, or a pane too small for the gaps.
    // OnDraw tests for it.
    if (metrics.physicalWidth <= 0 || metrics.physicalHeight <= 0) {
        return 0.0;
    }
    CRect client;
    GetClientRect(&client);
    const int count = m_nZoomState == 0 ? static_cast<int>(m_info.m_nNumPreviewPages) : 1;
    const int slotWidth = (client.Width() - kGapPx * (count + 1)) / count;
    const int slotHeight = client.Height() - 2 * kGapPx;
    if (slotWidth <= 0 || slotHeight <= 0) {
        return 0.0;
    }
    // The tighter direction decides. With paper of 5000 x 7500 printer pixels in a 1016 x 616
    // pane, one page gets a slot of 1000 x 600, so the fit is min(0.2, 0.08) = 0.08; ldexp doubles
    // it per zoom step, to 0.16 and 0.32.
    const double fit = std::min(static_cast<double>(slotWidth) / metrics.physicalWidth,
                                static_cast<double>(slotHeight) / metrics.physicalHeight);
    return std::ldexp(fit, m_nZoomState);
}

void CPreviewView::UpdateScrollSizes()
{
    CRect client;
    GetClientRect(&client);
    const DeviceMetrics& metrics = m_renderer->GetMetrics();
    const double scale = PageScale();
    CSize total(client.Width(), client.Height());
    if (m_nZoomState > 0) {
        // The enlarged sheet plus a gap on either side: the 5000 x 7500 paper at 0.16 needs 816 x
        // 1216.
        total = CSize(static_cast<int>(std::lround(metrics.physicalWidth * scale)) + 2 * kGapPx,
                      static_cast<int>(std::lround(metrics.physicalHeight * scale)) + 2 * kGapPx);
    }
    SetScrollSizes(MM_TEXT, total, CSize(client.Width(), client.Height()),
                   CSize(kScrollLinePx, kScrollLinePx));
}

void CPreviewView::OnSize(UINT nType, int cx, int cy)
{
    CScrollView::OnSize(nType, cx, cy);
    // The fitted scale follows the pane's size, so the extent must be computed anew.
    UpdateScrollSizes();
}

void CPreviewView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    const CSize total = GetTotalSize();
    pDC->FillSolidRect(0, 0, std::max(client.Width(), total.cx), std::max(client.Height(), total.cy),
                       GetSysColor(COLOR_APPWORKSPACE));
    const double scale = PageScale();
    if (scale <= 0.0) {
        return;
    }
    const DeviceMetrics& metrics = m_renderer->GetMetrics();
    auto scaled = [scale](int pixels) { return static_cast<int>(std::lround(pixels * scale)); };
    const int sheetWidth = scaled(metrics.physicalWidth);
    const int sheetHeight = scaled(metrics.physicalHeight);
    const int count = static_cast<int>(GetPagesShown());
    const int areaWidth = std::max(client.Width(), static_cast<int>(total.cx));
    const int areaHeight = std::max(client.Height(), static_cast<int>(total.cy));
    const int slotWidth = (areaWidth - kGapPx * (count + 1)) / count;
    for (int i = 0; i < count; ++i) {
        HENHMETAFILE image = PageImage(m_nCurrentPage + static_cast<UINT>(i));
        // Past the last page there is no sheet, so a pair may show only its first.
        if (image == nullptr) {
            break;
        }
        // Centres the sheet in its slot. Two 400 x 600 sheets in a 1016 pixel wide pane have slots
        // of 496, giving left edges of 56 and 560.
        const int left = kGapPx + i * (slotWidth + kGapPx) + std::max(0, (slotWidth - sheetWidth) / 2);
        const int top = std::max(kGapPx, (areaHeight - sheetHeight) / 2);
        const CRect sheet(left, top, left + sheetWidth, top + sheetHeight);
        // Drawn first and partly covered by the white sheet, leaving a black edge three pixels
        // wide at the right and bottom.
        pDC->FillSolidRect(sheet.left + 1, sheet.top + 1, sheetWidth + 2, sheetHeight + 2, RGB(0, 0, 0));
        pDC->FillSolidRect(&sheet, RGB(255, 255, 255));
        // The metafile covers only the printable area, which starts at the printer's offset from
        // the paper's edge, so it must not be stretched over the whole sheet.
        const CRect printable(left + scaled(metrics.offsetX), top + scaled(metrics.offsetY),
                              left + scaled(metrics.offsetX + metrics.width),
                              top + scaled(metrics.offsetY + metrics.height));
        PlayEnhMetaFile(pDC, image, &printable);
    }
}

BOOL CPreviewView::PreTranslateMessage(MSG* pMsg)
{
    // Keys are taken only when pressed in the pane itself; the codes in wParam are Qt's.
    if (pMsg->message != WM_KEYDOWN || pMsg->hwnd != m_hWnd) {
        return CScrollView::PreTranslateMessage(pMsg);
    }
    const CPoint position = GetDeviceScrollPosition();
    switch (static_cast<int>(pMsg->wParam)) {
    case Qt::Key_PageUp:
        SendMessage(WM_COMMAND, AFX_ID_PREVIEW_PREV);
        return TRUE;
    case Qt::Key_PageDown:
        SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);
        return TRUE;
    case Qt::Key_Escape:
        // Closing destroys the pane during this call, so no member may be touched afterwards.
        SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
        return TRUE;
    case Qt::Key_Left:
        ScrollToDevicePosition(CPoint(position.x - kScrollLinePx, position.y));
        return TRUE;
    case Qt::Key_Right:
        ScrollToDevicePosition(CPoint(position.x + kScrollLinePx, position.y));
        return TRUE;
    case Qt::Key_Up:
        ScrollToDevicePosition(CPoint(position.x, position.y - kScrollLinePx));
        return TRUE;
    case Qt::Key_Down:
        ScrollToDevicePosition(CPoint(position.x, position.y + kScrollLinePx));
        return TRUE;
    default:
        return CScrollView::PreTranslateMessage(pMsg);
    }
}

void CPreviewView::SetCurrentPage(UINT page)
{
    const UINT current = std::clamp(page, m_info.GetMinPage(), m_info.GetMaxPage());
    if (current != m_nCurrentPage) {
        m_nCurrentPage = current;
        Invalidate();
    }
}

void CPreviewView::SetZoomState(int state)
{
    m_nZoomState = std::clamp(state, 0, kMaxZoomState);
    // Goes back to the origin first, as the old position may lie outside the new extent.
    ScrollToDevicePosition(CPoint(0, 0));
    UpdateScrollSizes();
    Invalidate();
}

void CPreviewView::OnNumPageChange()
{
    m_info.m_nNumPreviewPages = m_info.m_nNumPreviewPages == 1 ? 2 : 1;
    // Two pages from the last one would show one: step back so that a pair shows.
    if (m_info.m_nNumPreviewPages == 2 && m_nCurrentPage == m_info.GetMaxPage() &&
        m_nCurrentPage > m_info.GetMinPage()) {
        --m_nCurrentPage;
    }
    Invalidate();
}

void CPreviewView::OnNextPage()
{
    SetCurrentPage(m_nCurrentPage + 1);
}

void CPreviewView::OnPrevPage()
{
    // The page number is unsigned: without this test, going back from page 0 would wrap round and
    // be clamped to the last page.
    if (m_nCurrentPage > m_info.GetMinPage()) {
        SetCurrentPage(m_nCurrentPage - 1);
    }
}

void CPreviewView::OnZoomIn()
{
    SetZoomState(m_nZoomState + 1);
}

void CPreviewView::OnZoomOut()
{
    SetZoomState(m_nZoomState - 1);
}

void CPreviewView::OnUpdateNumPageChange(CCmdUI* pCmdUI)
{
    // The text names the layout the command would switch to, not the current one.
    pCmdUI->SetText(
        Resources::string(m_info.m_nNumPreviewPages == 1 ? IDS_PREVIEW_TWO_PAGE : IDS_PREVIEW_ONE_PAGE));
    pCmdUI->Enable(m_nZoomState == 0 && m_info.GetMaxPage() > m_info.GetMinPage());
}

void CPreviewView::OnUpdateNextPage(CCmdUI* pCmdUI)
{
    // The last page shown counts: a pair at 4 of 5 pages ends at 4 + 2 - 1 = 5, so there is
    // nothing further.
    pCmdUI->Enable(m_nCurrentPage + GetPagesShown() - 1 < m_info.GetMaxPage());
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nCurrentPage > m_info.GetMinPage());
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nZoomState < kMaxZoomState);
}

void CPreviewView::OnUpdateZoomOut(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_nZoomState > 0);
}

void CPreviewView::OnDestroy()
{
    // Going away on its own (not through the frame) must not leave the frame's client hidden.
    CFrameWnd* frame = GetParentFrame();
    if (frame != nullptr && frame->GetPreviewView() == this) {
        frame->ExitPreviewMode();
    }
    // The bar's parent is the frame, so it does not go away with this pane's window and is
    // destroyed here; the frame then takes its space back.
    if (m_toolBar.m_hWnd != nullptr) {
        m_toolBar.DestroyWindow();
        if (frame != nullptr && !frame->IsDestroying()) {
            frame->RecalcLayout();
        }
    }
    CScrollView::OnDestroy();
}

void CPreviewView::OnPreviewClose()
{
    if (CFrameWnd* frame = GetParentFrame()) {
        frame->ExitPreviewMode();
    }
}

void CPreviewView::OnPreviewPrint()
{
    // Closing the preview destroys this pane: only the printed view, held weakly, is used after.
    const Guard printView(GetPrintView());
    OnPreviewClose();
    if (CWnd* view = printView.get()) {
        view->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    }
}
