// Scroll bars as a person works them: a window's own bars and the scroll bar control report clicks,
// drags, keys and the wheel as WM_HSCROLL and WM_VSCROLL with Win32's codes, and move only where the
// program puts them; a scroll view shows bars for a document larger than its window and scrolls by them.
#include "UiTestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <framework/ui/windows/CScrollBar.h>
#include <framework/ui/windows/CScrollView.h>

using namespace uitest;

namespace {

// One scroll message taken apart: the code from the low word of wParam, the position from the high
// word, and the control's handle from lParam, which is 0 for a window's own bar.
struct Scroll
{
    UINT message;
    UINT code;
    int pos;
    LPARAM control;
    // Lets a test compare the whole list of messages at once, so an extra, missing or misplaced
    // one fails it.
    bool operator==(const Scroll&) const = default;
};

// GoogleTest uses this to print the messages when a comparison fails. WindowProc records just the
// two scroll messages, so whatever is not vertical is horizontal.
std::ostream& operator<<(std::ostream& os, const Scroll& s)
{
    return os << "{" << (s.message == WM_VSCROLL ? "V" : "H") << ", code " << s.code << ", pos " << s.pos
              << ", control " << s.control << "}";
}

// A window that records its scroll messages and sizes and, when asked, follows them as programs do.
class ScrollingWnd : public CWnd
{
public:
    std::vector<Scroll> scrolls;
    // Holds the client sizes in the order reported, including those from creating and showing the
    // window, which is why the tests look at the last one.
    std::vector<CSize> sizes;
    // While this is false the messages are recorded and otherwise ignored, which shows whether a
    // bar moves by itself.
    bool follow = false;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_HSCROLL || message == WM_VSCROLL) {
            const UINT code = LOWORD(wParam);
            // The high word is unsigned, and the cast gives it its sign back: 0xFFFF becomes -1.
            const int pos = static_cast<short>(HIWORD(wParam));
            scrolls.push_back({message, code, pos, lParam});
            if (follow) {
                const HWND bar = reinterpret_cast<HWND>(lParam);
                // A handle in lParam means a scroll bar control, which is addressed by its own
                // handle and SB_CTL. Without one the message itself tells which of the window's
                // two bars was used.
                const int nBar = bar != nullptr ? SB_CTL : (message == WM_VSCROLL ? SB_VERT : SB_HORZ);
                const HWND owner = bar != nullptr ? bar : m_hWnd;
                const int now = ::GetScrollPos(owner, nBar);
                // The horizontal codes have the same values as the vertical ones, so one set of
                // names serves both. Codes not listed give 0 and write the old position back;
                // after a drag, the place set by the last SB_THUMBTRACK therefore stays.
                const int step = code == SB_LINEDOWN   ? 1
                                 : code == SB_LINEUP   ? -1
                                 : code == SB_PAGEDOWN ? 10
                                                       : 0;
                ::SetScrollPos(owner, nBar, code == SB_THUMBTRACK ? pos : now + step);
            }
            return 0;
        }
        if (message == WM_SIZE) {
            // WM_SIZE carries the client width in the low word and the height in the high word.
            // The message then goes on to the base class, unlike the scroll messages.
            sizes.emplace_back(LOWORD(lParam), HIWORD(lParam));
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Where a part of a Qt scroll bar lies (an arrow, the page area, the thumb), in the bar.
QPoint partOf(QScrollBar& bar, QStyle::SubControl part)
{
    // The option describes the bar's present state to its style, which works out where the parts
    // lie. Asking the style keeps the tests free of pixel positions that differ between styles.
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    // The thumb and the page areas beside it depend on this value, so a point found earlier no
    // longer fits once the bar has moved.
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    option.subControls = QStyle::SC_All;
    if (bar.orientation() == Qt::Horizontal) {
        option.state |= QStyle::State_Horizontal;
    }
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar).center();
}

void mouse(QWidget& w, QEvent::Type type, QPoint at)
{
    // Qt lists the buttons still down after the event, so a release of the left button lists none.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, w.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    // sendEvent returns after the widget has handled the event, so the messages it caused are
    // already recorded.
    QApplication::sendEvent(&w, &e);
}

void key(QWidget& w, Qt::Key k)
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
    QApplication::sendEvent(&w, &release);
}

