// Bars docked in rows on the frame's sides; the dock state taken, stored as bytes and put back.
#include "BarsTestSupport.h"

#include <framework/ui/windows/AfxIds.h>
#include <framework/ui/windows/CDockState.h>
#include <resources/app_ids.h>

using namespace barstest;

namespace {

struct Entry
{
    UINT id;
    BOOL visible;
    UINT side;
    int row;
    int pos;
    bool operator==(const Entry&) const = default;
};

// Reduces a dock state to the fields the tests compare. The order of the entries is kept, so
// comparing two results with == also checks the order of the bars.
std::vector<Entry> entries(const CDockState& state)
{
    std::vector<Entry> out;
    for (const CControlBarInfo& info : state.m_arrBarInfo) {
        out.push_back({info.m_nBarID, info.m_bVisible, info.m_nDockBarID, info.m_nRow, info.m_nPos});
    }
    return out;
}

class DockingTest : public BarsTest
{
protected:
    // The run window's set: a tool bar, two bars to its right, a bottom row of three, one on the right.
    struct Set
    {
        CFrameWnd* frame = nullptr;
        // Borrowed pointers: the fixture's bars list owns the objects. The index follows this
        // order and not the ids, so index 4 is 59430 and index 5 is 59429.
        std::vector<SizedBar*> bars; // 59424 mode, 59425 tower, 59426 temp, 59427 flow, 59430 time, 59429 ms
        CToolBar* tools = nullptr;
    };
    // Creates the same seven bars for either layout, so a state taken from one set can be applied
    // to the other. makeFrame has already put the status bar in the fixture's list, ahead of
    // these.
    Set makeSet(bool dockLikeTheProgram)
    {
        Set set;
        set.frame = makeFrame();
        auto tools = std::make_unique<CToolBar>();
        EXPECT_TRUE(tools->CreateEx(set.frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP));
        EXPECT_TRUE(tools->LoadToolBar(IDR_MAINFRAME));
        tools->SetWindowText("Tools");
        tools->EnableDocking(CBRS_ALIGN_ANY);
        // The raw pointer is taken before the move below empties the local unique_ptr.
        set.tools = tools.get();
        bars.push_back(std::move(tools));
        const struct
        {
            UINT id;
            DWORD style;
            const char* caption;
        } specs[] = {{59424, CBRS_TOP, "Mode"},    {59425, CBRS_TOP, "Tower"},   {59426, CBRS_BOTTOM, "Temp"},
                     {59427, CBRS_BOTTOM, "Flow"}, {59430, CBRS_BOTTOM, "Time"}, {59429, CBRS_RIGHT, "MS"}};
        for (const auto& spec : specs) {
            auto bar = std::make_unique<SizedBar>();
            EXPECT_TRUE(
                bar->Create(set.frame, spec.id, spec.style | WS_VISIBLE, spec.caption, CSize(120, 30)));
            bar->EnableDocking(CBRS_ALIGN_ANY);
            set.bars.push_back(bar.get());
            bars.push_back(std::move(bar));
        }
        if (dockLikeTheProgram) {
            CFrameWnd* f = set.frame;
            f->DockControlBar(set.tools);
            // Each bar is placed beside one that is already docked, so these calls must run from
            // left to right along the row.
            f->DockControlBarRightOf(set.bars[0], set.tools);
            f->DockControlBarRightOf(set.bars[1], set.bars[0]);
            f->DockControlBar(set.bars[2], AFX_IDW_DOCKBAR_BOTTOM);
            f->DockControlBarRightOf(set.bars[3], set.bars[2]);
            f->DockControlBarRightOf(set.bars[4], set.bars[3]);
            f->DockControlBar(set.bars[5], AFX_IDW_DOCKBAR_RIGHT);
        } else {
            // Another layout: every bar in a row of its own on the top.
            set.frame->DockControlBar(set.tools, AFX_IDW_DOCKBAR_TOP);
            for (SizedBar* bar : set.bars) {
                set.frame->DockControlBar(bar, AFX_IDW_DOCKBAR_TOP);
            }
        }
        return set;
    }
};

TEST_F(DockingTest, BarsRightOfAnotherShareItsRowAndFollowIt)
{
    Set set = makeSet(true);
    const CRect tools = barRect(set.frame, set.tools);
    const CRect mode = barRect(set.frame, set.bars[0]);
    const CRect tower = barRect(set.frame, set.bars[1]);
    EXPECT_EQ(tools.top, 0);
    EXPECT_EQ(mode.top, tools.top);
    EXPECT_EQ(mode.left, tools.right);
    EXPECT_EQ(tower.left, mode.right);
    const CRect temp = barRect(set.frame, set.bars[2]);
    const CRect flow = barRect(set.frame, set.bars[3]);
    const CRect status = barRect(set.frame, set.frame->GetControlBar(AFX_IDW_STATUS_BAR));
    EXPECT_EQ(temp.bottom, status.top) << "the bottom row sits on the status bar";
    EXPECT_EQ(flow.top, temp.top);
    EXPECT_EQ(flow.left, temp.right);
    const CRect ms = barRect(set.frame, set.bars[5]);
    EXPECT_EQ(ms.top, tools.bottom) << "side columns start below the top rows";
    // barRect gives client coordinates and makeFrame sizes the frame 800 wide, so a bar against
    // the right side ends at 800.
    EXPECT_EQ(ms.right, 800);

    // Docking a bar beside another in the middle of a row pushes the rest along.
    set.frame->DockControlBarRightOf(set.bars[4], set.bars[2]);
    CDockState state;
    set.frame->GetDockState(state);
    std::vector<std::pair<UINT, int>> bottom;
    for (const CControlBarInfo& info : state.m_arrBarInfo) {
        if (info.m_nDockBarID == AFX_IDW_DOCKBAR_BOTTOM) {
            bottom.emplace_back(info.m_nBarID, info.m_nPos);
        }
    }
    // The row began as 59426, 59427, 59430 at positions 0, 1, 2. Moving 59430 beside 59426 gives
    // it position 1 and pushes 59427 to 2. The entries still come in the order the bars were
    // created, which is why the positions read 0, 2, 1.
    EXPECT_EQ(bottom, (std::vector<std::pair<UINT, int>>{{59426, 0}, {59427, 2}, {59430, 1}}));
}

TEST_F(DockingTest, HiddenBarsGiveTheirRoomToTheView)
{
    Set set = makeSet(true);
    const CRect before = barRect(set.frame, set.bars[5]);
    // The last argument turns delaying off, so the layout can be measured straight after the
    // calls.
    set.frame->ShowControlBar(set.tools, FALSE, FALSE);
    set.frame->ShowControlBar(set.bars[0], FALSE, FALSE);
    // The row gives up its height only once its third and last bar is hidden as well.
    set.frame->ShowControlBar(set.bars[1], FALSE, FALSE);
    EXPECT_FALSE(set.tools->IsVisible());
    EXPECT_EQ(barRect(set.frame, set.bars[5]).top, 0) << "the top row is gone";
    // The right-hand bar moves up but is not stretched into the freed space.
    EXPECT_EQ(barRect(set.frame, set.bars[5]).Height(), before.Height());
}

TEST_F(DockingTest, StoredStateRestoresOrderPlacesAndVisibility)
{
    Set set = makeSet(true);
    // One bar from the top row and one from the bottom row are hidden, so the stored state holds
    // both visible and hidden entries.
    set.frame->ShowControlBar(set.bars[1], FALSE, FALSE);
    set.frame->ShowControlBar(set.bars[4], FALSE, FALSE);
    CDockState state;
    set.frame->GetDockState(state);
    const std::vector<Entry> expected = entries(state);
    ASSERT_EQ(expected.size(), 8u); // the status bar, the tool bar and six dialog bars
    EXPECT_EQ(expected[0].id, static_cast<UINT>(AFX_IDW_STATUS_BAR));
    EXPECT_EQ(expected[1].id, static_cast<UINT>(AFX_IDW_TOOLBAR));
    const std::vector<uint8_t> bytes = state.SaveState();

    // A frame built another way takes the stored layout over.
    Set other = makeSet(false);
    // The bytes are checked on their own first, so a failure in storing can be told from a failure
    // in applying the state to a frame.
    CDockState loaded;
    ASSERT_TRUE(loaded.LoadState(bytes));
    EXPECT_EQ(entries(loaded), expected);
    other.frame->SetDockState(loaded);
    CDockState after;
    other.frame->GetDockState(after);
    // The other frame started with all its bars visible, each docked in the top side's rows, so a
    // match here can only come from the loaded state.
    EXPECT_EQ(entries(after), expected);
    EXPECT_FALSE(other.bars[1]->IsVisible());
    EXPECT_FALSE(other.bars[4]->IsVisible());
    // The state could be right while the windows were not moved, so two neighbours are measured
    // too: one pair in the top row and one in the bottom row.
    EXPECT_EQ(barRect(other.frame, other.bars[0]).left, barRect(other.frame, other.tools).right);
    EXPECT_EQ(barRect(other.frame, other.bars[3]).top, barRect(other.frame, other.bars[2]).top);
}

TEST_F(DockingTest, StateEntriesForBarsTheFrameLacksAreSkipped)
{
    Set set = makeSet(true);
    CDockState state;
    CControlBarInfo stranger;
    // makeSet creates no bar with this id.
    stranger.m_nBarID = 59500;
    stranger.m_bVisible = TRUE;
    stranger.m_nDockBarID = AFX_IDW_DOCKBAR_LEFT;
    state.m_arrBarInfo.push_back(stranger);
    CDockState before;
    set.frame->GetDockState(before);
    set.frame->SetDockState(state);
    CDockState after;
    set.frame->GetDockState(after);
    // The applied state names none of the frame's own bars either, so this also shows that bars
    // without an entry keep their place.
    EXPECT_EQ(entries(after), entries(before));
}

TEST_F(DockingTest, DamagedStateBuffersAreRefusedAndChangeNothing)
{
    Set set = makeSet(true);
    CDockState state;
    set.frame->GetDockState(state);
    const std::vector<uint8_t> bytes = state.SaveState();
    CDockState target;
    target.m_arrBarInfo.resize(1);
    // A marker entry with an id no bar here uses. If a refused load had cleared or partly filled
    // the target, this entry would be lost or changed.
    target.m_arrBarInfo[0].m_nBarID = 77;
    // Tries each proper prefix, from the empty buffer up to one byte short of the whole.
    for (size_t n = 0; n < bytes.size(); ++n) {
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(target.LoadState(cut)) << "cut at " << n;
    }
    std::vector<uint8_t> longer = bytes;
    // A complete state with one byte left over must be refused as well.
    longer.push_back(0);
    std::vector<uint8_t> badSide = bytes;
    // Index 10, after the two-byte version, the two-byte count, the four-byte bar id and two
    // one-byte fields.
    badSide[2 + 2 + 4 + 1 + 1] = 0x55; // the first entry's side
    // In the count format of MFC archives, 0xFFFF in the short count says that a four-byte count
    // follows. Here that is 0x7FFFFFFF entries with no data behind them, so the load has to fail
    // without trusting the count.
    std::vector<uint8_t> hugeCount = {1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    std::vector<uint8_t> otherVersion = bytes;
    otherVersion[0] = 9;
    for (const auto& damaged : {longer, badSide, hugeCount, otherVersion}) {
        EXPECT_FALSE(target.LoadState(damaged));
    }
    ASSERT_EQ(target.m_arrBarInfo.size(), 1u);
    EXPECT_EQ(target.m_arrBarInfo[0].m_nBarID, 77u);
    // After all the refusals the same object still accepts the undamaged bytes, and the marker
    // entry is replaced, not added to.
    EXPECT_TRUE(target.LoadState(bytes));
    EXPECT_EQ(entries(target), entries(state));
}

TEST_F(DockingTest, BarsWithoutCaptionAreLeftOutOfTheBarList)
{
    Set set = makeSet(true);
    set.bars[3]->SetWindowText(""); // the system cannot feed this bar
    std::vector<UINT> listed;
    for (CControlBar* bar : set.frame->GetCaptionedBars()) {
        listed.push_back(static_cast<UINT>(bar->GetDlgCtrlID()));
    }
    // The order is that of creation, with 59430 before 59429. The status bar is missing because
    // makeFrame gives it no caption.
    EXPECT_EQ(listed, (std::vector<UINT>{AFX_IDW_TOOLBAR, 59424, 59425, 59426, 59430, 59429}));
    EXPECT_FALSE(set.bars[3]->IsPresent());
    EXPECT_EQ(set.frame->GetControlBar(59427), set.bars[3]) << "still a bar of the frame";
}

TEST_F(DockingTest, DialogBarShowsWithCaptionControlsAndSizeFromItsTemplate)
{
    CFrameWnd* frame = makeFrame();
    auto bar = std::make_unique<CDialogBar>();
    ASSERT_TRUE(bar->Create(frame, IDD_ABOUTBOX, CBRS_ALIGN_BOTTOM, 59431));
    EXPECT_TRUE(bar->IsVisible()) << "a dialog bar shows from its creation on";
    EXPECT_EQ(bar->GetWindowTextValue(), "About Kestrawn");
    EXPECT_NE(bar->GetDlgItem(IDOK), nullptr);
    EXPECT_GT(bar->m_sizeDefault.cx, 0);
    EXPECT_EQ(bar->CalcFixedLayout(FALSE, TRUE), bar->m_sizeDefault);
    // When asked to stretch, a horizontal bar reports 32767 as its width, MFC's usual value for
    // taking the whole side. Without stretching it reports the size from its template.
    EXPECT_EQ(bar->CalcFixedLayout(TRUE, TRUE).cx, 32767);
    frame->DockControlBar(bar.get(), AFX_IDW_DOCKBAR_BOTTOM);
    EXPECT_EQ(barRect(frame, bar.get()).Height(), bar->m_sizeDefault.cy);
    auto missing = std::make_unique<CDialogBar>();
    // No dialog template has this id, so creation fails.
    EXPECT_FALSE(missing->Create(frame, 4711, CBRS_ALIGN_BOTTOM, 59432));
    // The fixture takes the bars over because TearDown destroys the frame before it frees them.
    // Left to the local pointers, they would be freed while the frame still had them docked.
    bars.push_back(std::move(bar));
    bars.push_back(std::move(missing));
}

} // namespace
