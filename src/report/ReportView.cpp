/*
 * Shows one page of the generated report at a time, with its annotations on top, and handles
 * paging, entry changes and printing. The document owns the pages; the view keeps the page index,
 * the zoom and the result ids of the current entry. Zoom is relative to the window: 1.0 makes the
 * page as wide as the client area, and a value of 0 or less fits the whole page. Changing the
 * entry or method regenerates the document before the view repaints. Painting and scrolling share
 * PageSize and EffectiveZoom, so the two must stay in step.
 */
#include "ReportView.h"

#include "CRptDoc.h"
#include "ReportFrame.h"
#include "ReportHints.h"
#include <audit/SignOffDlg.h>
#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CPrintInfo.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CWinApp.h>
#include <resources/annotate_ids.h>
#include <resources/common_ids.h>
#include <resources/framework_ids.h>
#include <resources/report_ids.h>
#include <views/AnnotateObjs.h>
#include <views/AnnotateSheet.h>
#include <views/MDC.h>

IMPLEMENT_DYNCREATE(ReportView, CScrollView)

BEGIN_MESSAGE_MAP(ReportView, CScrollView)
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_SETCURSOR()
ON_WM_RBUTTONUP()
ON_WM_CONTEXTMENU()
ON_MESSAGE(AnnotateSheet::kLiveUpdate, &ReportView::OnAnnotationEdited)
ON_COMMAND(ID_FILE_OPEN, &ReportView::OnFileOpen)
ON_COMMAND(ID_FILE_PRINT, &ReportView::OnFilePrint)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &ReportView::OnUpdateFilePrint)
ON_COMMAND(AFX_ID_PREVIEW_NEXT, &ReportView::OnNextPage)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NEXT, &ReportView::OnUpdateNextPage)
ON_COMMAND(AFX_ID_PREVIEW_PREV, &ReportView::OnPrevPage)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PREV, &ReportView::OnUpdatePrevPage)
ON_COMMAND(ID_REPORT_PREV_ENTRY, &ReportView::OnPrevEntry)
ON_UPDATE_COMMAND_UI(ID_REPORT_PREV_ENTRY, &ReportView::OnUpdatePrevEntry)
ON_COMMAND(ID_REPORT_NEXT_ENTRY, &ReportView::OnNextEntry)
ON_UPDATE_COMMAND_UI(ID_REPORT_NEXT_ENTRY, &ReportView::OnUpdateNextEntry)
ON_UPDATE_COMMAND_UI(ID_REPORT_CHOOSE_ENTRY, &ReportView::OnUpdateNotBuilt)
ON_COMMAND(ID_REPORT_EXPORT, &ReportView::OnExport)
ON_COMMAND(ID_FILE_SEND_MAIL, &ReportView::OnSendMail)
ON_COMMAND(ID_REPORT_SIGN_OFF, &ReportView::OnSignOff)
ON_UPDATE_COMMAND_UI(ID_REPORT_SIGN_OFF, &ReportView::OnUpdateSignOff)
ON_MESSAGE(audit::SignOffDlg::kSignedMessage, &ReportView::OnResultsSigned)
ON_COMMAND(ID_REPORT_CUT, &ReportView::OnCut)
ON_UPDATE_COMMAND_UI(ID_REPORT_CUT, &ReportView::OnUpdateCut)
ON_COMMAND(ID_REPORT_COPY, &ReportView::OnCopy)
ON_UPDATE_COMMAND_UI(ID_REPORT_COPY, &ReportView::OnUpdateCopy)
ON_COMMAND(ID_REPORT_PASTE, &ReportView::OnPaste)
ON_UPDATE_COMMAND_UI(ID_REPORT_PASTE, &ReportView::OnUpdatePaste)
ON_COMMAND(ID_REPORT_COPY_AREA, &ReportView::OnCopyArea)
ON_UPDATE_COMMAND_UI(ID_REPORT_COPY_AREA, &ReportView::OnUpdateCopyArea)
ON_COMMAND(ID_REPORT_DELETE_ANNOTATIONS, &ReportView::OnDeleteAnnotations)
ON_UPDATE_COMMAND_UI(ID_REPORT_DELETE_ANNOTATIONS, &ReportView::OnUpdateDeleteAnnotations)
ON_COMMAND(ID_ANNOTATE_PROPERTIES, &ReportView::OnProperties)
END_MESSAGE_MAP()