// The window's own bar, not a scroll bar control among its children.
QScrollBar* barOf(const CWnd& wnd, Qt::Orientation orientation)
{
    for (QScrollBar* bar : wnd.GetWidget()->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly)) {
        // A scroll bar control among the children maps to its own CWnd, while the window's own bar
        // maps to the window.
        if (bar->orientation() == orientation && CWnd::FromWidget(bar) == &wnd) {
            return bar;
        }
    }
    // Null means that no bar was made for this direction. A hidden bar is still found, so the
    // tests check its visibility separately.
    return nullptr;
}

class ScrollBarTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Created without a scroll style, so a bar appears on this window when a test gives it a
        // range.
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, "scrolling", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, 0));
        wnd.ShowWindow(SW_SHOW);
    }

    ScrollingWnd wnd;
};

TEST_F(ScrollBarTest, AWindowsBarTakesItsPlaceOutsideTheClientAreaAndGoesWhenNotNeeded)
{
    const int extent = kw::ui::scrollBarExtent();
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = 99;
    info.nPage = 10;
    info.nPos = 95; // past the last page: Win32 keeps it where a whole page fits
    // The last position with a whole page is 99 - 10 + 1 = 90, so 95 is pulled back, and the call
    // returns the position really set.
    EXPECT_EQ(::SetScrollInfo(wnd.m_hWnd, SB_VERT, &info), 90);
    CRect client;
    wnd.GetClientRect(&client);
    // The bar takes its width from the client area, while the window itself stays 300 wide.
    EXPECT_EQ(client.Width(), 300 - extent);
    ASSERT_FALSE(wnd.sizes.empty());
    EXPECT_EQ(wnd.sizes.back(), CSize(300 - extent, 200)) << "the window hears of its smaller client";
    QScrollBar* bar = barOf(wnd, Qt::Vertical);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->geometry(), QRect(300 - extent, 0, extent, 200));

    SCROLLINFO back;
    back.fMask = SIF_ALL;
    ASSERT_TRUE(::GetScrollInfo(wnd.m_hWnd, SB_VERT, &back));
    EXPECT_EQ(back.nMax, 99);
    EXPECT_EQ(back.nPage, 10u);
    EXPECT_EQ(back.nPos, 90);

    // A range within one page needs no bar: it goes, or greys when the program asks to keep it.
    ::SetScrollRange(wnd.m_hWnd, SB_VERT, 0, 5);
    // The page is still 10 from the first call and the range 0 to 5 has six positions, so there is
    // nothing to scroll and the client gets its full width back.
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(wnd.sizes.back(), CSize(300, 200));
    // The page is not in the mask and keeps its 10, so there is still nothing to scroll; the extra
    // flag asks for a disabled bar instead of a hidden one.
    info.fMask = SIF_RANGE | SIF_DISABLENOSCROLL;
    info.nMax = 5;
    ::SetScrollInfo(wnd.m_hWnd, SB_VERT, &info);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(bar->isEnabled());
}

TEST_F(ScrollBarTest, AWindowMadeWithTheStyleShowsItsBarAndTheMembersWorkIt)
{
    ScrollingWnd styled;
    ASSERT_TRUE(styled.CreateEx(0, nullptr, "styled", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE, 0, 0,
                                300, 200, nullptr, 0));
    QScrollBar* bar = barOf(styled, Qt::Vertical);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    // WS_VSCROLL alone was given, so nothing was made for the other direction.
    EXPECT_EQ(barOf(styled, Qt::Horizontal), nullptr);
    // SetScrollPos returns the position before the change.
    EXPECT_EQ(styled.SetScrollPos(SB_VERT, 30), 0);
    EXPECT_EQ(styled.GetScrollPos(SB_VERT), 30);
    // No range was set, so this is the default of 0 to 100, and without a page size the limit is
    // the maximum itself.
    EXPECT_EQ(styled.GetScrollLimit(SB_VERT), 100);
    styled.EnableScrollBarCtrl(SB_VERT, FALSE);
    EXPECT_FALSE(bar->isVisible());
    CRect client;
    styled.GetClientRect(&client);
    EXPECT_EQ(client.Width(), 300);
    styled.DestroyWindow();
}

