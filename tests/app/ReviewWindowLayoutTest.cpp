// The review window's panes: the layout the project's options give, the shares the panes keep when the
// window changes size, the layout commands, the pane sizes kept per user (only in the layout they were
// kept in), and project objects dropped on its views.
#include "AppTestSupport.h"
#include "DroppedIds.h"

#include <base/data/Pref.h>
#include <base/data/ProjectBase.h>
#include <framework/core/CArchive.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/Input.h>
#include <framework/ui/windows/Messages.h>
#include <framework/ui/windows/ModalHook.h>
#include <resources/Resources.h>
#include <resources/review_ids.h>
#include <resources/reviewdoc_ids.h>
#include <review/FullChrom.h>
#include <review/ReviewDoc.h>
#include <review/views/CChromView2.h>
#include <review/views/Chan2DTableView.h>
#include <review/views/Chan3DTableView.h>
#include <review/views/ExtractFrame.h>
#include <review/views/ExtractTabWnd.h>
#include <review/views/FractionTableView.h>
#include <review/views/ReviewPaneScaling.h>
#include <review/views/ReviewSplitterRecord.h>
#include <tests/base-data/TestDatabase.h>

namespace {

using apptest::DropOn;
using apptest::DroppedIds;

// Drives the review window's splitters through real size and command messages and reads the pane
// sizes back in pixels, where 0 means collapsed. The window tests run twice, with and without the
// spectral option, and compare sizes before and after a step rather than fixed figures. The drop
// tests never load real data: the review's own refusal message proves that the ids reached its
// load. The last two tests need no window and check the scaling arithmetic and the stored size
// record directly.
std::vector<int> rowSizes(const CSplitterWnd& splitter)
{
    std::vector<int> out;
    for (int row = 0; row < splitter.GetRowCount(); ++row) {
        int current = 0;
        int minimum = 0;
        splitter.GetRowInfo(row, current, minimum);
        out.push_back(current);
    }
    return out;
}

// Gives the current width alone; the minimum is fetched only because the splitter reports both.
int column(const CSplitterWnd& splitter, int index)
{
    int current = 0;
    int minimum = 0;
    splitter.GetColumnInfo(index, current, minimum);
    return current;
}

// Closes the archive before taking its bytes, so that nothing still buffered is absent from the
// image.
QByteArray recordImage(const ReviewSplitterRecord& record)
{
    CArchive ar(CArchive::store);
    record.Write(ar);
    ar.Close();
    return ar.GetFile()->ToByteArray();
}

// The parameter is true for a project with spectral data and false for a plain one; it sets
// project option 1 when the review opens.
class ReviewWindowLayoutTest : public apptest::AppTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // A fatal failure inside the helper only leaves the helper, so this wrapper is what stops
        // the set-up before it uses a missing window.
        ASSERT_NO_FATAL_FAILURE(OpenReviewWithOptions({{1, spectral()}, {5, false}}, &review));
        doc = app->GetReviewDocument();
        ASSERT_NE(doc, nullptr);
    }
    void TearDown() override
    {
        // The hook may refer to a message list local to the test body, which is gone by now, so it
        // is removed before the base class closes the windows.
        AfxSetModalHook({});
        AppTest::TearDown();
    }
    bool spectral() const { return GetParam(); }
    void command(UINT id)
    {
        review->SendMessage(WM_COMMAND, id, 0);
        Deliver();
    }
    // Lays the window out at this client size, as a size message from the main frame does.
    void size(int cx, int cy)
    {
        // Width goes in the low word and height in the high word, so each must fit in 16 bits.
        review->SendMessage(WM_SIZE, 0, MAKELPARAM(WORD(cx), WORD(cy)));
        Deliver();
    }

    ExtractFrame* review = nullptr;
    ReviewDoc* doc = nullptr;
};

