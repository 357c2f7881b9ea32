// The report window's parts that need no screen: typed zooms, the window's preference record, and the
// annotations of a generated report (cut, burnt into the pages).
#include "ReportFixture.h"

#include <QImage>
#include <QPainter>
#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>
#include <framework/ui/clipboard/COleDataObject.h>
#include <framework/ui/clipboard/COleDataSource.h>
#include <framework/ui/windows/ModalHook.h>
#include <report/CRptDoc.h>
#include <report/ReportFrame.h>
#include <report/ReportView.h>
#include <report/ReportWindowRecord.h>
#include <views/AnnotateObjs.h>
#include <views/RectObj.h>
#include <views/report/PgFactory.h>

namespace {

// ZoomOfText takes the text as a percentage and gives a factor: "3" is raised to 0.05 and "2000"
// lowered to 10.0. Zero, empty text and letters give 1.0 instead, so they must not end at the
// lower limit.
TEST(ReportWindowTest, TypedZoomIsHeldBetween5And1000Percent)
{
    const std::pair<const char*, double> cases[] = {{"3", 0.05},   {"5", 0.05},  {"2000", 10.0}, {"1000", 10.0},
                                                    {"abc", 1.0},  {"", 1.0},    {"0", 1.0},     {"50", 0.5},
                                                    {"75%", 0.75}, {"6", 0.06}};
    for (const auto& [typed, zoom] : cases)
        EXPECT_DOUBLE_EQ(ReportFrame::ZoomOfText(typed), zoom) << typed;
}

TEST(ReportWindowTest, PreferenceRecordReadsBackFieldForFieldAndAShortOneChangesNothing)
{
    ReportWindowRecord written;
    // The five values differ from each other, so two editor fields exchanged between Write and
    // Read would fail the comparisons below.
    written.editor = {0.75, 0, 3, 1, 2};
    written.openChoice = 3;
    written.chosenMethodName = "Weekly";
    written.snap.m_values[0] = 4;
    written.snap.m_values[15] = 7;
    written.exportExtension = "pdf";
    written.exportFolder = "/data/reports";
    written.mailPdf = 1;
    written.mailEmf = 0;
    written.mailAscii = 1;
    written.reportZoom = 0.5;
    written.lockChannels = 1;
    CArchive out(CArchive::store);
    written.Write(out);
    // The bytes are kept apart from the archive because they are read twice: whole, and then with
    // the end cut off.
    const std::vector<uint8_t> bytes = out.GetFile()->Detach();

    ReportWindowRecord read;
    CArchive in(bytes);
    read.Read(in);
    // An empty buffer shows that Read takes exactly as many bytes as Write put out.
    EXPECT_TRUE(in.IsBufferEmpty());
    EXPECT_DOUBLE_EQ(read.editor.zoom, 0.75);
    EXPECT_EQ(read.editor.showMargins, 0);
    EXPECT_EQ(read.editor.currentSection, 3);
    EXPECT_EQ(read.editor.generatorDisplay, 1);
    EXPECT_EQ(read.editor.defaultsPage, 2);
    EXPECT_EQ(read.openChoice, 3);
    EXPECT_EQ(read.chosenMethodName, CString("Weekly"));
    EXPECT_TRUE(read.snap == written.snap);
    EXPECT_EQ(read.exportExtension, CString("pdf"));
    EXPECT_EQ(read.exportFolder, CString("/data/reports"));
    EXPECT_EQ(std::make_tuple(read.mailPdf, read.mailEmf, read.mailAscii), std::make_tuple(1, 0, 1));
    EXPECT_DOUBLE_EQ(read.reportZoom, 0.5);
    EXPECT_EQ(read.lockChannels, 1);

    ReportWindowRecord untouched;
    // Only the last 6 bytes are missing, so the failure comes late, after other fields could be
    // read. The record must still hold its initial values, -1.0 for the zoom among them: Read may
    // not hand over fields one by one as they arrive.
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 6);
    CArchive shortened(cut);
    EXPECT_THROW(untouched.Read(shortened), CArchiveException);
    EXPECT_DOUBLE_EQ(untouched.reportZoom, -1.0);
    EXPECT_TRUE(untouched.exportFolder.IsEmpty());
}

// A report of one result whose peak table runs over several pages.
class ReportAnnotationTest : public ReportFixture
{
protected:
    // Builds the document in the order generation needs: method, then result objects, then
    // Generate. Success is 1 from SetMethod and SetObjects but 0 from Generate.
    void SetUp() override
    {
        ReportFixture::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so it has
        // to be asked for here before its data is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        AfxSetModalHook([](CWnd& modal) { FAIL() << "nothing asks here: " << modal.GetRuntimeClass()->m_lpszClassName; });
        document = std::make_unique<CRptDoc>();
        std::unique_ptr<RptMethod> method = PgFactory::BuildMethod(DbClassResult, {});
        method->SetName("Results");
        ASSERT_EQ(document->SetMethod(*method), 1);
        ASSERT_EQ(document->SetObjects({ResultOf(Chromatogram(Injection(Vial("1"))), 120)}, DbClassResult, false), 1);
        ASSERT_EQ(document->Generate(), 0);
        // The tests put marks on pages 0 and 1, so a report of one page would make their indexes
        // invalid.
        ASSERT_GE(document->NumPages(), 2);
    }
    // Runs after a skipped or failed SetUp too, when document may still be null; resetting a null
    // pointer does nothing. The document goes before the fixture it was built on.
    void TearDown() override
    {
        AfxSetModalHook({});
        document.reset();
        ReportFixture::TearDown();
    }

