/*
 * Exports a recorded page to PDF, SVG and EMF files and reads the results back. Both tests record
 * the same small page, a rectangle and one line of text, into a metafile and hand its handle to
 * the exporters. The PDF is checked through pdftotext, the SVG by searching its source, and the
 * EMF against the handle's own bytes.
 */
#include "../support/TestEnvironment.h"
#include "DrawingFixture.h"
#include "PdfText.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <framework/ui/drawing/CFont.h>
#include <framework/ui/drawing/CMetaFileDC.h>
#include <framework/ui/drawing/Exporters.h>
#include <gtest/gtest.h>

namespace {

// The caller owns the returned handle and frees it with DeleteEnhMetaFile.
HENHMETAFILE recordPage(const char* text)
{
    CMetaFileDC meta;
    const RECT frame{0, 0, 21000, 29700}; // an A4 sheet in 0.01 mm
    // The explicit frame keeps the page at sheet size; without one the frame would shrink to what
    // is drawn.
    meta.CreateEnhanced(nullptr, nullptr, &frame, nullptr);
    meta.Rectangle(40, 40, 300, 200);
    CFont font;
    LOGFONT lf;
    lf.lfHeight = -24;
    SetLogFontFaceName(lf, "DejaVu Sans");
    font.CreateFontIndirect(&lf);
    meta.SelectObject(&font);
    meta.TextOut(60, 100, CString(text));
    // The font is a local object, so it leaves the context before it is destroyed.
    meta.SelectStockObject(SYSTEM_FONT);
    return meta.CloseEnhanced();
}

} // namespace

TEST(Export, PdfPageReadsBackWithItsText)
{
    const QString folder = kwtest::newScratchFolder("pdf-export");
    HENHMETAFILE page = recordPage("Peak table 254 nm");
    ASSERT_NE(page, nullptr);
    const QString path = folder + "/report.pdf";
    ASSERT_TRUE(ExportToPdf({page}, CString(path)));
    const auto text = drawtest::pdfText(path);
    // Only a missing tool gives no value. A failed run gives an empty string, which fails the
    // check below instead of skipping.
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(text->contains("Peak table 254 nm")) << text->toStdString();
    DeleteEnhMetaFile(page);
}

TEST(Export, SvgAndEmfFilesHoldTheDrawing)
{
    const QString folder = kwtest::newScratchFolder("svg-export");
    HENHMETAFILE page = recordPage("Calibration curve");
    ASSERT_TRUE(ExportToSvg(page, CString(folder + "/page.svg"), CString("Page")));
    QFile svg(folder + "/page.svg");
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray content = svg.readAll();
    EXPECT_TRUE(content.contains("<svg"));
    EXPECT_TRUE(content.contains("Calibration curve"));

    ASSERT_TRUE(ExportToEnhMetaFile(page, CString(folder + "/page.emf")));
    QFile emf(folder + "/page.emf");
    ASSERT_TRUE(emf.open(QIODevice::ReadOnly));
    EXPECT_EQ(emf.readAll(), page->GetBits());

    // A file that cannot be written is refused, with nothing left behind.
    EXPECT_FALSE(ExportToEnhMetaFile(page, CString(folder + "/missing/page.emf")));
    EXPECT_FALSE(ExportToPdf({page}, CString(folder + "/missing/page.pdf")));
    EXPECT_FALSE(QFile::exists(folder + "/missing"));
    // A job without pages is refused as well.
    EXPECT_FALSE(ExportToPdf({}, CString(folder + "/empty.pdf")));
    DeleteEnhMetaFile(page);
}
