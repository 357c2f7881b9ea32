// A rectangle tracker: which part of it a point is on and the cursor it shows there, and a rectangle
// moved, resized, drawn as a rubber band or left as it was while the person holds the button, the
// mouse's events arriving while the tracker runs its loop.
#include "UiTestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <framework/ui/windows/CRectTracker.h>

using namespace uitest;

namespace {

// Remembers what it drew and took away, which must come in pairs.
class RecordingTracker : public CRectTracker
{
public:
    using CRectTracker::CRectTracker;
    std::vector<std::pair<CRect, bool>> drawn; // rectangle, erased
    // Counted apart from the ordinary erases, since a tracking that drew something has to end with
    // exactly one of these.
    int finalErases = 0;

    void DrawTrackerRect(const RECT* lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd* pWnd) override
    {
        // The rectangle is copied and the flags are read at the time of the call, because the
        // tracker changes both from one call to the next.
        drawn.emplace_back(CRect(*lpRect), m_bErase != FALSE);
        finalErases += m_bFinalErase ? 1 : 0;
        CRectTracker::DrawTrackerRect(lpRect, pWndClipTo, pDC, pWnd);
    }
};

// The members are public because the lambdas in the case table reach them through a
// RectTrackerTest reference, which a test class derived from this one could not do with protected
// members.
class RectTrackerTest : public UiTest
{
public:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, "Tracked", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, 0));
        QApplication::setActiveWindow(wnd.GetWidget());
        wnd.SetFocus();
    }
    void TearDown() override
    {
        wnd.DestroyWindow();
        UiTest::TearDown();
    }

    // The events the person's hand makes next, waiting for the tracker's loop.
    void later(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QWidget* w = wnd.GetClientWidget();
        // The event stays in Qt's queue, which owns it from here, until a loop runs. Track does
        // not return before the gesture ends, so the whole gesture has to be posted ahead of it.
        QCoreApplication::postEvent(
            w, new QMouseEvent(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier));
    }
    // As Qt reports it, a move is caused by no button but lists the left one as held, and a
    // release names the left button and lists none as held.
    void laterMove(QPoint at) { later(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
    void laterRelease(QPoint at) { later(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }
    void laterKey(int key)
    {
        QCoreApplication::postEvent(wnd.GetClientWidget(),
                                    new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    }

    CWnd wnd;
};

TEST_F(RectTrackerTest, APointIsOnAHandleTheMiddleOrNothingAndShowsTheCursorOfWhatItIsOn)
{
    const CRect r(100, 100, 200, 160);
    // The same rectangle with three styles, so that one point shows the difference: handles around
    // the edge, handles within it, and no handles.
    CRectTracker outside(&r, CRectTracker::resizeOutside | CRectTracker::solidLine);
    CRectTracker inside(&r, CRectTracker::resizeInside);
    CRectTracker plain(&r, CRectTracker::solidLine);
    struct Case
    {
        CPoint at;
        int outside;
        int inside;
        int plain;
    };
    // The first two points lie on either side of the top left corner (100, 100). At (97, 97) the
    // outside handle is hit; at (102, 102) the inside handle is hit, while the other two trackers
    // see their middle.
    const std::vector<Case> cases = {
        {{97, 97}, CRectTracker::hitTopLeft, CRectTracker::hitNothing, CRectTracker::hitNothing},
        {{102, 102}, CRectTracker::hitMiddle, CRectTracker::hitTopLeft, CRectTracker::hitMiddle},
        {{202, 162}, CRectTracker::hitBottomRight, CRectTracker::hitNothing, CRectTracker::hitNothing},
        {{197, 157}, CRectTracker::hitMiddle, CRectTracker::hitBottomRight, CRectTracker::hitMiddle},
        {{150, 97}, CRectTracker::hitTop, CRectTracker::hitNothing, CRectTracker::hitNothing},
        {{202, 130}, CRectTracker::hitRight, CRectTracker::hitNothing, CRectTracker::hitNothing},
        {{150, 130}, CRectTracker::hitMiddle, CRectTracker::hitMiddle, CRectTracker::hitMiddle},
        {{250, 250}, CRectTracker::hitNothing, CRectTracker::hitNothing, CRectTracker::hitNothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        EXPECT_EQ(outside.HitTest(c.at), c.outside);
        EXPECT_EQ(inside.HitTest(c.at), c.inside);
        EXPECT_EQ(plain.HitTest(c.at), c.plain);
    }
    CRect trueRect;
    outside.GetTrueRect(&trueRect);
    // The handles reach 6 pixels beyond each edge: 100 - 6 = 94, 200 + 6 = 206 and 160 + 6 = 166.
    EXPECT_EQ(trueRect, CRect(94, 94, 206, 166)) << "the handles outside belong to it";

    // A rectangle turned over by a resize shows the cursor of the corner the person sees.
    const CRect turnedOver(200, 160, 100, 100);
    CRectTracker turned(&turnedOver, CRectTracker::resizeOutside);
    // Left (200) is greater than right (100) and top (160) greater than bottom (100), so both
    // directions swap. For the left handle below, the horizontal swap alone matters.
    EXPECT_EQ(turned.NormalizeHit(CRectTracker::hitTopLeft), CRectTracker::hitBottomRight);
    EXPECT_EQ(turned.NormalizeHit(CRectTracker::hitLeft), CRectTracker::hitRight);

    EXPECT_FALSE(outside.SetCursor(&wnd, HTCLIENT + 1)) << "only over the client area";
}

TEST_F(RectTrackerTest, TheRectangleFollowsTheButtonUntilItComesUpAndEscapeLeavesItAsItWas)
{
    const CRect start(100, 100, 200, 160);
    struct Case
    {
        const char* name;
        CPoint grab;
        // Queues the gesture for this case. It gets the fixture as an argument because the table
        // is filled before the case runs.
        std::function<void(RectTrackerTest&)> hand;
        BOOL changed;
        CRect after;
    };
    // The middle is taken at (150, 130) and let go at (170, 150), so the rectangle moves by 20
    // both ways, from (100, 100) to (120, 120). The stop at (160, 135) adds nothing, as the shift
    // counts from the press.
    const std::vector<Case> cases = {
        {"moved by its middle",
         {150, 130},
         [](RectTrackerTest& t) {
             t.laterMove({160, 135});
             t.laterMove({170, 150});
             t.laterRelease({170, 150});
         },
         TRUE,
         CRect(120, 120, 220, 180)},
        {"resized by a corner, kept the right way round",
         {202, 162},
         [](RectTrackerTest& t) {
             t.laterMove({230, 170});
             // The corner is pulled beyond the fixed top left corner (100, 100). The rectangle
             // does not turn over but stops at the minimum size of 10 by 10, which gives (110,
             // 110) as its bottom right.
             t.laterMove({50, 50});
             t.laterRelease({50, 50});
         },
         TRUE,
         CRect(100, 100, 110, 110)},
        {"cancelled with Escape",
         {150, 130},
         [](RectTrackerTest& t) {
             t.laterMove({180, 140});
             // No release is posted: the key has to end the loop by itself and bring back the
             // starting rectangle despite the move before it.
             t.laterKey(Qt::Key_Escape);
         },
         FALSE,
         start},
        {"cancelled with the right button",
         {150, 130},
         [](RectTrackerTest& t) {
             t.laterMove({180, 140});
             t.later(QEvent::MouseButtonPress, {180, 140}, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
         },
         FALSE,
         start},
        {"let go where it was taken",
         {150, 130},
         [](RectTrackerTest& t) {
             t.laterRelease({150, 130});
         },
         FALSE,
         start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new tracker for each case, because Track leaves its result in m_rect.
        RecordingTracker tracker(&start, CRectTracker::resizeOutside);
        tracker.m_sizeMin = CSize(10, 10);
        // The events have to be waiting before Track is called, or its loop would have nothing to
        // end it.
        c.hand(*this);
        EXPECT_EQ(tracker.Track(&wnd, c.grab), c.changed);
        EXPECT_EQ(tracker.m_rect, c.after);
        EXPECT_EQ(CWnd::GetCapture(), nullptr) << "the capture ends with the tracking";
        // Every rectangle drawn was taken away again, the last time as the final erase.
        int shown = 0;
        for (const auto& [rect, erased] : tracker.drawn) {
            // A drawing adds one and an erase takes one away, so a proper run reads 1, 0, 1, 0.
            // Two drawings in a row would give 2, and an erase without a drawing -1.
            shown += erased ? -1 : 1;
            EXPECT_TRUE(shown == 0 || shown == 1);
        }
        EXPECT_EQ(shown, 0);
        // A button let go without moving may draw nothing, and then there is no final erase
        // either.
        EXPECT_EQ(tracker.finalErases, tracker.drawn.empty() ? 0 : 1);
    }
}

TEST_F(RectTrackerTest, ARubberBandIsDrawnFromThePressToWhereTheButtonComesUp)
{
    CRectTracker band;
    laterMove({140, 90});
    // The pointer goes back past the starting point (100, 80) in both directions, so the band ends
    // up turned over.
    laterMove({60, 40});
    laterRelease({60, 40});
    EXPECT_TRUE(band.TrackRubberBand(&wnd, CPoint(100, 80)));
    // Left is 100 and right 60, which makes the width -40. Code that needs a positive size has to
    // normalize the rectangle first.
    EXPECT_EQ(band.m_rect, CRect(100, 80, 60, 40)) << "turned over, as inverting is allowed";

    CRectTracker clicked;
    laterRelease({100, 80});
    EXPECT_FALSE(clicked.TrackRubberBand(&wnd, CPoint(100, 80))) << "a click draws no band";
}

} // namespace
