// The printing and preview loops of the framework's views, without the windows: the window library's
// CView implements IPrintable by forwarding to its OnBeginPrinting … OnEndPrinting overrides, asks the
// user (OnPreparePrinting) itself, and then hands over to RunPrintJob or a CPreviewRenderer.
#pragma once

#include <framework/ui/drawing/CEnhMetaFile.h>
#include <framework/ui/drawing/CPageSetup.h>
#include <framework/ui/drawing/CPrintInfo.h>

class CDC;

class IPrintable
{
public:
    virtual ~IPrintable() = default;
    virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info) = 0;
    // Sets the mapping for the page; clearing m_bContinuePrinting ends the run before this page.
    virtual void OnPrepareDC(CDC* dc, CPrintInfo* info) = 0;
    virtual void OnPrint(CDC* dc, CPrintInfo* info) = 0;
    virtual void OnEndPrinting(CDC* dc, CPrintInfo* info) = 0;
};

// Prints the pages GetFromPage … GetToPage (backwards when from is above to) on a printer context:
// StartDoc, then per page OnPrepareDC, StartPage, m_rectDraw = the printable area in logical units,
// OnPrint, EndPage; EndDoc and OnEndPrinting. Answers the number of pages printed, -1 when the document
// could not be started.
int RunPrintJob(IPrintable& view, CDC& dc, CPrintInfo& info, const char* docName);

// Draws preview pages as a printer of the page setup would print them, each into a metafile that the
// preview shows scaled. m_bPreview is set for the whole run.
class CPreviewRenderer
{
public:
    CPreviewRenderer(IPrintable& view, const CPageSetup& setup, CPrintInfo& info);
    ~CPreviewRenderer();
    CPreviewRenderer(const CPreviewRenderer&) = delete;
    CPreviewRenderer& operator=(const CPreviewRenderer&) = delete;

    // The printer the pages are drawn for: printable area, sheet and margins in its pixels.
    const DeviceMetrics& GetMetrics() const { return m_metrics; }
    // The page as a metafile whose frame is the printable area (the caller owns it); null when the
    // view stopped the run before this page.
    HENHMETAFILE RenderPage(UINT page);

private:
    IPrintable& m_view;
    CPrintInfo& m_info;
    DeviceMetrics m_metrics;
    CDC m_reference;
};