ReportView::ReportView() = default;
ReportView::~ReportView() = default;

// Null when no document of this class is attached; most handlers check this before acting.
CRptDoc* ReportView::report() const
{
    return dynamic_cast<CRptDoc*>(GetDocument());
}

ReportFrame* ReportView::frame() const
{
    return dynamic_cast<ReportFrame*>(GetParentFrame());
}

CSize ReportView::PageSize() const
{
    const CRptDoc* document = report();
    const QSize size = document != nullptr ? document->GetMethod().GetPageSize() : QSize(8500, 11000);
    // Both sides are at least 1, because the zoom and scroll computations divide by them.
    return CSize(std::max(1, size.width()), std::max(1, size.height()));
}

// Fits the page when no positive zoom is set. A page of 8500 x 11000 has the aspect 0.773; in a
// client area of 1600 x 1000 (aspect 1.6) the zoom is 0.773 / 1.6 = 0.483, so the page is 773
// pixels wide and 1000 high. In an area narrower than the page's aspect the width is the limit and
// the zoom is 1.0.
double ReportView::EffectiveZoom() const
{
    if (m_zoom > 0.0)
        return m_zoom;
    CRect client;
    GetClientRect(&client);
    const CSize page = PageSize();
    const double pageAspect = double(page.cx) / page.cy;
    const double clientAspect = double(std::max(1, client.Width())) / std::max(1, client.Height());
    return clientAspect > pageAspect ? pageAspect / clientAspect : 1.0;
}

void ReportView::PrepareScreen(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    const int width = std::max(1, client.Width()), height = std::max(1, client.Height());
    // The number of page units across the client area: a page 8500 wide at zoom 2 gives 4250, so
    // half its width is visible. The height follows the client's proportions, which keeps units
    // equally large in both directions.
    const double windowWidth = PageSize().cx / EffectiveZoom();
    // The mode must be set first, since the extents have no effect in MM_TEXT.
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(int(std::lround(windowWidth)), int(std::lround(windowWidth * height / width)));
    dc->SetViewportExt(width, height);
}

void ReportView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    // Printing goes to CView's version and so bypasses the scroll handling of CScrollView.
    if (pDC != nullptr && pDC->IsPrinting()) {
        // Each page fills the printable area.
        CView::OnPrepareDC(pDC, pInfo);
        pDC->SetMapMode(MM_ANISOTROPIC);
        pDC->SetWindowExt(PageSize());
        pDC->SetViewportExt(pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
        return;
    }
    // The base call applies the scroll position; PrepareScreen then replaces the mapping mode and
    // extents but leaves the origin alone.
    CScrollView::OnPrepareDC(pDC, pInfo);
    if (pDC != nullptr)
        PrepareScreen(pDC);
}

// Annotations use world coordinates with y growing upwards from the bottom of the page, while the
// device context counts down from the top. On a page 11000 high, logical y 1000 becomes world y
// 10000. The context must already be prepared, because DPtoLP relies on its mapping.
MDC ReportView::MakeMDC(CDC* dc)
{
    CRect area;
    GetClientRect(&area);
    dc->DPtoLP(&area);
    const double height = PageSize().cy;
    return MDC(dc, area, WorldRect{double(area.left), height - area.top, double(area.right), height - area.bottom});
}

// The scroll range is the page's size in pixels. With a client width of 850 and a page of 8500 x
// 11000, zoom 1 gives 850 x 1100 and zoom 2 gives 1700 x 2200.
void ReportView::UpdateScrollSizes()
{
    CRect client;
    GetClientRect(&client);
    const CSize page = PageSize();
    const int width = int(std::lround(EffectiveZoom() * std::max(1, client.Width())));
    const int height = int(std::lround(width / (double(page.cx) / page.cy)));
    SetScrollSizes(MM_TEXT, CSize(std::max(1, width), std::max(1, height)));
}