TEST_F(ScrollBarTest, ClicksAndDragsAreReportedAndTheBarMovesOnlyWhereTheProgramPutsIt)
{
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMax = 99;
    info.nPage = 10;
    ::SetScrollInfo(wnd.m_hWnd, SB_VERT, &info);
    QScrollBar* bar = barOf(wnd, Qt::Vertical);
    ASSERT_NE(bar, nullptr);

    // A program that ignores the messages: the bar stays.
    const QPoint down = partOf(*bar, QStyle::SC_ScrollBarAddLine);
    mouse(*bar, QEvent::MouseButtonPress, down);
    mouse(*bar, QEvent::MouseButtonRelease, down);
    // The line and end codes carry position 0; a program has to ask for the current position
    // itself.
    EXPECT_EQ(wnd.scrolls,
              (std::vector<Scroll>{{WM_VSCROLL, SB_LINEDOWN, 0, 0}, {WM_VSCROLL, SB_ENDSCROLL, 0, 0}}));
    EXPECT_EQ(::GetScrollPos(wnd.m_hWnd, SB_VERT), 0);
    // Both the position kept for the program and the value of the Qt bar are checked, since either
    // could drift away from the other.
    EXPECT_EQ(bar->value(), 0);

    // One that follows them: the page below the thumb, then the thumb dragged down and let go.
    wnd.follow = true;
    wnd.scrolls.clear();
    const QPoint page = partOf(*bar, QStyle::SC_ScrollBarAddPage);
    mouse(*bar, QEvent::MouseButtonPress, page);
    mouse(*bar, QEvent::MouseButtonRelease, page);
    EXPECT_EQ(wnd.scrolls,
              (std::vector<Scroll>{{WM_VSCROLL, SB_PAGEDOWN, 0, 0}, {WM_VSCROLL, SB_ENDSCROLL, 0, 0}}));
    // The window answered SB_PAGEDOWN by adding 10 to the position 0; the SB_ENDSCROLL after it
    // added nothing.
    EXPECT_EQ(::GetScrollPos(wnd.m_hWnd, SB_VERT), 10);
    EXPECT_EQ(bar->value(), 10);

    wnd.scrolls.clear();
    // Looked up again because the bar now stands at 10 and the thumb has moved.
    const QPoint thumb = partOf(*bar, QStyle::SC_ScrollBarSlider);
    mouse(*bar, QEvent::MouseButtonPress, thumb);
    mouse(*bar, QEvent::MouseMove, thumb + QPoint(0, 40));
    ASSERT_EQ(wnd.scrolls.size(), 1u);
    // How far 40 pixels take the thumb depends on the style, so the position is read from the
    // message and merely has to lie beyond the starting 10.
    const int tracked = wnd.scrolls[0].pos;
    EXPECT_EQ(wnd.scrolls[0].code, SB_THUMBTRACK);
    EXPECT_GT(tracked, 10);
    SCROLLINFO during;
    during.fMask = SIF_TRACKPOS;
    ::GetScrollInfo(wnd.m_hWnd, SB_VERT, &during);
    // Asked while the button is still down, as the tracking position belongs to the drag.
    EXPECT_EQ(during.nTrackPos, tracked);
    mouse(*bar, QEvent::MouseButtonRelease, thumb + QPoint(0, 40));
    // Letting go repeats the last tracked position as the final one and then closes the scroll
    // with a message that carries no position.
    EXPECT_EQ(wnd.scrolls, (std::vector<Scroll>{{WM_VSCROLL, SB_THUMBTRACK, tracked, 0},
                                                {WM_VSCROLL, SB_THUMBPOSITION, tracked, 0},
                                                {WM_VSCROLL, SB_ENDSCROLL, 0, 0}}));
    EXPECT_EQ(bar->value(), tracked);
}