TEST_P(ReviewWindowLayoutTest, PanesAndTabsFollowTheProjectsOptions)
{
    EXPECT_EQ(review->IsSpectralLayout(), spectral());
    CSplitterWnd& left = review->GetLeftSplitter();
    ASSERT_EQ(left.GetRowCount(), 3);
    auto* tabs = dynamic_cast<ExtractTabWnd*>(left.GetPane(0, 0));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->GetTabCount(), spectral() ? 3 : 1);
    // The chromatogram tab is the last in both layouts: index 2 of three tabs, or index 0 when it
    // is the only one.
    EXPECT_NE(dynamic_cast<CChromView2*>(tabs->GetTabView(tabs->GetTabCount() - 1)), nullptr);
    EXPECT_NE(doc->FindViewOfClass(RUNTIME_CLASS(CChromView)), nullptr);
    // The outer splitter is a window only in the spectral layout, so its columns may be read only
    // there.
    EXPECT_EQ(review->GetOuterSplitter().GetSafeHwnd() != nullptr, spectral());
    if (spectral()) {
        // The spectrum column starts collapsed.
        EXPECT_EQ(column(review->GetOuterSplitter(), 1), 0);
        // What follows holds for the plain layout alone, where the extraction bar has nothing to
        // offer.
        return;
    }
    EXPECT_EQ(rowSizes(left)[0], 0); // the tab row starts collapsed
    review->ApplyProjectOptionsToBars();
    ExtractionBar& extraction = review->GetExtractionBar();
    EXPECT_FALSE(extraction.IsVisible());
    EXPECT_TRUE(extraction.GetWindowTextValue().IsEmpty());
    EXPECT_FALSE(extraction.IsWindowEnabled());
}

TEST_P(ReviewWindowLayoutTest, LayoutCommandsShareTheWindowAndCollapsedPanesStayCollapsed)
{
    // Gives the panes a known extent first, so that the later change to 1400 by 900 really makes
    // them rescale.
    size(1000, 800);
    command(ID_CHROMATOGRAM_LAYOUT);
    std::vector<int> rows = rowSizes(review->GetLeftSplitter());
    EXPECT_EQ(rows[0], 0);
    EXPECT_GT(rows[1], rows[2]);
    size(1400, 900);
    EXPECT_EQ(rowSizes(review->GetLeftSplitter())[0], 0) << "a collapsed row stays collapsed";
    if (spectral()) {
        EXPECT_EQ(column(review->GetOuterSplitter(), 1), 0) << "a collapsed column stays collapsed";
        // The counterpart of the collapsed checks: a layout command may open panes that a mere
        // resize must leave at 0.
        command(ID_SPECTRAL_LAYOUT);
        EXPECT_GT(column(review->GetOuterSplitter(), 1), 0);
        EXPECT_GT(rowSizes(review->GetLeftSplitter())[0], 0);
    }
}

// Stores the sizes of one layout, moves to another and loads them back, then puts a record of the
// opposite layout in the store and expects the load to change nothing.
TEST_P(ReviewWindowLayoutTest, KeptSizesComeBackOnlyInTheLayoutTheyWereKeptIn)
{
    size(1000, 800);
    command(ID_TWO_CHROMATOGRAM_LAYOUT);
    review->StoreSplitterPrefs();
    const std::vector<int> kept = rowSizes(review->GetLeftSplitter());
    command(ID_CHROMATOGRAM_LAYOUT);
    // Without a real difference here, the comparison after the load would pass even if nothing had
    // been loaded.
    ASSERT_NE(rowSizes(review->GetLeftSplitter()), kept);
    EXPECT_TRUE(review->LoadSplitterPrefs());
    // The last row takes what the window has left, which the kept bars' dock rows decide.
    std::vector<int> loaded = rowSizes(review->GetLeftSplitter());
    ASSERT_EQ(loaded.size(), kept.size());
    // Every row but the last must match exactly.
    EXPECT_EQ(std::vector<int>(loaded.begin(), loaded.end() - 1),
              std::vector<int>(kept.begin(), kept.end() - 1));

    // A record of the other layout, as a project that gained or lost its spectral options finds it.
    ReviewSplitterRecord other;
    other.layout = spectral() ? ReviewSplitterRecord::Plain : ReviewSplitterRecord::Spectral;
    // The number of sizes is right for the other layout, so the record is well formed and only its
    // layout can be the reason to refuse it. Had it been applied, 77 would turn up in the rows.
    other.sizes.assign(size_t(ReviewSplitterRecord::CountFor(other.layout)), 77);
    ASSERT_EQ(Pref::Store(ReviewSplitterRecord::kOwner, ReviewSplitterRecord::kVersion, recordImage(other)),
              0);
    command(ID_CHROMATOGRAM_LAYOUT);
    // Taken after the layout command, so the refused load is measured against the sizes that stand
    // just before it.
    const std::vector<int> unchanged = rowSizes(review->GetLeftSplitter());
    EXPECT_FALSE(review->LoadSplitterPrefs());
    EXPECT_EQ(rowSizes(review->GetLeftSplitter()), unchanged);
}