void ReportView::OnInitialUpdate()
{
    if (ReportFrame* owner = frame()) {
        // Restoring comes first, so that the zoom read next is the saved one if there is a record,
        // else the frame's default.
        owner->RestorePreferences();
        m_zoom = owner->GetReportZoom();
    }
    CScrollView::OnInitialUpdate();
    UpdateScrollSizes();
}

void ReportView::OnSize(UINT nType, int cx, int cy)
{
    CScrollView::OnSize(nType, cx, cy);
    // Size messages can arrive before the first SetScrollSizes, while the map mode is still 0.
    // Later ones need new sizes even at a fixed zoom, because zoom is relative to the client
    // width.
    if (GetMapMode() != 0)
        UpdateScrollSizes();
}

void ReportView::OnUpdate(CView*, uint32_t lHint, CObject* pHint)
{
    // A zoom hint with a value is tried first; the next branch catches the same hint without one
    // and goes back to fitting the page.
    if (const auto* zoom = reporthint::kZoom.Read(lHint, pHint)) {
        m_zoom = zoom->value;
        UpdateScrollSizes();
        Invalidate();
    } else if (lHint == reporthint::kZoom.code) {
        m_zoom = -1.0;
        UpdateScrollSizes();
        Invalidate();
    } else if (lHint == reporthint::kNewReport.code) {
        m_page = 0;
        ReloadResultIds();
        Invalidate();
    } else if (auto* query = reporthint::kCurrentPage.Read(lHint, pHint)) {
        // This is the answer to the frame's page indicator, which reads the value once
        // UpdateAllViews returns.
        query->value = m_page;
    } else if (lHint == reporthint::kScrollSizes.code) {
        UpdateScrollSizes();
    } else if (lHint == 0) {
        Invalidate();
    }
}

// Takes page coordinates; points exactly on the border count as on the page.
bool ReportView::OnPage(const FPoint& p) const
{
    const CSize page = PageSize();
    return p.x >= 0.0 && p.x <= page.cx && p.y >= 0.0 && p.y <= page.cy;
}

void ReportView::OnDraw(CDC* pDC)
{
    const CSize page = PageSize();
    if (!pDC->IsPrinting()) {
        CRect client;
        GetClientRect(&client);
        pDC->DPtoLP(&client);
        // The surround is filled first and the white sheet over it, so the sheet is visible even
        // when there is no page to render.
        pDC->FillSolidRect(&client, RGB(64, 64, 64));
        const CRect sheet(0, 0, page.cx, page.cy);
        pDC->FillSolidRect(&sheet, RGB(255, 255, 255));
    }
    CRptDoc* document = report();
    // No page is rendered while the document is busy, for example if a repaint arrives during
    // generation.
    if (document == nullptr || !document->IsIdle() || document->NumPages() == 0)
        return;
    // m_page can lie past the end after a report has become shorter: index 5 of 3 pages draws page
    // 3, which is index 2.
    const int number = std::clamp(int(m_page) + 1, 1, document->NumPages());
    document->RenderPage(pDC, number - 1, CRect(0, 0, page.cx, page.cy));
    if (document->HasAnnotationLists() && m_page < document->GetAnnotations().size()) {
        MDC mdc = MakeMDC(pDC);
        document->GetAnnotations()[m_page].Draw(mdc);
    }
}

// Pages.

void ReportView::SetPage(unsigned page)
{
    if (page == m_page)
        return;
    m_page = page;
    Invalidate();
}

void ReportView::OnNextPage()
{
    const CRptDoc* document = report();
    // The page count is signed and m_page is not, so the cast keeps the comparison signed. With 0
    // pages the test fails.
    if (document != nullptr && int(m_page) + 1 < document->NumPages())
        SetPage(m_page + 1);
}

void ReportView::OnUpdateNextPage(CCmdUI* pCmdUI)
{
    const CRptDoc* document = report();
    pCmdUI->Enable(document != nullptr && int(m_page) + 1 < document->NumPages());
}

