// The review window's integration bar and the commands that take integration parameters from the
// chromatogram: a selected peak gives the minimum area and height at the fields' precision and the
// method follows the fields; a refused value stops the method's fields from being taken; a method of
// the curvature detector edits its own width field; the result's own values copy into the fields.
#include "AppTestSupport.h"

#include <dialogs/PMModFlags.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/Chrom2D.h>
#include <model/data/ProcMeth.h>
#include <model/data/ProcMethParams.h>
#include <model/data/Result.h>
#include <resources/review_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>
#include <review/views/ExtractFrame.h>
#include <review/views/IntegrationBar.h>

namespace {

// Checks how the integration bar, the method and the open result stay in step. The fixture opens a
// review window, resets the method and points a spare entry at a chromatogram and a result held by
// the fixture. Each test then acts as a user would, by typing into a field, sending a command or
// opening a field's context menu. It compares two ends: the text in the bar and the parameters
// decoded afresh from the document's method. Message boxes are answered by a hook that collects
// their texts, so a refusal can be counted.
class ReviewIntegrationBarTest : public apptest::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenReviewWithOptions({{1, true}, {5, false}}, &review));
        doc = app->GetReviewDocument();
        ASSERT_NE(doc, nullptr);
        AfxSetModalHook([this](CWnd& modal) {
            // The cast is unchecked, so a test in this fixture may raise no modal window other
            // than a message box.
            auto& box = static_cast<CMessageBoxWnd&>(modal);
            messages.push_back(box.GetText());
            box.Answer(IDOK);
        });
        doc->ResetMethodSetAndMethod();
        ASSERT_NE(doc->m_pProcMeth, nullptr);
        ASSERT_NE(doc->m_pModFlags, nullptr);
        chrom.id = 7101;
        chrom.channel = "UV";
        chrom.sampleInterval = 0.01;
        chrom.values.assign(500, 0.0);
        result.intParams = IntParam{};
        result.intParams->peakWidth = 0.25;
        result.intParams->threshold = 12.5;
        // Area 1000 and height 50 are the figures behind the expected minimums of 900 and 45.
        result.peaks.push_back(Peak{1, "", 2.0, 1.9, 2.1, 1000.0, 50.0});
        entry = doc->FillSpareEntry(&chrom, nullptr, nullptr);
        entry->m_pChromDB = &chrom;
        entry->m_pResult = &result;
        // The result belongs to the fixture, so the entry must not take it for its own.
        entry->m_bResultBorrowed = 1;
        entry->m_nSelPeak = 0;
        doc->m_pCurrentEntry = entry;
        doc->UpdateAllViews(nullptr, reviewhint::kCurrentEntry, static_cast<RvData*>(nullptr));
        Deliver();
        // Clears what the set-up itself may have marked, so a modified flag seen later comes from
        // the test's own action.
        doc->m_pModFlags->SetModified(0);
    }
    void TearDown() override
    {
        AfxSetModalHook({});
        AfxSetPopupMenuHook({});
        // The chromatogram and result are fixture members, so the entry lets go of them before the
        // base class tears the application down.
        if (entry != nullptr) {
            entry->m_pChromDB = nullptr;
            entry->m_pResult = nullptr;
        }
        AppTest::TearDown();
    }
    IntegrationBar& bar() { return review->GetIntegrationBar(); }
    CString field(int id)
    {
        CString text;
        bar().GetDlgItemText(id, text);
        return text;
    }
    // A text typed into a field of the bar.
    void type(int id, const char* text)
    {
        bar().SetDlgItemText(id, text);
        // The change notification is sent by hand once the text is in place, with the control's
        // handle in LPARAM as Windows sends it.
        bar().SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), LPARAM(bar().GetDlgItem(id)->GetSafeHwnd()));
        Deliver();
    }
    // Decodes the stored method on every call, so a check sees what really reached the method and
    // not just what the field displays.
    ProcMethParams params() const
    {
        ProcMethParams decoded;
        EXPECT_EQ(ProcMethParams::Decode(*doc->m_pProcMeth, decoded), 0);
        return decoded;
    }
    // Changes only the algorithm in the stored method and keeps its other parameters. The views
    // must then be told, because encoding writes to the method directly and the bar would still
    // show the fields of the former detector.
    void useCurvatureDetector()
    {
        ProcMethParams decoded = params();
        decoded.intAlgorithm = 1;
        decoded.Encode(*doc->m_pProcMeth);
        doc->UpdateAllViews(nullptr, reviewhint::kProcessingMethod, static_cast<Method*>(doc->m_pProcMeth));
    }
    // Whether the review window's update handler enables the command.
    bool enabled(UINT id)
    {
        struct Probe : CCmdUI
        {
            // Starts as FALSE, so a command that no handler answers counts as disabled.
            BOOL on = FALSE;
            void Enable(BOOL enable) override { on = enable; }
        } probe;
        probe.m_nID = id;
        static_cast<CCmdTarget*>(review)->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        return probe.on != FALSE;
    }
    void command(UINT id)
    {
        review->SendMessage(WM_COMMAND, id);
        Deliver();
    }

    ExtractFrame* review = nullptr;
    ReviewDoc* doc = nullptr;
    RvData* entry = nullptr;
    Chrom2D chrom;
    Result result;
    std::vector<CString> messages;
};