TEST_P(ReviewWindowLayoutTest, AfterALoadTheSpectralColumnOpensForThreeDDataAndClosesWithout)
{
    // The plain layout has no outer splitter whose column could be read.
    if (!spectral())
        GTEST_SKIP() << "only the spectral layout has a spectrum column";
    size(1000, 800);
    auto* tabs = dynamic_cast<ExtractTabWnd*>(review->GetLeftSplitter().GetPane(0, 0));
    ASSERT_NE(tabs, nullptr);
    command(ID_TWO_CHROMATOGRAM_LAYOUT);

    // A 3D data row and no channels: the contour tab and the spectrum column open.
    doc->m_rows3D.Add(new FullChrom(nullptr, nullptr, nullptr, nullptr, false));
    // Sent by hand after the rows have changed, as no load runs in this test to arrange the panes.
    command(ID_REVIEW_ARRANGE);
    EXPECT_GT(column(review->GetOuterSplitter(), 1), 0);
    EXPECT_EQ(tabs->GetCurrentTab(), 0) << "the contour tab";

    // Chromatograms alone: the spectrum column closes again.
    doc->m_rows3D.DeleteAll();
    command(ID_REVIEW_ARRANGE);
    EXPECT_EQ(column(review->GetOuterSplitter(), 1), 0);
}

// Every message the review shows is answered with OK and its text kept.
void answerMessages(std::vector<CString>& messages)
{
    // Modal windows other than message boxes are passed over. The list is held by reference, so it
    // must outlive the hook; TearDown removes the hook.
    AfxSetModalHook([&messages](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            messages.push_back(box->GetText());
            box->Answer(IDOK);
        }
    });
}

// Each refused case must fail both the query and the drop itself. The good list is then accepted,
// but it loads only when queued work is delivered.
TEST_P(ReviewWindowLayoutTest, OnlyAnIdleReviewTakesReadableIdsOfItsOwnProject)
{
    std::vector<CString> messages;
    answerMessages(messages);
    const QByteArray good = DroppedIds::Image("DEMO");
    struct Case
    {
        const char* name;
        QByteArray image;
        bool busy;
    };
    const Case refused[] = {
        {"no id list", QByteArray(), false},
        {"another project's ids", DroppedIds::Image("OTHER"), false},
        {"a damaged list", good.left(good.size() - 3), false},
        {"a busy review", good, true},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        DroppedIds drop(c.image);
        // Plain text gives the drag some content, so it is refused for lacking an id list and not
        // for being empty.
        if (c.image.isEmpty())
            drop.mime.setText("DEMO");
        doc->m_bBusy = c.busy ? 1 : 0;
        EXPECT_FALSE(review->CanAcceptDrop(&drop.data));
        EXPECT_FALSE(review->AcceptDroppedIds(&drop.data));
        // The review is idle again before queued work runs, so a load posted by mistake would not
        // be held back and would show its message.
        doc->m_bBusy = 0;
        Deliver();
        EXPECT_TRUE(messages.empty()) << "nothing was loaded";
    }
    DroppedIds drop(good);
    EXPECT_TRUE(review->CanAcceptDrop(&drop.data));
    EXPECT_TRUE(review->AcceptDroppedIds(&drop.data));
    EXPECT_TRUE(messages.empty()) << "the ids load once the drag has ended";
    Deliver();
    ASSERT_EQ(messages.size(), 1u) << "the dropped ids reached the review's load";
    // The load turns these ids down by kind. That is enough here, because the message can only
    // appear once the ids have arrived.
    EXPECT_EQ(messages.front(), Resources::string(IDS_LOAD_KIND_REFUSED));
}

