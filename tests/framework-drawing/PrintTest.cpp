#include "../support/TestEnvironment.h"
#include "DrawingFixture.h"
#include "PdfText.h"

#include <QtCore/QFile>
#include <framework/ui/drawing/CFont.h>
#include <framework/ui/drawing/CPrinterDevice.h>
#include <framework/ui/drawing/PrintJob.h>
#include <gtest/gtest.h>

namespace {

// A view that prints "Page n" on every page and remembers what the loop told it.
class PageView : public IPrintable
{
public:
    explicit PageView(UINT pages) : m_pages(pages) {}
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override
    {
        ++begun;
        m_font.CreatePointFont(240, "DejaVu Sans", dc);
        (void)info;
    }
    void OnPrepareDC(CDC* dc, CPrintInfo* info) override
    {
        dc->SetMapMode(MM_LOENGLISH);
        if (info->m_nCurPage > m_pages)
            info->m_bContinuePrinting = false;
    }
    void OnPrint(CDC* dc, CPrintInfo* info) override
    {
        printed.push_back(info->m_nCurPage);
        drawRects.push_back(info->m_rectDraw);
        preview = info->m_bPreview;
        CFont* old = dc->SelectObject(&m_font);
        dc->TextOut(100, -100, CString("Page ") + CString(std::to_string(info->m_nCurPage)));
        dc->SelectObject(old);
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { ++ended; }

    int begun = 0;
    int ended = 0;
    bool preview = false;
    std::vector<UINT> printed;
    std::vector<CRect> drawRects;

private:
    UINT m_pages;
    CFont m_font;
};

} // namespace

TEST(Print, PrintLoopDrivesTheViewOverThePageRange)
{
    const QString folder = kwtest::newScratchFolder("print");
    CPageSetup setup;
    setup.m_nPaperSize = DMPAPER_LETTER;
    setup.m_nOrientation = DMORIENT_LANDSCAPE;
    setup.m_rtMargin = CRect(2540, 2540, 2540, 2540); // one inch all round
    setup.m_nResolution = 300;
    auto printer = CPrinterDevice::CreatePdf(CString(folder + "/job.pdf"), setup);
    ASSERT_TRUE(printer);
    CDC* dc = printer->GetDC();
    EXPECT_TRUE(dc->IsPrinting());
    EXPECT_EQ(dc->GetDeviceCaps(LOGPIXELSX), 300);
    EXPECT_EQ(dc->GetDeviceCaps(PHYSICALWIDTH), 3300); // 11 in landscape
    EXPECT_EQ(dc->GetDeviceCaps(PHYSICALOFFSETX), 300);
    EXPECT_EQ(dc->GetDeviceCaps(HORZRES), 2700);
    EXPECT_EQ(dc->GetDeviceCaps(VERTRES), 1950);

    PageView view(3);
    CPrintInfo info;
    info.SetMaxPage(3);
    info.SetPageRange(2, 3);
    EXPECT_EQ(RunPrintJob(view, *dc, info, "Job"), 2);
    EXPECT_TRUE(printer->Finish(true));
    EXPECT_EQ(view.printed, (std::vector<UINT>{2, 3}));
    EXPECT_EQ(view.begun, 1);
    EXPECT_EQ(view.ended, 1);
    EXPECT_FALSE(view.preview);
    // The drawing area is the printable area in the page's logical units (hundredths of an inch, y up).
    EXPECT_EQ(view.drawRects.front(), CRect(0, 0, 900, -650));

    const auto text = drawtest::pdfText(folder + "/job.pdf");
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(text->contains("Page 2"));
    EXPECT_TRUE(text->contains("Page 3"));
    EXPECT_FALSE(text->contains("Page 1"));
}

TEST(Print, UnknownPageCountEndsWhenTheViewStops)
{
    const QString folder = kwtest::newScratchFolder("print-open");
    auto printer = CPrinterDevice::CreatePdf(CString(folder + "/open.pdf"), CPageSetup());
    ASSERT_TRUE(printer);
    PageView view(2);
    CPrintInfo info; // pages 1 … 0xFFFF until the view says no
    EXPECT_EQ(RunPrintJob(view, *printer->GetDC(), info, "Open"), 2);
    EXPECT_EQ(view.printed, (std::vector<UINT>{1, 2}));
    // An abandoned job leaves no file.
    EXPECT_FALSE(printer->Finish(false));
    EXPECT_FALSE(QFile::exists(folder + "/open.pdf"));
}

TEST(Print, PreviewPagesActAsThePrinter)
{
    CPageSetup setup; // A4 portrait, 10 mm margins, 600 dpi
    CPrintInfo info;
    PageView view(1);
    {
        CPreviewRenderer preview(view, setup, info);
        EXPECT_TRUE(info.m_bPreview);
        EXPECT_EQ(preview.GetMetrics().width, setup.GetMetrics().width);
        HENHMETAFILE page = preview.RenderPage(1);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(view.preview);
        // The page's frame is the printable area: A4 less the margins.
        const CRect frame = page->GetFrame();
        EXPECT_EQ(frame.TopLeft(), CPoint(0, 0));
        const DeviceMetrics& m = preview.GetMetrics();
        EXPECT_NEAR(frame.right, m.width * 2540.0 / m.dpiX, 1);
        EXPECT_NEAR(frame.bottom, m.height * 2540.0 / m.dpiY, 1);
        EXPECT_NEAR(frame.right, 19000, 50); // Qt keeps paper sizes in whole points
        EXPECT_NEAR(frame.bottom, 27700, 50);
        EXPECT_EQ(preview.RenderPage(2), nullptr); // the view stops after its last page
        DeleteEnhMetaFile(page);
    }
    EXPECT_EQ(view.begun, 1);
    EXPECT_EQ(view.ended, 1);
    EXPECT_FALSE(info.m_bPreview);
}
