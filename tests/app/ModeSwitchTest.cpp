// Mode switching: the right frame becomes active and the right navigation link lights up; a mode that
// refuses to be left keeps the user where they were.
#include "AppTestSupport.h"

#include <app/MFolderBar.h>
#include <base/data/SqlCursor.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDocTemplate.h>
#include <framework/ui/windows/CMDIChildWnd.h>
#include <framework/ui/windows/CView.h>
#include <framework/ui/windows/ModalHook.h>
#include <methods/InstrumentEditorMainFrame.h>
#include <project/ProjectDoc.h>
#include <project/ProjectMainFrame.h>
#include <project/tables/HandOffTargets.h>
#include <project/tables/ProjectBaseTableView.h>
#include <report/CRptDoc.h>
#include <report/ReportFrame.h>
#include <resources/app_ids.h>
#include <resources/common_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/views/ExtractFrame.h>

namespace {

// Switches the main frame between its project, instrument, review and report modes and checks
// which MDI child is active and which navigation links are lit afterwards. A switch is started by
// calling the frame's own method, by sending a command message, or by hitting a link's centre
// through TestCursor and Click. Refusals come from two sides: a save question answered with
// Cancel, and a review view that answers an update hint with no. Hooks, hand-off targets and views
// that a test installs refer to its local variables, so their lifetime matters.
class ModeSwitchTest : public apptest::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // A fatal assertion inside a helper returns only from that helper. The wrapper makes SetUp
        // stop as well, and the test body is then skipped instead of running on a half-built
        // application.
        ASSERT_NO_FATAL_FAILURE(StartWithReview());
    }

    // Ids come out in bar order, so the expected vectors must list them in that order too.
    std::vector<int> highlightedIds()
    {
        std::vector<int> ids;
        FolderLinks& links = frame->GetNavigationBar().GetLinks();
        for (int i = 0; i < links.GetSize(); ++i) {
            // The toggle link is left out, so its state cannot disturb the expected lists of mode
            // links.
            if (links[i]->highlighted && links[i]->command != MFolderBar::CmdToggleBar) {
                ids.push_back(links[i]->id);
            }
        }
        return ids;
    }
    // With no child open there is no active frame, which counts as a mismatch. IsKindOf also
    // accepts classes derived from Frame.
    template <class Frame> bool activeIs()
    {
        return frame->MDIGetActive() != nullptr && frame->MDIGetActive()->IsKindOf(RUNTIME_CLASS(Frame));
    }
};

TEST_F(ModeSwitchTest, EachModeActivatesItsFrameAndHighlightsItsLink)
{
    EXPECT_TRUE(frame->OnBrowseProject());
    EXPECT_TRUE(activeIs<ProjectMainFrame>());
    EXPECT_EQ(highlightedIds(), (std::vector<int>{2}));

    EXPECT_TRUE(frame->ShowInstrumentEditor());
    EXPECT_TRUE(activeIs<InstrumentEditorMainFrame>());
    // Links 4 and 7 carry the same command, one as header and one as sub-link, so this mode lights
    // two links.
    EXPECT_EQ(highlightedIds(), (std::vector<int>{4, 7}));

    EXPECT_TRUE(frame->OnReviewWindow());
    EXPECT_TRUE(activeIs<ExtractFrame>());
    EXPECT_EQ(highlightedIds(), (std::vector<int>{3}));
    EXPECT_TRUE(app->m_reviewSide);

    EXPECT_TRUE(frame->ShowReportWindow());
    EXPECT_TRUE(activeIs<ReportFrame>());
    // The report shares link 3 with the review, so the highlight cannot tell them apart;
    // m_reviewSide does, true for the review and false for the report.
    EXPECT_EQ(highlightedIds(), (std::vector<int>{3}));
    EXPECT_FALSE(app->m_reviewSide);

    // Going back re-activates the existing frame and makes its document the master document.
    EXPECT_TRUE(frame->OnBrowseProject());
    EXPECT_EQ(app->m_pProjectTemplate->GetDocumentCount(), 1);
    EXPECT_EQ(MDocument::masterDocument, static_cast<MDocument*>(app->GetProjectDocument()));
}

TEST_F(ModeSwitchTest, AModeThatRefusesToBeLeftKeepsItsFrameAndItsLink)
{
    ASSERT_TRUE(frame->ShowReportWindow());
    // The modified flag gives the report a reason to ask before it is left; the question count
    // below depends on it.
    app->GetReportDocument()->SetModifiedFlag(TRUE);
    int questions = 0;
    AfxSetModalHook([&](CWnd& modal) {
        ++questions;
        // The unchecked cast relies on the save question being the sole modal window raised here.
        static_cast<CMessageBoxWnd&>(modal).Answer(IDCANCEL);
    });
    // The user clicks the project link; the report's save question is answered with Cancel.
    MFolderBar& bar = frame->GetNavigationBar();
    const CPoint project = bar.GetLinks().FindByCommand(21744)->clickRect.CenterPoint();
    bool allowed = false;
    ASSERT_TRUE(bar.TestCursor(project, allowed));
    bar.Click(project);
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(activeIs<ReportFrame>());
    EXPECT_EQ(highlightedIds(), (std::vector<int>{3}));
    // The bar has to agree with the frame after the refusal: its current link is still 22868, the
    // command of link 3, and not the 21744 that was clicked.
    EXPECT_EQ(bar.GetCurrentLink().command, 22868);
    EXPECT_EQ(bar.GetCurrentCommand(), 22868);
}