// Drops on the table widgets themselves, which must follow the same rules as the window: no
// foreign ids, nothing while busy, and a load for good ids.
TEST_P(ReviewWindowLayoutTest, TheChannelTablesTakeWhatTheWindowTakes)
{
    std::vector<CString> messages;
    answerMessages(messages);
    std::vector<CView*> tables{doc->FindViewOfClass(RUNTIME_CLASS(Chan2DTableView)),
                               doc->FindViewOfClass(RUNTIME_CLASS(FractionTableView))};
    // The 3D channel table is expected only in the spectral layout; looking for it in the plain
    // one would put a null into the list.
    if (spectral())
        tables.push_back(doc->FindViewOfClass(RUNTIME_CLASS(Chan3DTableView)));
    for (CView* table : tables) {
        ASSERT_NE(table, nullptr);
        SCOPED_TRACE(table->GetRuntimeClass()->m_lpszClassName);
        QWidget* widget = table->GetWidget();
        ASSERT_NE(widget, nullptr);
        DroppedIds foreign(DroppedIds::Image("OTHER"));
        EXPECT_FALSE(DropOn(*widget, foreign.mime));
        DroppedIds good(DroppedIds::Image("DEMO"));
        doc->m_bBusy = 1;
        EXPECT_FALSE(DropOn(*widget, good.mime));
        doc->m_bBusy = 0;
        Deliver();
        EXPECT_TRUE(messages.empty()) << "nothing was loaded";

        EXPECT_TRUE(DropOn(*widget, good.mime));
        Deliver();
        ASSERT_EQ(messages.size(), 1u) << "the dropped ids reached the review's load";
        // Each table must produce exactly one message of its own, so the count starts again from
        // zero.
        messages.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ReviewWindowLayoutTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Spectral" : "Plain";
                         });

// Sizes scale by now over previous and drop the fraction: 150 of 500 at 333 is 99.9 and gives 99.
// A previous extent of 0 offers no ratio, so 100 stays 100.
TEST(ReviewPaneScalingTest, PanesKeepTheirSharesInWholePixels)
{
    struct Case
    {
        int extent, previous, now, expected;
    };
    for (const Case& c :
         {Case{250, 500, 1000, 500}, Case{150, 500, 333, 99}, Case{0, 500, 900, 0}, Case{100, 0, 900, 100}}) {
        SCOPED_TRACE(c.extent);
        EXPECT_EQ(reviewpanes::ScaleExtent(c.extent, c.previous, c.now), c.expected);
    }
    // A collapsed right column stays collapsed; otherwise the right one takes what the left one leaves.
    EXPECT_EQ(reviewpanes::ScaleColumns(690, 0, 700, 1400), std::make_pair(1400, 0));
    // The left column doubles from 350 to 700 and the right one gets the remaining 700, not its
    // own double of 686. In the collapsed case above, the left takes all 1400 instead of the
    // scaled 1380.
    EXPECT_EQ(reviewpanes::ScaleColumns(350, 343, 700, 1400), std::make_pair(700, 700));
    // 60 percent of 333 is 199.8, again cut to whole pixels.
    EXPECT_EQ(reviewpanes::Share(333, 60), 199);
}

TEST(ReviewSplitterRecordTest, ReadsBackOnlyAWholeRecordOfItsOwnLayout)
{
    ReviewSplitterRecord spectral;
    spectral.layout = ReviewSplitterRecord::Spectral;
    spectral.sizes = {700, 300, 100, 225, 125, 225, 225};
    const QByteArray image = recordImage(spectral);

    ReviewSplitterRecord read;
    CArchive back(image);
    read.Read(back, ReviewSplitterRecord::Spectral);
    EXPECT_EQ(read.sizes, spectral.sizes);

    ReviewSplitterRecord negative = spectral;
    // Only the fourth size is bad, so a reader that stored values as it went would already have
    // replaced the earlier ones.
    negative.sizes[3] = -1;
    struct Case
    {
        const char* name;
        QByteArray image;
        int layout;
    };
    for (const Case& c : {Case{"the other layout", image, ReviewSplitterRecord::Plain},
                          Case{"cut short", image.left(image.size() - 4), ReviewSplitterRecord::Spectral},
                          Case{"a negative size", recordImage(negative), ReviewSplitterRecord::Spectral}}) {
        SCOPED_TRACE(c.name);
        ReviewSplitterRecord untouched;
        // Recognisable old contents: a read that throws must leave them exactly as they were, so a
        // caller can keep its present sizes after a failure.
        untouched.sizes = {1, 2, 3};
        CArchive ar(c.image);
        EXPECT_THROW(untouched.Read(ar, c.layout), CArchiveException);
        EXPECT_EQ(untouched.sizes, (std::vector<int>{1, 2, 3}));
    }
}

} // namespace