    // A selected black rectangle in the middle of the page.
    static std::unique_ptr<RectObj> mark()
    {
        // The corners span 3000 to 5000 across and 4000 to 6000 up, which puts the middle at
        // (4000, 5000). markColour depends on these numbers.
        auto rect = std::make_unique<RectObj>(AT_RECT, FRect{3000, 6000, 5000, 4000}, LOGPEN{},
                                              LOGBRUSH{BS_SOLID, RGB(0, 0, 0), 0}, RGB(0, 0, 0));
        rect->m_bSelected = true;
        return rect;
    }

    // The page's colour at the middle of the mark.
    QRgb markColour(int page) const
    {
        QImage image(850, 1100, QImage::Format_RGB32);
        // White stands for paper, so a place the page does not paint reads as white.
        image.fill(Qt::white);
        QPainter painter(&image);
        document->GetGenerator().GetPage(page)->PlayInto(painter, QRectF(0, 0, 850, 1100));
        painter.end();
        // The image has one pixel for 10 page units, so the middle (4000, 5000) becomes 400 across
        // and 500 up. Image rows count from the top, hence 1100 - 500 = 600.
        return image.pixel(400, 1100 - 500);
    }

    std::unique_ptr<CRptDoc> document;
};

TEST_P(ReportAnnotationTest, CutTakesTheCurrentPagesSelectionOnlyAndOtherPagesKeepTheirs)
{
    // Gives each page its own list; without this call indexes 0 and 1 may not exist.
    document->EnsureAnnotationPages();
    document->GetAnnotations()[0].Add(mark());
    document->GetAnnotations()[1].Add(mark());
    // The test owns the document: the view leaving it must not close it.
    document->m_bAutoDelete = FALSE;
    // A new view stands on page 0, so Cut works on the first list and the second one is the
    // control.
    auto* view = new ReportView;
    document->AddView(view);
    view->Cut();

    EXPECT_TRUE(document->GetAnnotations()[0].empty());
    ASSERT_EQ(document->GetAnnotations()[1].size(), 1u) << "a selection on another page is neither copied nor lost";
    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    const CLIPFORMAT format = RegisterClipboardFormat(AnnotateObjs::kClipboardFormat);
    ASSERT_TRUE(data.IsDataAvailable(format));
    HGLOBAL block = data.GetGlobalData(format);
    QByteArray bytes(static_cast<const char*>(GlobalLock(block)), qsizetype(GlobalSize(block)));
    GlobalUnlock(block);
    GlobalFree(block);
    AnnotateObjs copied;
    CArchive ar(bytes);
    copied.Load(ar);
    EXPECT_EQ(copied.size(), 1u);
    EXPECT_TRUE(data.IsDataAvailable(CF_ENHMETAFILE)) << "the page goes with its annotations";

    // The view must leave the document before it is deleted, or the document would keep a pointer
    // to a dead view.
    document->RemoveView(view);
    delete view;
    COleDataSource::FlushClipboard();
}

TEST_P(ReportAnnotationTest, BurningDrawsTheAnnotationsIntoTheirPagesAndDropsTheLists)
{
    document->EnsureAnnotationPages();
    document->GetAnnotations()[1].Add(mark());
    // Taken while the mark is only in the list: the page picture itself is still white there, so
    // the later black can come only from burning.
    const QRgb before = markColour(1);
    document->BurnAnnotations();
    EXPECT_FALSE(document->HasAnnotationLists());
    EXPECT_EQ(before, qRgb(255, 255, 255));
    EXPECT_EQ(markColour(1), qRgb(0, 0, 0));
    EXPECT_EQ(markColour(0), qRgb(255, 255, 255)) << "the other page is as it was";
}

TEST_P(ReportAnnotationTest, NewPagesDropTheAnnotationsOfTheOldOnes)
{
    document->EnsureAnnotationPages();
    EXPECT_EQ(int(document->GetAnnotations().size()), document->NumPages());
    document->GetAnnotations()[0].Add(mark());
    document->SetNeedsGeneration();
    ASSERT_EQ(document->Generate(), 0);
    EXPECT_FALSE(document->HasAnnotations());
}

KW_MODEL_BACKENDS(ReportAnnotationTest);

} // namespace
