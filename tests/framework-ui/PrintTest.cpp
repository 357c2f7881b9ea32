// Printing and print preview through a real frame and view: the print dialog, the order of the printing
// steps, the pages of a PDF print, and the preview as a mode of the main frame with its bar's commands.
#include "UiTestSupport.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CPrintInfo.h>
#include <framework/ui/windows/AfxIds.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CPreviewView.h>
#include <framework/ui/windows/CPrintDialog.h>
#include <framework/ui/windows/ControlNotify.h>
#include <functional>
#include <resources/common_ids.h>
#include <tests/support/TestEnvironment.h>

using namespace uitest;

namespace {

// A three-page view that writes each step it is asked for into the trace and prints "Sample page N".
class PagedView : public CView
{
    // SetUp hands the frame this class as a runtime class, so the view is made through this macro
    // and its IMPLEMENT_DYNCREATE partner and has to be constructible without arguments.
    DECLARE_DYNCREATE(PagedView)
public:
    // OnDraw gets no page number, so OnPrint leaves it here. Before the first OnPrint it is 0.
    UINT currentPage = 0;

    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        // Written before the dialog can open, so a cancelled print still leaves "prepare" in the
        // trace.
        trace().push_back(pInfo->m_bPreview ? "prepare preview" : "prepare");
        // The page count has to be set before DoPreparePrinting, because the dialog opened there
        // checks a typed range against it: with 3 pages, a range ending at 4 is refused.
        pInfo->SetMaxPage(3);
        return DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC*, CPrintInfo* pInfo) override
    {
        trace().push_back(pInfo->m_bPreview ? "begin preview" : "begin");
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        // An empty drawing area changes the entry to "print 1 without area", so the tests that
        // compare the whole trace fail without a check of their own.
        trace().push_back("print " + std::to_string(pInfo->m_nCurPage) +
                          (pInfo->m_rectDraw.IsRectEmpty() ? " without area" : ""));
        // Set before the base call, which reaches OnDraw and prints this number.
        currentPage = pInfo->m_nCurPage;
        CView::OnPrint(pDC, pInfo); // the default draws the view
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { trace().push_back("end"); }
    void OnDraw(CDC* pDC) override
    {
        CString text;
        // expectPages searches the PDF for this wording, so the two texts have to change together.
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
        // TearDown clears this pointer before it destroys the frame, so the application is not
        // left pointing at a window that is gone.
        app->m_pMainWnd = frame;
        // The guard turns empty when the window is destroyed, while the plain pointer keeps its
        // old value.
        frameGuard = CWnd::Guard(frame);
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(PagedView);
        view = static_cast<PagedView*>(frame->CreateView(&context));
        ASSERT_NE(view, nullptr);
        // Commands sent to the frame reach the view's message map because it is the active view.
        // FALSE leaves out the activation notice.
        frame->SetActiveView(view, FALSE);
        frame->ShowWindow(SW_SHOW);
        frame->RecalcLayout();
        // Cleared last, so that nothing traced during the set-up gets into the sequences the tests
        // compare.
        trace().clear();
    }
    void TearDown() override
    {
        app->m_pMainWnd = nullptr;
        // A test may have destroyed the frame already. The guard is then empty, and going through
        // the frame pointer would touch a dead window.
        if (CWnd* live = frameGuard.get()) {
            live->DestroyWindow();
        }
        UiTest::TearDown();
    }

    // Each print dialog goes to the script; message boxes are recorded and confirmed.
    void answerDialogs(std::function<void(CWnd&)> script)
    {
        AfxSetModalHook([this, script = std::move(script)](CWnd& modal) {
            // A refused OK opens its message box while the script is still running, so this hook
            // is entered a second time from inside itself. Answering the box here and returning
            // keeps the script from starting again and the box from counting as a dialog.
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                boxes.push_back(box->GetText().str());
                box->Answer(IDOK);
                return;
            }
            ++dialogs;
            script(modal);
        });
    }
    // SendMessage returns after the dialog has handled the click, so a script can check the result
    // on its next line.
    static void press(CWnd& dialog, int id) { dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    // Chooses printing to this PDF file as a user would: the list's last entry, then the file name.
    static void chooseFile(CWnd& dialog, const QString& path)
    {
        auto* printers = dynamic_cast<CComboBox*>(dialog.GetDlgItem(IDC_PRINT_PRINTER));
        // A failed ASSERT returns from this helper alone; the script that called it carries on.
        ASSERT_NE(printers, nullptr);
        // The entry for a file is found by its place and not by its text: in a list of four
        // entries it is index 3.
        printers->SetCurSel(printers->GetCount() - 1);
        // SetCurSel sends no notification, so the change is reported by hand. The dialog reacts to
        // it by enabling the file field, which the next line checks.
        kw::ui::SendControlCommand(*printers, CBN_SELCHANGE);
        ASSERT_TRUE(dialog.GetDlgItem(IDC_PRINT_FILE)->IsWindowEnabled());
        dialog.SetDlgItemText(IDC_PRINT_FILE, CString(path));
    }
    // The text of the PDF file, or why it cannot be read.
    static QString pdfText(const QString& path)
    {
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        if (pdftotext.isEmpty()) {
            // An empty string can also come from a PDF without text, so expectPages looks for the
            // tool again to tell the two cases apart.
            return QString();
        }
        QProcess reader;
        // The dash makes pdftotext write to standard output, from where it is read below, instead
        // of into a file.
        reader.start(pdftotext, {path, "-"});
        reader.waitForFinished(30000);
        return QString::fromUtf8(reader.readAllStandardOutput());
    }
    // Checks the pages in both directions: the listed ones have to be in the file and the others
    // must be missing.
    void expectPages(const QString& path, const std::vector<int>& pages)
    {
        ASSERT_TRUE(QFile::exists(path));
        const QString text = pdfText(path);
        if (text.isEmpty() && QStandardPaths::findExecutable("pdftotext").isEmpty()) {
            // Where the test environment demands its services, a missing tool is a failure, so the
            // check cannot drop out unnoticed.
            if (kwtest::servicesRequired()) {
                FAIL() << "pdftotext is needed to read the printed file back";
            }
            // The skip returns from this helper alone, so checks that follow the call in a test
            // still run.
            GTEST_SKIP() << "pdftotext is not installed";
        }
        for (int page = 1; page <= 3; ++page) {
            const QString expected = QString("Sample page %1").arg(page);
            // For the list {2, 3}, page 1 gives false here, and finding "Sample page 1" in the
            // file is then a failure.
            const bool wanted = std::find(pages.begin(), pages.end(), page) != pages.end();
            EXPECT_EQ(text.contains(expected), wanted)
                << expected.toStdString() << " in: " << text.toStdString();
        }
    }

    CFrameWnd* frame = nullptr;
    CWnd::Guard frameGuard;
    PagedView* view = nullptr;
    std::vector<std::string> boxes;
    // Counts the modal windows given to the script. Message boxes go into the list above instead.
    int dialogs = 0;
};

TEST_F(PrintTest, PrintToPdfRunsTheStepsInOrderAndTheFileHoldsEveryPage)
{
    const QString path = kwtest::newScratchFolder("print") + "/view.pdf";
    answerDialogs([&](CWnd& dialog) {
        ASSERT_NE(dynamic_cast<CPrintDialog*>(&dialog), nullptr);
        // The function looks through the ids from the first to the last one given and returns the
        // checked one, here the choice of the whole document.
        EXPECT_EQ(dialog.GetCheckedRadioButton(IDC_PRINT_ALL, IDC_PRINT_PAGES),
                  static_cast<int>(IDC_PRINT_ALL));
        EXPECT_FALSE(dialog.GetDlgItem(IDC_PRINT_FROM)->IsWindowEnabled()) << "pages only with a range";
        chooseFile(dialog, path);
        press(dialog, IDOK);
    });
    // The whole print runs inside this call: the dialog opens, the script answers it and the pages
    // are written. The trace can therefore be checked right afterwards.
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(trace(),
              (std::vector<std::string>{"prepare", "begin", "print 1", "print 2", "print 3", "end"}));
    EXPECT_TRUE(boxes.empty());
    expectPages(path, {1, 2, 3});
}

TEST_F(PrintTest, ThePrintDialogPrintsTheChosenPagesAndRefusesWhatCannotBePrinted)
{
    const QString path = kwtest::newScratchFolder("print") + "/range.pdf";
    answerDialogs([&](CWnd& dialog) {
        chooseFile(dialog, "");
        press(dialog, IDOK); // a file choice without a file
        // ContinueModal stays true while the dialog has not been ended, which shows that OK was
        // refused and the script can go on filling in the same dialog.
        EXPECT_TRUE(dialog.ContinueModal());
        dialog.SetDlgItemText(IDC_PRINT_FILE, CString(path));
        dialog.CheckRadioButton(IDC_PRINT_ALL, IDC_PRINT_PAGES, IDC_PRINT_PAGES);
        // CheckRadioButton sets the marks without sending a click. The click sent here is what
        // makes the dialog enable the page fields.
        press(dialog, IDC_PRINT_PAGES);
        EXPECT_TRUE(dialog.GetDlgItem(IDC_PRINT_FROM)->IsWindowEnabled());
        dialog.SetDlgItemText(IDC_PRINT_FROM, "3");
        dialog.SetDlgItemText(IDC_PRINT_TO, "2");
        press(dialog, IDOK); // a range that runs backwards
        EXPECT_TRUE(dialog.ContinueModal());
        // The range is now 3 to 4. It runs forwards but ends after page 3, the maximum set in
        // OnPreparePrinting.
        dialog.SetDlgItemText(IDC_PRINT_TO, "4");
        press(dialog, IDOK); // past the last page
        EXPECT_TRUE(dialog.ContinueModal());
        dialog.SetDlgItemText(IDC_PRINT_FROM, "2");
        dialog.SetDlgItemText(IDC_PRINT_TO, "3");
        press(dialog, IDOK);
    });
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
    // One box for each refused OK: no file name, 3 to 2, and 3 to 4. The final 2 to 3 adds none.
    EXPECT_EQ(boxes.size(), 3u);
    EXPECT_EQ(trace(), (std::vector<std::string>{"prepare", "begin", "print 2", "print 3", "end"}));
    expectPages(path, {2, 3});

    // Cancel prints nothing.
    trace().clear();
    // This script takes the place of the first one; the counters and the recorded boxes carry on.
    answerDialogs([](CWnd& dialog) { press(dialog, IDCANCEL); });
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
    // Neither "begin" nor "end" follows, so a cancelled dialog leaves nothing for OnEndPrinting to
    // undo.
    EXPECT_EQ(trace(), (std::vector<std::string>{"prepare"}));
}

TEST_F(PrintTest, PreviewIsAModeOfTheMainFrameThatTheCloseCommandEnds)
{
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
    ASSERT_TRUE(frame->IsInPreviewMode());
    auto* preview = dynamic_cast<CPreviewView*>(frame->GetActiveView());
    ASSERT_NE(preview, nullptr);
    // Taken while the preview is alive. After the close command the plain pointer must not be
    // used, and the guard is what still tells whether the window exists.
    const CWnd::Guard previewGuard(preview);
    EXPECT_EQ(preview->GetPrintView(), view);
    EXPECT_EQ(frame->GetDlgItem(AFX_IDW_PANE_FIRST), preview) << "the preview is laid out as the pane";
    // The view is hidden and not destroyed, so closing the preview can bring the same object back.
    EXPECT_EQ(view->GetStyle() & WS_VISIBLE, 0u);
    EXPECT_NE(preview->GetStyle() & WS_VISIBLE, 0u);
    // Opening the preview has asked for no page yet; "print 1" comes with the drawing below.
    EXPECT_EQ(trace(), (std::vector<std::string>{"prepare preview", "begin preview"}));

    // The pane shows the first page as the printer would print it.
    CRect client;
    preview->GetClientRect(&client);
    QImage image(client.Width(), client.Height(), QImage::Format_RGB32);
    CDC dc;
    // Drawing into an image calls OnDraw directly, without waiting for a paint event, and leaves
    // pixels that can be read.
    ASSERT_TRUE(dc.CreateForDevice(&image));
    preview->OnDraw(&dc);
    // The context lets go of the image before its pixels are read.
    dc.DeleteDC();
    EXPECT_EQ(trace().back(), "print 1");
    EXPECT_EQ(image.pixel(client.Width() / 2, client.Height() / 2), qRgb(255, 255, 255))
        << "the sheet is drawn in the middle";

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

TEST_F(PrintTest, ThePreviewBarPagesZoomsAndPrintsThePreviewedDocument)
{
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
    auto* preview = dynamic_cast<CPreviewView*>(frame->GetActiveView());
    ASSERT_NE(preview, nullptr);
    // The bar goes away with its preview, so this reference and the lambda below that uses it end
    // with the print command near the end of the test.
    CDialogBar& bar = preview->GetToolBar();
    ASSERT_NE(bar.m_hWnd, nullptr);
    EXPECT_NE(bar.GetStyle() & WS_VISIBLE, 0u);
    const auto enabled = [&](UINT id) {
        // The buttons' states are refreshed by hand, since the test runs no idle loop that would
        // do it. FALSE leaves buttons without a handler as they are.
        bar.OnUpdateCmdUI(frame, FALSE);
        return bar.GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != FALSE;
    };
    const auto command = [&](UINT id) { frame->SendMessage(WM_COMMAND, id, 0); };
    EXPECT_FALSE(enabled(AFX_ID_PREVIEW_PREV));
    EXPECT_FALSE(enabled(AFX_ID_PREVIEW_ZOOMOUT));

    command(AFX_ID_PREVIEW_NEXT);
    command(AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(preview->GetCurrentPage(), 3u);
    EXPECT_FALSE(enabled(AFX_ID_PREVIEW_NEXT)) << "no page after the last";
    // Sending the command straight to the frame passes by the disabled button, so the handler
    // itself has to stop at page 3.
    command(AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(preview->GetCurrentPage(), 3u);
    command(AFX_ID_PREVIEW_PREV);
    EXPECT_EQ(preview->GetCurrentPage(), 2u);

    // Two pages side by side end at the last page; the button offers one page again.
    EXPECT_EQ(bar.GetDlgItem(IDC_PREVIEW_NUMPAGE)->GetWindowTextValue(), "&Two Page");
    command(AFX_ID_PREVIEW_NUMPAGE);
    EXPECT_EQ(preview->GetPagesShown(), 2u);
    // From page 2 the pair shown is 2 and 3, which already includes the last page.
    EXPECT_FALSE(enabled(AFX_ID_PREVIEW_NEXT));
    EXPECT_EQ(bar.GetDlgItem(IDC_PREVIEW_NUMPAGE)->GetWindowTextValue(), "&One Page");

    // Zooming shows one enlarged page that scrolls; zooming out all the way shows both again.
    command(AFX_ID_PREVIEW_ZOOMIN);
    command(AFX_ID_PREVIEW_ZOOMIN);
    // The zoom runs from 0 to 2, so the second step reaches the end and the zoom-in button goes
    // grey.
    EXPECT_EQ(preview->GetZoomState(), 2);
    EXPECT_EQ(preview->GetPagesShown(), 1u);
    EXPECT_FALSE(enabled(AFX_ID_PREVIEW_ZOOMIN));
    EXPECT_FALSE(enabled(AFX_ID_PREVIEW_NUMPAGE));
    CRect client;
    preview->GetClientRect(&client);
    EXPECT_GT(preview->GetTotalSize().cy, client.Height());
    command(AFX_ID_PREVIEW_ZOOMOUT);
    command(AFX_ID_PREVIEW_ZOOMOUT);
    EXPECT_EQ(preview->GetZoomState(), 0);
    // The choice of two pages outlasts the zoom, during which a single page was shown.
    EXPECT_EQ(preview->GetPagesShown(), 2u);

    // Print closes the preview and prints the view through the print dialog.
    const QString path = kwtest::newScratchFolder("print") + "/preview.pdf";
    answerDialogs([&](CWnd& dialog) {
        chooseFile(dialog, path);
        press(dialog, IDOK);
    });
    command(AFX_ID_PREVIEW_PRINT);
    EXPECT_FALSE(frame->IsInPreviewMode());
    EXPECT_EQ(frame->GetActiveView(), view);
    EXPECT_EQ(dialogs, 1);
    // The preview stood at pages 2 and 3, yet the print covers the whole document, because the
    // dialog was left at its own choice.
    expectPages(path, {1, 2, 3});
}

TEST_F(PrintTest, ClosingTheFrameDuringAPreviewEndsTheRunAndTakesTheBarAlong)
{
    frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
    auto* preview = dynamic_cast<CPreviewView*>(frame->GetActiveView());
    ASSERT_NE(preview, nullptr);
    const CWnd::Guard previewGuard(preview);
    const CWnd::Guard barGuard(&preview->GetToolBar());
    // From here on the frame pointer is stale; TearDown finds that out through frameGuard.
    frame->DestroyWindow();
    EXPECT_FALSE(previewGuard);
    EXPECT_FALSE(barGuard);
    // OnEndPrinting still runs when the frame goes without a close command, so what a view sets up
    // in OnBeginPrinting can be released.
    EXPECT_EQ(trace().back(), "end");
}

} // namespace