void ReportView::OnPrevPage()
{
    const CRptDoc* document = report();
    if (document != nullptr && document->NumPages() > 0 && m_page > 0)
        SetPage(m_page - 1);
}

void ReportView::OnUpdatePrevPage(CCmdUI* pCmdUI)
{
    const CRptDoc* document = report();
    pCmdUI->Enable(document != nullptr && document->NumPages() > 0 && m_page > 0);
}

void ReportView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const CRptDoc* document = report();
    // One message can stand for several key presses, so the action is repeated for each of them.
    for (UINT i = 0; i < std::max(1u, nRepCnt); ++i) {
        switch (nChar) {
        case VK_SHIFT:
            m_shiftHeld = true;
            break;
        case VK_CONTROL:
            m_ctrlHeld = true;
            break;
        case VK_PRIOR:
            // Sent as a command, so the key takes the same path as the button, range check
            // included.
            SendMessage(WM_COMMAND, AFX_ID_PREVIEW_PREV, 0);
            break;
        case VK_NEXT:
            SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT, 0);
            break;
        case VK_END:
            // Without pages this gives 0, rather than the wrapped value that -1 would become as
            // unsigned.
            SetPage(document != nullptr && document->NumPages() > 0 ? unsigned(document->NumPages() - 1) : 0u);
            break;
        case VK_HOME:
            SetPage(0);
            break;
        case VK_LEFT:
            SendMessage(WM_HSCROLL, SB_LINEUP, 0);
            break;
        case VK_RIGHT:
            SendMessage(WM_HSCROLL, SB_LINEDOWN, 0);
            break;
        case VK_UP:
            SendMessage(WM_VSCROLL, SB_LINEUP, 0);
            break;
        case VK_DOWN:
            SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
            break;
        case VK_DELETE:
            DeleteSelectedAnnotations();
            break;
        default:
            // The default handling covers the whole message, repeat count included, so the loop
            // ends here.
            Default();
            return;
        }
    }
    (void)nFlags;
}

void ReportView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT)
{
    for (UINT i = 0; i < std::max(1u, nRepCnt); ++i) {
        if (nChar == VK_SHIFT)
            m_shiftHeld = false;
        else if (nChar == VK_CONTROL)
            m_ctrlHeld = false;
    }
    Default();
}

// Entries and regeneration.

void ReportView::ReloadResultIds()
{
    // The ids stay empty for other kinds and when the current entry is past the end of the list,
    // so nothing from the previous entry remains.
    m_resultIds.clear();
    const CRptDoc* document = report();
    if (document != nullptr && document->GetKind() == DbClassResult &&
        document->GetCurrentEntry() < int(document->GetEntries().size()))
        m_resultIds = document->GetEntries()[size_t(document->GetCurrentEntry())];
}

void ReportView::Regenerate()
{
    CRptDoc* document = report();
    if (document == nullptr)
        return;
    // Marks the document first, so that Generate does not settle for the pages it already has.
    document->SetNeedsGeneration();
    document->Generate();
    ReloadResultIds();
    Invalidate();
}

void ReportView::GoToEntry(int entry)
{
    CRptDoc* document = report();
    if (document == nullptr)
        return;
    document->SetCurrentEntry(entry);
    Regenerate();
    const int pages = document->NumPages();
    // The page is kept where possible so that entries can be compared: index 4 moves to index 1 if
    // the new entry has 2 pages, and to 0 if it has none.
    m_page = std::min(m_page, unsigned(std::max(0, pages - 1)));
}

void ReportView::OnPrevEntry()
{
    const CRptDoc* document = report();
    if (document != nullptr && !document->GetEntries().empty() && document->GetCurrentEntry() > 0)
        GoToEntry(document->GetCurrentEntry() - 1);
}

void ReportView::OnUpdatePrevEntry(CCmdUI* pCmdUI)
{
    const CRptDoc* document = report();
    pCmdUI->Enable(document != nullptr && !document->GetEntries().empty() && document->GetCurrentEntry() > 0);
}

