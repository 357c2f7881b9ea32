/*
 * Drives a plot control with window messages inside a parent that records the codes it is notified
 * with, and a bare interactor with scroll codes. In the first test the order matters: the size
 * message and SaveBitmap come before any world point is turned into pixels, and the parent's codes
 * are compared as one sequence once the mouse work is done. The second test needs no window.
 */
#include "PlotFixture.h"

#include <framework/ui/windows/Messages.h>
#include <gtest/gtest.h>
#include <views/PlotControl.h>
#include <views/PlotDrawable2D.h>
#include <views/PlotInteractor2D.h>

using plottest::at;
using plottest::makeChrom;

namespace {
class NotifiedParent : public CWnd
{
public:
    std::vector<UINT> codes;

protected:
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT*) override
    {
        codes.push_back(reinterpret_cast<const NMHDR*>(lParam)->code);
        return TRUE;
    }
};

} // namespace

TEST(PlotControl, DragZoomsAndTellsTheParentTheRangeChanged)
{
    NotifiedParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "bar", WS_OVERLAPPEDWINDOW, 0, 0, 600, 300, nullptr, 0));
    PlotControl control;
    ASSERT_TRUE(control.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 300), &parent, 7));
    control.SendMessage(WM_SIZE, 0, MAKELPARAM(600, 300));
    control.GetDrawable()->AddGrob(makeChrom({3.0, 6.0}).release());
    control.GetDrawable()->SaveBitmap();

    // Both drag points use the mapping taken before the drag, so 2.0 and 4.0 are times on the
    // unzoomed plot.
    const MDC mdc = control.GetDrawable()->MakeMDC(nullptr);
    control.SendMessage(WM_LBUTTONDOWN, 0, at(mdc.WorldToLogical(2.0, 90.0)));
    control.SendMessage(WM_MOUSEMOVE, 0, at(mdc.WorldToLogical(4.0, 30.0)));
    control.SendMessage(WM_LBUTTONUP, 0, at(mdc.WorldToLogical(4.0, 30.0)));
    EXPECT_NEAR(control.GetDrawable()->GetVisibleStart(), 2.0, 0.05);
    EXPECT_NEAR(control.GetDrawable()->GetVisibleEnd(), 4.0, 0.05);
    control.SendMessage(WM_RBUTTONUP, 0, at(CPoint(100, 100)));
    EXPECT_EQ(parent.codes,
              (std::vector<UINT>{PlotControl::NotifyRangeChanged, PlotControl::NotifyContextMenu}));

    control.GetInteractor()->FullView();
    EXPECT_FALSE(control.GetDrawable()->IsZoomed());
    control.DestroyWindow();
    parent.DestroyWindow();
}

TEST(PlotInteractor2D, LegendScrollStaysInsideItsLines)
{
    PlotDrawable2D drawable;
    PlotInteractor2D interactor(&drawable, nullptr);
    // With 30 lines and a page of 10 the last position is 30 - 10 = 20. The position carries over
    // between the steps below: 0, 1, 11, then 21 is held at 20; a page up from 5 stops at 0
    // instead of -5.
    interactor.SetScrollRange(30, 10);
    struct Step
    {
        unsigned code;
        int thumb;
        int expected;
    };
    for (const Step s : {Step{PlotInteractor2D::LineDown, 0, 1}, Step{PlotInteractor2D::PageDown, 0, 11},
                         Step{PlotInteractor2D::PageDown, 0, 20}, Step{PlotInteractor2D::LineDown, 0, 20},
                         Step{PlotInteractor2D::ThumbTrack, 5, 5}, Step{PlotInteractor2D::PageUp, 0, 0},
                         Step{PlotInteractor2D::Bottom, 0, 20}, Step{PlotInteractor2D::ThumbTrack, 99, 20}}) {
        EXPECT_EQ(interactor.OnVScroll(s.code, s.thumb), s.expected) << s.code;
    }
}
