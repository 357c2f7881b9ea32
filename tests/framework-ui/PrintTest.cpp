// Printing and print preview through a real frame and view: the order of the printing steps, the
// pages of a PDF print, and the preview as a mode of the main frame.
#include "UiTestSupport.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CPrintInfo.h>
#include <framework/ui/windows/AfxIds.h>
#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CPreviewView.h>
#include <tests/support/TestEnvironment.h>

using namespace uitest;

namespace {

// A three-page view that writes each step it is asked for into the trace and prints "Sample page N".
class PagedView : public CView
{
    DECLARE_DYNCREATE(PagedView)
public:
    CString outputFile; // empty: the printer
    UINT currentPage = 0;

    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        trace().push_back(pInfo->m_bPreview ? "prepare preview" : "prepare");
        pInfo->SetMaxPage(3);
        if (!outputFile.IsEmpty()) {
            pInfo->m_pd.m_bPrintToFile = true;
            pInfo->m_pd.m_strOutputFile = outputFile;
        }
        return DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC*, CPrintInfo* pInfo) override
    {
        trace().push_back(pInfo->m_bPreview ? "begin preview" : "begin");
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        trace().push_back("print " + std::to_string(pInfo->m_nCurPage) +
                          (pInfo->m_rectDraw.IsRectEmpty() ? " without area" : ""));
        currentPage = pInfo->m_nCurPage;
        CView::OnPrint(pDC, pInfo); // the default draws the view
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { trace().push_back("end"); }
    void OnDraw(CDC* pDC) override
    {
        CString text;
        text.Format("Sample page %u", currentPage);
        pDC->TextOut(100, 100, text);
    }

protected:
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(PagedView, CView)

BEGIN_MESSAGE_MAP(PagedView, CView)
ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

class PrintTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, "Printing", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
        app->m_pMainWnd = frame;
        frameGuard = CWnd::Guard(frame);
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(PagedView);
        view = static_cast<PagedView*>(frame->CreateView(&context));
        ASSERT_NE(view, nullptr);
        frame->SetActiveView(view, FALSE);
        frame->ShowWindow(SW_SHOW);
        frame->RecalcLayout();
        trace().clear();
    }
    void TearDown() override
    {
        app->m_pMainWnd = nullptr;
        if (CWnd* live = frameGuard.get()) {
            live->DestroyWindow();
        }
        UiTest::TearDown();
    }

    CFrameWnd* frame = nullptr;
    CWnd::Guard frameGuard;
    PagedView* view = nullptr;
};

TEST_F(PrintTest, PrintToPdfRunsTheStepsInOrderAndTheFileHoldsEveryPage)
{
    const QString path = kwtest::newScratchFolder("print") + "/view.pdf";
    view->outputFile = CString(path);
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
    EXPECT_EQ(trace(),
              (std::vector<std::string>{"prepare", "begin", "print 1", "print 2", "print 3", "end"}));
    ASSERT_TRUE(QFile::exists(path));

    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) {
        if (kwtest::servicesRequired()) {
            FAIL() << "pdftotext is needed to read the printed file back";
        }
        GTEST_SKIP() << "pdftotext is not installed";
    }
    QProcess reader;
    reader.start(pdftotext, {path, "-"});
    ASSERT_TRUE(reader.waitForFinished(30000));
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    for (const char* expected : {"Sample page 1", "Sample page 2", "Sample page 3"}) {
        EXPECT_TRUE(text.contains(expected)) << expected << " in: " << text.toStdString();
    }
}

TEST_F(PrintTest, PreviewIsAModeOfTheMainFrameThatTheCloseCommandEnds)
{
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
    ASSERT_TRUE(frame->IsInPreviewMode());
    auto* preview = dynamic_cast<CPreviewView*>(frame->GetActiveView());
    ASSERT_NE(preview, nullptr);
    const CWnd::Guard previewGuard(preview);
    EXPECT_EQ(preview->GetPrintView(), view);
    EXPECT_EQ(frame->GetDlgItem(AFX_IDW_PANE_FIRST), preview) << "the preview is laid out as the pane";
    EXPECT_EQ(view->GetStyle() & WS_VISIBLE, 0u);
    EXPECT_NE(preview->GetStyle() & WS_VISIBLE, 0u);
    EXPECT_EQ(trace(), (std::vector<std::string>{"prepare preview", "begin preview"}));

    // The pane shows the first page as the printer would print it.
    QImage image(400, 300, QImage::Format_RGB32);
    CDC dc;
    ASSERT_TRUE(dc.CreateForDevice(&image));
    preview->OnDraw(&dc);
    dc.DeleteDC();
    EXPECT_EQ(trace().back(), "print 1");
    EXPECT_EQ(image.pixel(200, 150), qRgb(255, 255, 255)) << "the sheet is drawn in the middle";

    // A second preview while one is open changes nothing.
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
    EXPECT_EQ(frame->GetActiveView(), preview);

    frame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
    EXPECT_FALSE(frame->IsInPreviewMode());
    EXPECT_FALSE(previewGuard) << "the preview is gone";
    EXPECT_EQ(trace().back(), "end");
    EXPECT_EQ(frame->GetActiveView(), view);
    EXPECT_EQ(frame->GetDlgItem(AFX_IDW_PANE_FIRST), view);
    EXPECT_NE(view->GetStyle() & WS_VISIBLE, 0u);
}

} // namespace