void ReportView::OnNextEntry()
{
    const CRptDoc* document = report();
    // The size is cast before 1 is subtracted; an empty list then gives -1, where the unsigned
    // size would wrap to a huge number.
    if (document != nullptr && document->GetCurrentEntry() < int(document->GetEntries().size()) - 1)
        GoToEntry(document->GetCurrentEntry() + 1);
}

void ReportView::OnUpdateNextEntry(CCmdUI* pCmdUI)
{
    const CRptDoc* document = report();
    pCmdUI->Enable(document != nullptr && document->GetCurrentEntry() < int(document->GetEntries().size()) - 1);
}

void ReportView::OnUpdateNotBuilt(CCmdUI* pCmdUI)
{
    // The entry list belongs to this window but is not built yet; its tool tip says so.
    pCmdUI->Enable(FALSE);
}

void ReportView::OnExport()
{
    if (CRptDoc* document = report()) {
        document->Export();
        // The annotations went into the pages.
        Invalidate();
    }
}

void ReportView::OnSendMail()
{
    if (CRptDoc* document = report()) {
        document->SendMail();
        // Repaints in case sending has changed the pages, as in OnExport.
        Invalidate();
    }
}

void ReportView::OnFileOpen()
{
    CRptDoc* document = report();
    if (document == nullptr || !document->OpenMethod(nullptr))
        return;
    // The application's page setup follows the newly opened method, so later printing starts from
    // its paper settings.
    AfxGetApp()->GetPageSetup() = GetPageSetup();
    Regenerate();
    // This view receives the hint too and goes back to the first page, which Regenerate alone does
    // not do.
    document->UpdateAllViews(nullptr, reporthint::kNewReport);
}

// Printing.

CPageSetup ReportView::GetPageSetup() const
{
    // Starts from the base class's setup and lets the document apply its own settings to it.
    CPageSetup setup = CScrollView::GetPageSetup();
    if (const CRptDoc* document = report())
        document->ApplyPageSetup(setup);
    return setup;
}

void ReportView::OnFilePrint()
{
    CRptDoc* document = report();
    if (document == nullptr || document->NumPages() == 0)
        return;
    // Has to be in place before the base call, which runs the print job.
    AfxGetApp()->GetPageSetup() = GetPageSetup();
    CScrollView::OnFilePrint();
    // Printing may have moved the annotations into the pages, so the screen is drawn again.
    Invalidate();
}

void ReportView::OnUpdateFilePrint(CCmdUI* pCmdUI)
{
    const CRptDoc* document = report();
    pCmdUI->Enable(document != nullptr && document->NumPages() > 0);
}

BOOL ReportView::OnPreparePrinting(CPrintInfo* pInfo)
{
    CRptDoc* document = report();
    if (document == nullptr)
        return FALSE;
    // Brings the pages up to date before they are counted; the page range below is taken from the
    // result.
    document->Generate();
    if (document->NumPages() == 0)
        return FALSE;
    pInfo->SetMinPage(1);
    pInfo->SetMaxPage(UINT(document->NumPages()));
    // A cancelled dialog returns here, before the annotations are burned in, so they remain as
    // they were.
    if (!DoPreparePrinting(pInfo))
        return FALSE;
    // What is printed carries the annotations in its pages.
    document->BurnAnnotations();
    return TRUE;
}

void ReportView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    CRptDoc* document = report();
    if (document == nullptr || document->NumPages() == 0)
        return;
    const UINT pages = UINT(document->NumPages());
    // The range is corrected if the page count no longer matches the one set during preparation.
    if (pInfo->GetMaxPage() != pages) {
        pInfo->SetMinPage(1);
        pInfo->SetMaxPage(pages);
    }
    // Printing counts pages from 1 and RenderPage from 0. The limit keeps a number beyond the end
    // on the last page.
    const UINT page = std::min(pInfo->m_nCurPage, pages);
    const CSize size = PageSize();
    // Annotations are not drawn separately here, because OnPreparePrinting has already burned them
    // into the pages.
    document->RenderPage(pDC, int(page) - 1, CRect(0, 0, size.cx, size.cy));
}