TEST_F(ReviewIntegrationBarTest, TheSelectedPeakGivesTheMinimumAreaAndHeightAtTheFieldsPrecision)
{
    EXPECT_TRUE(enabled(ID_MIN_AREA_FROM_CHROM));
    command(ID_MIN_AREA_FROM_CHROM);
    // Nine tenths of the peak's value, shown with two decimals: 1000 gives 900.00, and the height
    // of 50 gives 45.00 below.
    EXPECT_EQ(field(IDC_INT_MIN_AREA), CString("900.00"));
    command(ID_MIN_HEIGHT_FROM_CHROM);
    EXPECT_EQ(field(IDC_INT_MIN_HEIGHT), CString("45.00"));
    EXPECT_DOUBLE_EQ(params().intParam.minArea, 900.0);
    EXPECT_DOUBLE_EQ(params().intParam.minHeight, 45.0);
    EXPECT_TRUE(doc->m_pModFlags->PartModified(2));
    EXPECT_TRUE(messages.empty());

    // A peak without an area gives none: the engine says why, the field keeps its text, and the method
    // is marked modified all the same.
    result.peaks[0].area = 0.0;
    // Resets the mark left by the two successful commands, so the check below proves that the
    // failed one sets it by itself.
    doc->m_pModFlags->SetModified(0);
    command(ID_MIN_AREA_FROM_CHROM);
    EXPECT_EQ(field(IDC_INT_MIN_AREA), CString("900.00"));
    EXPECT_TRUE(doc->m_pModFlags->PartModified(2));
    EXPECT_EQ(messages.size(), 1u);

    entry->m_nSelPeak = -1;
    EXPECT_FALSE(enabled(ID_MIN_AREA_FROM_CHROM)) << "without a selected peak there is nothing to measure";
}

TEST_F(ReviewIntegrationBarTest, ARefusedValueStopsTheMethodsFieldsFromBeingTaken)
{
    type(IDC_INT_THRESHOLD, "7.5");
    EXPECT_DOUBLE_EQ(params().intParam.threshold, 7.5);
    EXPECT_TRUE(doc->m_pModFlags->PartModified(2));

    type(IDC_INT_THRESHOLD, "steep");
    EXPECT_DOUBLE_EQ(params().intParam.threshold, 7.5) << "a text that is no number is not taken";
    // The method still holds 7.5, yet the views must not agree: the field shows a text that the
    // method does not have.
    EXPECT_FALSE(doc->ViewsAgree(reviewhint::kValidateMethodFields));
    ASSERT_EQ(messages.size(), 1u);

    type(IDC_INT_THRESHOLD, "8");
    EXPECT_TRUE(doc->ViewsAgree(reviewhint::kValidateMethodFields));
    EXPECT_DOUBLE_EQ(params().intParam.threshold, 8.0);
}

TEST_F(ReviewIntegrationBarTest, ACurvatureDetectorMethodEditsItsOwnFields)
{
    ASSERT_EQ(bar().GetTemplate(), UINT(IDD_INTEGRATION_BAR_WIDTH));
    useCurvatureDetector();
    Deliver();
    EXPECT_TRUE(bar().GetDlgItem(IDC_INT_TARNWICK_WIDTH)->IsWindowVisible());
    EXPECT_FALSE(bar().GetDlgItem(IDC_INT_PEAK_WIDTH)->IsWindowVisible());
    EXPECT_EQ(bar().WidthControl(), int(IDC_INT_TARNWICK_WIDTH));

    command(ID_MIN_AREA_FROM_CHROM);
    EXPECT_DOUBLE_EQ(params().tarnwick.minArea, 900.0);
    // The method carries both parameter sets side by side, and the detector in use decides which
    // one the command writes.
    EXPECT_DOUBLE_EQ(params().intParam.minArea, 0.0) << "the classic parameters stay as they were";
}

TEST_F(ReviewIntegrationBarTest, TheResultsOwnValuesCopyIntoTheFields)
{
    // Width is shown with three decimals and threshold with four, so 0.25 reads 0.250 and 12.5
    // reads 12.5000.
    EXPECT_EQ(field(IDC_INT_RESULT_WIDTH), CString("0.250"));
    EXPECT_EQ(field(IDC_INT_RESULT_THRESHOLD), CString("12.5000"));
    std::vector<CString> offered;
    // Stands in for the user: it notes the first item of the menu and returns the copy command as
    // the choice. It refers to the local list, and TearDown removes it.
    AfxSetPopupMenuHook([&](CMenu& menu) -> UINT {
        CString text;
        menu.GetMenuString(0, text, MF_BYPOSITION);
        offered.push_back(text);
        return ID_COPY_RESULT_VALUE;
    });
    bar().OnContextMenu(bar().GetDlgItem(IDC_INT_RESULT_THRESHOLD), CPoint(10, 10));
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_DOUBLE_EQ(params().intParam.threshold, 12.5);
    EXPECT_EQ(field(IDC_INT_THRESHOLD), CString("12.5000"));

    useCurvatureDetector();
    // The same result width now lands in the curvature detector's field, since the method was
    // switched just before.
    bar().OnContextMenu(bar().GetDlgItem(IDC_INT_RESULT_WIDTH), CPoint(10, 10));
    EXPECT_EQ(field(IDC_INT_TARNWICK_WIDTH), CString("0.250"));
    EXPECT_DOUBLE_EQ(params().tarnwick.peakWidth, 0.25);

    // Without a result both fields are empty and the menu does not open.
    entry->m_pResult = nullptr;
    doc->UpdateAllViews(nullptr, reviewhint::kCurrentEntry, static_cast<RvData*>(nullptr));
    EXPECT_EQ(field(IDC_INT_RESULT_WIDTH), CString());
    // Both menus opened above left an entry here, so the list is emptied to show that the next
    // call adds none.
    offered.clear();
    bar().OnContextMenu(bar().GetDlgItem(IDC_INT_RESULT_WIDTH), CPoint(10, 10));
    EXPECT_TRUE(offered.empty());
}

} // namespace
