/*
 * Drives a view through its printing callbacks, either onto a printer context or into one metafile
 * per preview page. Both ways bracket the run with OnBeginPrinting and OnEndPrinting, and share
 * the CPrintInfo through which the view learns the page and can stop the run.
 */
#include <cmath>
#include <framework/core/IncomingCallGate.h>
#include <framework/ui/drawing/CMetaFileDC.h>
#include <framework/ui/drawing/PrintJob.h>

int RunPrintJob(IPrintable& view, CDC& dc, CPrintInfo& info, const char* docName)
{
    // A view may handle events between pages; a call from another program must not change what it prints.
    const IncomingCallGate::Hold printing;
    info.m_bPreview = false;
    info.m_bContinuePrinting = true;
    view.OnBeginPrinting(&dc, &info);
    if (dc.StartDoc(docName) < 0) {
        view.OnEndPrinting(&dc, &info);
        return -1;
    }
    // Read after OnBeginPrinting, so page limits the view sets there count. With limits 1 and 5, a
    // request for 2 to 99 prints 2 to 5.
    UINT first = std::clamp(info.GetFromPage(), info.GetMinPage(), info.GetMaxPage());
    UINT last = std::clamp(info.GetToPage(), info.GetMinPage(), info.GetMaxPage());
    const int step = last >= first ? 1 : -1;
    int printed = 0;
    // The end is tested by equality after printing, because page is unsigned: a run from 3 down to
    // 1 must stop before it steps below zero.
    for (UINT page = first;; page += step) {
        info.m_nCurPage = page;
        view.OnPrepareDC(&dc, &info);
        if (!info.m_bContinuePrinting)
            break;
        if (dc.StartPage() < 0)
            break;
        info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
        // Relies on the mapping that OnPrepareDC has just set.
        dc.DPtoLP(&info.m_rectDraw);
        view.OnPrint(&dc, &info);
        dc.EndPage();
        ++printed;
        if (page == last)
            break;
    }
    dc.EndDoc();
    view.OnEndPrinting(&dc, &info);
    return printed;
}

// Keeps references to view and info, so both must outlive the renderer.
CPreviewRenderer::CPreviewRenderer(IPrintable& view, const CPageSetup& setup, CPrintInfo& info)
    : m_view(view), m_info(info), m_metrics(setup.GetMetrics())
{
    m_reference.SetMetrics(m_metrics);
    m_info.m_bPreview = true;
    m_info.m_bContinuePrinting = true;
    m_view.OnBeginPrinting(&m_reference, &m_info);
}

CPreviewRenderer::~CPreviewRenderer()
{
    // The preview flag is still set during this call, so the view can tell which kind of run ends.
    m_view.OnEndPrinting(&m_reference, &m_info);
    m_info.m_bPreview = false;
}

HENHMETAFILE CPreviewRenderer::RenderPage(UINT page)
{
    // Pixels to 0.01 mm: 4800 pixels at 600 dpi give 20320, or 203.2 mm.
    auto himetric = [](int px, int dpi) { return static_cast<LONG>(std::lround(px * 2540.0 / dpi)); };
    const RECT frame{0, 0, himetric(m_metrics.width, m_metrics.dpiX),
                     himetric(m_metrics.height, m_metrics.dpiY)};
    CMetaFileDC dc;
    if (!dc.CreateEnhanced(&m_reference, nullptr, &frame, nullptr))
        return nullptr;
    m_info.m_nCurPage = page;
    // Set anew for each page, so a page that stopped earlier does not block this one.
    m_info.m_bContinuePrinting = true;
    m_view.OnPrepareDC(&dc, &m_info);
    if (!m_info.m_bContinuePrinting) {
        // The recording has to be closed to obtain its handle before it can be deleted.
        DeleteEnhMetaFile(dc.CloseEnhanced());
        return nullptr;
    }
    m_info.m_rectDraw.SetRect(0, 0, m_metrics.width, m_metrics.height);
    dc.DPtoLP(&m_info.m_rectDraw);
    m_view.OnPrint(&dc, &m_info);
    return dc.CloseEnhanced();
}
