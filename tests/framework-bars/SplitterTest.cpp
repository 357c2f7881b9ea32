// Static splitters: panes by id, rows added and removed at run time, the layout guard and drag refusal.
#include "BarsTestSupport.h"

#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CSplitterWnd.h>
#include <framework/ui/windows/CView.h>

using namespace barstest;

namespace {

class PaneView : public CView
{
    DECLARE_DYNCREATE(PaneView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(PaneView, CView)

// Bars that cannot be dragged while fixed, as the plot column does with one plot.
class FixedSplitter : public CSplitterWnd
{
public:
    bool fixed = true;
    // StartTracking goes by this answer, so reporting no hit is enough to stop a drag from
    // starting.
    int HitTest(CPoint pt) const override { return fixed ? noHit : CSplitterWnd::HitTest(pt); }
};

class SplitterTest : public BarsTest
{
protected:
    void SetUp() override
    {
        BarsTest::SetUp();
        frame = makeFrame();
        ASSERT_TRUE(splitter.CreateStatic(frame, 2, 1));
        // Border and gap are set before MoveWindow lays the panes out. The positions expected in
        // the tests are built from 2 and 7.
        splitter.m_cyBorder = 2;
        splitter.m_cySplitterGap = 7;
        CCreateContext context;
        ASSERT_TRUE(splitter.CreateView(0, 0, RUNTIME_CLASS(PaneView), CSize(100, 100), &context));
        ASSERT_TRUE(splitter.CreateView(1, 0, RUNTIME_CLASS(PaneView), CSize(100, 100), &context));
        splitter.MoveWindow(0, 0, 200, 300);
    }
    CRect paneRect(int row) const
    {
        CRect r;
        splitter.GetPane(row, 0)->GetWindowRect(&r);
        splitter.ScreenToClient(&r);
        return r;
    }
    CFrameWnd* frame = nullptr;
    FixedSplitter splitter;
};

TEST_F(SplitterTest, PanesHaveTheirIdsAndIdealSizes)
{
    // Pane ids advance by 16 for each row, so row 1, column 0 is the first id plus 16.
    EXPECT_EQ(splitter.IdFromRowCol(1, 0), static_cast<int>(AFX_IDW_PANE_FIRST) + 16);
    EXPECT_EQ(splitter.GetPane(1, 0)->GetDlgCtrlID(), splitter.IdFromRowCol(1, 0));
    // The rows are 0 and 1, and asking for one past the end gives null.
    EXPECT_EQ(splitter.GetPane(2, 0), nullptr);
    int cur = 0;
    int min = 0;
    splitter.GetRowInfo(0, cur, min);
    EXPECT_EQ(cur, 100);
    EXPECT_EQ(paneRect(1).top, 2 + 100 + 7);
    // Row 1 runs from 109 to 298. It is 189 high although its ideal height is 100.
    EXPECT_EQ(paneRect(1).bottom, 300 - 2) << "the last row takes the rest";
}

TEST_F(SplitterTest, RowsChangeAtRunTimeAndKeepTheirPanes)
{
    CWnd* first = splitter.GetPane(0, 0);
    CWnd* second = splitter.GetPane(1, 0);
    const CRect before = paneRect(1);
    // An index equal to the row count adds the row at the end.
    splitter.InsertRow(2);
    EXPECT_EQ(splitter.GetRowCount(), 3);
    splitter.RecalcLayout();
    // The old rectangles stay until the new row gets its pane, so rows can be added and filled in
    // separate steps.
    EXPECT_EQ(paneRect(1), before) << "no layout while the new row has no pane";

    CCreateContext context;
    ASSERT_TRUE(splitter.CreateView(2, 0, RUNTIME_CLASS(PaneView), CSize(100, 0), &context));
    // Three rows in 300 pixels with border 2 and gap 7: (300 - 4 - 14) / 3 = 94 each.
    for (int row = 0; row < 3; ++row) {
        splitter.SetRowInfo(row, 94, 0);
    }
    splitter.RecalcLayout();
    EXPECT_EQ(splitter.GetPane(0, 0), first);
    EXPECT_EQ(splitter.GetPane(1, 0), second);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(paneRect(row).Height(), 94) << row;
    }

    CWnd* third = splitter.GetPane(2, 0);
    // The guard becomes empty when the window is destroyed, so the pane can be tested without
    // touching a dangling pointer.
    const CWnd::Guard secondAlive(second);
    splitter.DeleteRow(1);
    EXPECT_EQ(splitter.GetRowCount(), 2);
    EXPECT_FALSE(secondAlive) << "the removed row's pane is gone";
    EXPECT_EQ(splitter.GetPane(0, 0), first);
    // Rows are numbered without holes, so the former row 2 is now found as row 1.
    EXPECT_EQ(splitter.GetPane(1, 0), third) << "the row below moved up with its pane";
}

TEST_F(SplitterTest, DragsStartOnlyWhereHitTestAllows)
{
    // The bar covers y from 102 up to 109, and 105 lies inside it.
    const CPoint onBar(50, 2 + 100 + 3);
    EXPECT_FALSE(splitter.StartTracking(onBar)) << "fixed: the bar does not move";
    splitter.fixed = false;
    EXPECT_EQ(splitter.HitTest(onBar), CSplitterWnd::vSplitterBar1);
    // This point is inside the first pane, so it is no hit even when dragging is allowed.
    EXPECT_EQ(splitter.HitTest(CPoint(50, 50)), CSplitterWnd::noHit);
    ASSERT_TRUE(splitter.StartTracking(onBar));
    splitter.TrackTo(CPoint(50, 152));
    splitter.StopTracking();
    // The new height is the pointer's y less the border, 152 - 2 = 150. It is not the old height
    // plus the 47 pixels moved, which would give 147.
    EXPECT_EQ(paneRect(0).Height(), 150);
    EXPECT_EQ(paneRect(1).top, 2 + 150 + 7);
}

} // namespace