TEST_F(ScrollBarTest, TheControlReportsToItsParentWithItsHandleFromKeysAndWheel)
{
    CScrollBar control;
    ASSERT_TRUE(
        control.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | SBS_HORZ, CRect(10, 10, 210, 30), &wnd, 100));
    control.SetScrollRange(0, 50);
    control.SetScrollPos(20);
    EXPECT_EQ(control.GetScrollPos(), 20);
    EXPECT_EQ(control.GetScrollLimit(), 50);
    // The parent gets the control's handle in lParam, by which it can tell this control from its
    // own bars, which send 0.
    const auto handle = reinterpret_cast<LPARAM>(control.m_hWnd);
    QWidget& widget = *control.GetWidget();
    // WS_TABSTOP lets the control take the focus, which it needs to be worked by keys.
    EXPECT_EQ(widget.focusPolicy(), Qt::StrongFocus);

    key(widget, Qt::Key_Right);
    key(widget, Qt::Key_PageUp);
    key(widget, Qt::Key_Home);
    // Each key gives its own code followed by one SB_ENDSCROLL.
    EXPECT_EQ(wnd.scrolls, (std::vector<Scroll>{{WM_HSCROLL, SB_LINERIGHT, 0, handle},
                                                {WM_HSCROLL, SB_ENDSCROLL, 0, handle},
                                                {WM_HSCROLL, SB_PAGELEFT, 0, handle},
                                                {WM_HSCROLL, SB_ENDSCROLL, 0, handle},
                                                {WM_HSCROLL, SB_LEFT, 0, handle},
                                                {WM_HSCROLL, SB_ENDSCROLL, 0, handle}}));
    EXPECT_EQ(control.GetScrollPos(), 20) << "the parent did not move it";

    wnd.scrolls.clear();
    // Two notches towards the person, a negative angle of twice WHEEL_DELTA. They give two line
    // messages but a single SB_ENDSCROLL.
    QWheelEvent wheel(QPointF(5, 5), widget.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -2 * WHEEL_DELTA),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &wheel);
    EXPECT_EQ(wnd.scrolls, (std::vector<Scroll>{{WM_HSCROLL, SB_LINEDOWN, 0, handle},
                                                {WM_HSCROLL, SB_LINEDOWN, 0, handle},
                                                {WM_HSCROLL, SB_ENDSCROLL, 0, handle}}));
}

// A document of 1000 × 2000 pixels with a control at its top left.
class BigView : public CScrollView
{
public:
    CWnd control; // any child window
    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override
    {
        CScrollView::OnInitialUpdate();
        control.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), this, 100);
        // The total size comes first, then the page step of 300 and the line step of 20 that the
        // test below counts with.
        SetScrollSizes(MM_TEXT, CSize(1000, 2000), CSize(300, 300), CSize(20, 20));
    }
};

TEST_F(ScrollBarTest, AScrollViewShowsBarsForALargerDocumentAndScrollsByThemAndTheWheel)
{
    auto* view = new BigView; // deletes itself with its window
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &wnd,
                             AFX_IDW_PANE_FIRST));
    // Called by hand, as no frame does it for this view. It creates the child control and sets the
    // scroll sizes, without which there would be no bars to find.
    view->OnInitialUpdate();
    QScrollBar* vertical = barOf(*view, Qt::Vertical);
    QScrollBar* horizontal = barOf(*view, Qt::Horizontal);
    ASSERT_NE(vertical, nullptr);
    ASSERT_NE(horizontal, nullptr);
    EXPECT_TRUE(vertical->isVisible());
    EXPECT_TRUE(horizontal->isVisible());

    mouse(*vertical, QEvent::MouseButtonPress, partOf(*vertical, QStyle::SC_ScrollBarAddLine));
    mouse(*vertical, QEvent::MouseButtonRelease, partOf(*vertical, QStyle::SC_ScrollBarAddLine));
    // One click on the arrow is one line of 20 pixels, so the child placed at y = 10 moves to 10 -
    // 20 = -10.
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 20));
    EXPECT_EQ(vertical->value(), 20);
    EXPECT_EQ(view->control.GetWidget()->pos(), QPoint(10, -10)) << "the child moves with the document";
    EXPECT_EQ(vertical->pos(), QPoint(300 - kw::ui::scrollBarExtent(), 0)) << "the bars stay at the edges";

    QWheelEvent wheel(QPointF(50, 50), view->GetWidget()->mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(0, -WHEEL_DELTA), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->GetWidget(), &wheel);
    // One notch is three lines of 20, that is 60, on top of the 20 from the arrow.
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 80)) << "three lines a notch";
    EXPECT_EQ(vertical->value(), 80);

    // A window as large as the document needs no bars.
    view->MoveWindow(0, 0, 1200, 2200);
    EXPECT_FALSE(vertical->isVisible());
    EXPECT_FALSE(horizontal->isVisible());
    // The position was 80 before the resize. With the whole document visible there is nothing left
    // to scroll, so it goes back to the origin.
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 0));
    view->DestroyWindow();
}

} // namespace