TEST_F(ModeSwitchTest, TheReviewLinkGoesBackToLoadedData)
{
    ASSERT_TRUE(frame->ShowInstrumentEditor());
    MFolderBar& bar = frame->GetNavigationBar();
    const CPoint review = bar.GetLinks().FindByCommand(22868)->clickRect.CenterPoint();
    // One id makes the loaded list non-empty, which is the state that should lead the shared link
    // to the review frame instead of the report.
    app->GetReviewDocument()->m_loadedIds.Add(1001);
    bool allowed = false;
    ASSERT_TRUE(bar.TestCursor(review, allowed));
    EXPECT_TRUE(allowed);
    bar.Click(review);
    EXPECT_TRUE(activeIs<ExtractFrame>()) << "the review holds loaded data";
    // Empties the list again, so the review document does not enter teardown with an id that was
    // put there by hand.
    app->GetReviewDocument()->m_loadedIds.clear();
}

TEST_F(ModeSwitchTest, ASelectedChannelOpensInReviewFromTheReviewLinkAndGoReviewButAMethodDoesNot)
{
    SqlCursor insert(false, context->Connection());
    ASSERT_EQ(insert.Execute("INSERT INTO CHROMATOGRAM (ID, CHANNEL, DATATYPE) VALUES (9101, 'UV', 1)"), 0);
    ASSERT_EQ(
        insert.Execute("INSERT INTO METHOD (ID, NAME, TYPE, VERSION, ISCURRENT, CLASS, STORED, STOREDBY, "
                       "BODY) VALUES (9102, 'P1', 1, 1, 1, 'ProcessingMethod', CURRENT_TIMESTAMP, 'chem', "
                       "X'00')"),
        0);
    // Both rows are committed before the project window is asked to show its tables.
    ASSERT_EQ(context->Connection()->Commit(), 0);
    std::vector<std::pair<short, Ids>> reviewed;
    HandOffTargets saved = HandOffTargets::Current();
    // Records each hand-off instead of carrying it out. The ids are copied because they are
    // compared after the call has returned.
    HandOffTargets::Current().review = [&](short kind, Ids& ids) { reviewed.emplace_back(kind, ids); };
    ASSERT_TRUE(frame->OnBrowseProject());
    Deliver();
    MFolderBar& bar = frame->GetNavigationBar();
    const CPoint review = bar.GetLinks().FindByCommand(ID_REVIEW_MODE)->clickRect.CenterPoint();

    // View type 2 lists the channel 9101, which can be reviewed; view type 3 lists the method
    // 9102, which cannot.
    const struct
    {
        int viewType;
        bool opens;
    } cases[] = {{2, true}, {3, false}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.viewType);
        ASSERT_TRUE(frame->OnBrowseProject());
        app->GetProjectDocument()->ShowViewAs(nullptr, each.viewType);
        Deliver();
        ProjectBaseTableView* table = MDIFrameWnd::ProjectSelectionView();
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->GetViewType(), each.viewType);
        // Exactly one row means that row 0, selected next, must be the inserted one.
        ASSERT_EQ(table->Table().NumRows(), 1);
        table->Table().SelectRow(nullptr, 0);
        // Starts at the opposite of the expected answer, so TestCursor has to write it: for view
        // type 2 it begins as false and must become true.
        bool allowed = !each.opens;
        ASSERT_TRUE(bar.TestCursor(review, allowed));
        EXPECT_EQ(allowed, each.opens) << "the navigation bar's Review";
        EXPECT_EQ(CommandEnabled(ID_REVIEW_MODE), each.opens) << "Go > Review";
        if (!each.opens)
            continue;
        // Go > Review, then a click on the bar's Review link from the project window again.
        frame->SendMessage(WM_COMMAND, ID_REVIEW_MODE);
        // The row is not selected again, so the click relies on the selection made before the
        // first hand-off.
        ASSERT_TRUE(frame->OnBrowseProject());
        bar.Click(review);
        Deliver();
        // One entry comes from the command and one from the click. The check is fatal because the
        // loop below would pass without comparing anything if the list were empty.
        ASSERT_EQ(reviewed.size(), 2u);
        for (const auto& [kind, ids] : reviewed) {
            // The hand-off's kind is numbered separately from the table's view type: 3 here, while
            // the view type is 2.
            EXPECT_EQ(kind, 3);
            EXPECT_EQ(ids, Ids{9101});
        }
    }
    // The recording function holds a reference to a local vector, so it must not stay installed
    // once the test returns.
    HandOffTargets::Current() = saved;
}

// A review view that refuses the processing-method window.
class VetoView : public CView
{
public:
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, uint32_t hint, CObject* object) override
    {
        // Other hints give null and are ignored. For the matching one the answer travels back in
        // the hint's own object, where 0 refuses the window.
        if (auto* allow = reviewhint::kValidateMethodFields.Read(hint, object)) {
            allow->value = 0;
        }
    }
};

TEST_F(ModeSwitchTest, AReviewViewCanVetoTheProcessingMethodWindow)
{
    VetoView veto;
    // The view lives on the stack, so it has to be removed from the document before the function
    // ends.
    app->GetReviewDocument()->AddView(&veto);
    frame->OnReviewSideCommand(ID_PROCESSING_METHOD_WINDOW);
    EXPECT_EQ(MDIFrameWnd::FindProcessingMethodFrame(), nullptr);
    app->GetReviewDocument()->RemoveView(&veto);

    // The same command now succeeds, which shows that the removed view alone had held it back.
    frame->OnReviewSideCommand(ID_PROCESSING_METHOD_WINDOW);
    EXPECT_NE(MDIFrameWnd::FindProcessingMethodFrame(), nullptr);
    frame->OnReviewSideCommand(ID_RESULTS_WINDOW);
    EXPECT_NE(MDIFrameWnd::FindResultsFrame(), nullptr);
    EXPECT_EQ(MDIFrameWnd::FindReviewFrame(), app->m_pReviewFrame);
}

} // namespace
