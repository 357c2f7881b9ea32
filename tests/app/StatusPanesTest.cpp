// The main frame's status panes describe the method set, the method and the processing type of the window
// in front, and the review document's requests to its window reach it whichever window is in front.
#include "AppTestSupport.h"

#include <framework/ui/windows/CCmdTarget.h>
#include <framework/ui/windows/CDocTemplate.h>
#include <framework/ui/windows/CMDIChildWnd.h>
#include <methods/InstrumentEditorDoc.h>
#include <model/data/InstMeth.h>
#include <model/data/MethSet.h>
#include <model/data/Method.h>
#include <model/data/ProcMeth.h>
#include <resources/Resources.h>
#include <resources/app_ids.h>
#include <resources/reviewdoc_ids.h>
#include <review/ReviewDoc.h>

namespace {

// Notes the text an update handler gave its pane.
class PaneProbe : public CCmdUI
{
public:
    void Enable(BOOL bOn) override { enabled = bOn; }
    void SetText(const char* text) override { shown = text; }
    BOOL enabled = -1;
    CString shown = "(not set)";
};

class StatusPanesTest : public apptest::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartWithReview());
    }

    // The texts of panes 20036, 20038 and 20039 now.
    std::vector<CString> panes()
    {
        std::vector<CString> texts;
        for (UINT pane : {UINT(ID_INDICATOR_METHOD_SET), UINT(ID_INDICATOR_METHOD), UINT(ID_INDICATOR_PROCESSING)}) {
            PaneProbe probe;
            probe.m_nID = pane;
            EXPECT_TRUE(frame->OnCmdMsg(pane, CN_UPDATE_COMMAND_UI, &probe, nullptr));
            EXPECT_EQ(probe.enabled, TRUE);
            texts.push_back(probe.shown);
        }
        return texts;
    }

    // The object whose handler a command posted to the main window runs.
    CCmdTarget* handlerOf(UINT command)
    {
        AFX_CMDHANDLERINFO info{};
        return frame->OnCmdMsg(command, CN_COMMAND, nullptr, &info) ? info.pTarget : nullptr;
    }
};

TEST_F(StatusPanesTest, ThePanesDescribeTheMethodsOfTheWindowInFrontAndStayEmptyElsewhere)
{
    ReviewDoc* review = app->GetReviewDocument();
    Ids nothing;
    review->LoadReviewData(0, nothing); // prepares a method set and a processing method
    ASSERT_NE(review->m_pMethSet, nullptr);
    ASSERT_NE(review->m_pProcMeth, nullptr);
    review->m_pProcMeth->processingType = ProcMeth::kGpcType;

    ASSERT_TRUE(frame->OnReviewWindow());
    EXPECT_EQ(panes(), (std::vector<CString>{Resources::string(IDS_PANE_METHOD_SET) + review->m_pMethSet->GetName(),
                                             Resources::string(IDS_PANE_PROCESSING_METHOD) +
                                                 review->m_pProcMeth->GetName(),
                                             Resources::string(IDS_PROCESSING_TYPE_GPC)}));

    ASSERT_TRUE(frame->ShowInstrumentEditor());
    InstrumentEditorDoc* editor = app->GetInstrumentEditorDocument();
    ASSERT_NE(editor, nullptr);
    editor->NewMethod();
    EXPECT_EQ(panes(), (std::vector<CString>{"", "", ""})) << "no method in the editor";
    editor->OpenMethod(Method::kMethodSet, "Assay set", 1);
    EXPECT_EQ(panes(), (std::vector<CString>{"", "", ""})) << "a method that cannot be opened is not shown";
    InstMeth gradient;
    gradient.SetName("Gradient");
    gradient.setups.emplace_back(21);
    ASSERT_EQ(gradient.Store("chem"), 0);
    MethSet assay;
    assay.SetName("Assay set");
    assay.instMethName = "Gradient";
    ASSERT_EQ(assay.Store("chem"), 0);
    editor->OpenMethod(Method::kMethodSet, "Assay set", 1);
    EXPECT_EQ(panes(), (std::vector<CString>{Resources::string(IDS_PANE_METHOD_SET) + "Assay set", "", ""}));
    editor->OpenMethod(Method::kInstrumentMethod, "Gradient", 0);
    EXPECT_EQ(panes(), (std::vector<CString>{"", Resources::string(IDS_PANE_INSTRUMENT_METHOD) + "Gradient", ""}))
        << "an instrument method has no processing type";

    ASSERT_TRUE(frame->OnBrowseProject());
    EXPECT_EQ(panes(), (std::vector<CString>{"", "", ""}));
}

TEST_F(StatusPanesTest, TheReviewsRequestsReachTheReviewWindowWhicheverWindowIsInFront)
{
    CFrameWnd* review = app->m_pReviewFrame;
    ASSERT_NE(review, nullptr);
    for (bool reviewInFront : {true, false}) {
        SCOPED_TRACE(reviewInFront);
        ASSERT_TRUE(reviewInFront ? frame->OnReviewWindow() : frame->ShowReportWindow());
        EXPECT_EQ(handlerOf(ID_REVIEW_ARRANGE), review);
        EXPECT_EQ(handlerOf(ID_ARRANGE_REVIEW_BARS), frame) << "the bars of every review-side window";
    }
    // Posted while the report is in front, as a load from outside does: handled there, the report stays.
    frame->PostMessage(WM_COMMAND, ID_REVIEW_ARRANGE);
    frame->PostMessage(WM_COMMAND, ID_ARRANGE_REVIEW_BARS);
    Deliver();
    EXPECT_EQ(frame->MDIGetActive(), MDIFrameWnd::FindReportFrame());
}

} // namespace
