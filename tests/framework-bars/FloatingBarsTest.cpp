// Bars out of their rows: floated in a small frame of their own, kept there by the dock state, dragged off
// their row and back by the mouse, and docked again.
#include "BarsTestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <framework/core/CArchive.h>
#include <framework/ui/windows/AfxIds.h>
#include <framework/ui/windows/CDockState.h>
#include <framework/ui/windows/CMiniDockFrameWnd.h>
#include <resources/app_ids.h>

using namespace barstest;

namespace {

// A bar that acts on clicks, as a bar of links does: on the button's release.
class ClickedBar : public SizedBar
{
public:
    LRESULT OnLButtonUpMsg(WPARAM, LPARAM lParam)
    {
        releasedAt = KW_MSG_POINT(lParam);
        return 0;
    }
    CPoint releasedAt{-1, -1};
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ClickedBar, SizedBar)
ON_MESSAGE(WM_LBUTTONUP, &ClickedBar::OnLButtonUpMsg)
END_MESSAGE_MAP()

class FloatingBarsTest : public BarsTest
{
protected:
    // A frame with a tool bar and a small bar in the top row.
    void SetUp() override
    {
        BarsTest::SetUp();
        frame = makeFrame();
        auto toolBar = std::make_unique<CToolBar>();
        ASSERT_TRUE(toolBar->CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER));
        ASSERT_TRUE(toolBar->LoadToolBar(IDR_MAINFRAME));
        toolBar->SetWindowText("Tools");
        toolBar->EnableDocking(CBRS_ALIGN_ANY);
        tools = toolBar.get();
        bars.push_back(std::move(toolBar));
        auto small = std::make_unique<ClickedBar>();
        ASSERT_TRUE(small->Create(frame, 59424, CBRS_TOP | WS_VISIBLE, "Mode", CSize(120, 30)));
        small->EnableDocking(CBRS_ALIGN_ANY);
        mode = small.get();
        bars.push_back(std::move(small));
        frame->DockControlBar(tools, AFX_IDW_DOCKBAR_TOP);
        frame->DockControlBar(mode, AFX_IDW_DOCKBAR_TOP);
        frame->ShowWindow(SW_SHOW);
    }

    CPoint screenTopLeft(CWnd& wnd) const
    {
        CRect r;
        wnd.GetWindowRect(&r);
        return r.TopLeft();
    }
    // Mouse events the tracking loop will find when the press comes; `at` on the screen.
    static void later(QWidget* to, QEvent::Type type, QPoint at, Qt::MouseButtons held)
    {
        const QPoint local = to->mapFromGlobal(at);
        QCoreApplication::postEvent(
            to, new QMouseEvent(type, local, at, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                                held, Qt::NoModifier));
    }
    // A press at `local` on `on` and a drag to `to` on the screen.
    static void drag(QWidget* on, QPoint local, QPoint to)
    {
        later(on, QEvent::MouseMove, to, Qt::LeftButton);
        later(on, QEvent::MouseButtonRelease, to, Qt::NoButton);
        QMouseEvent press(QEvent::MouseButtonPress, local, on->mapToGlobal(local), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(on, &press);
    }

    CFrameWnd* frame = nullptr;
    CToolBar* tools = nullptr;
    ClickedBar* mode = nullptr;
};

TEST_F(FloatingBarsTest, AFloatedBarLeavesItsRowKeepsItsPlaceInTheDockStateAndDocksAgain)
{
    frame->FloatControlBar(tools, CPoint(300, 200));
    ASSERT_TRUE(tools->IsFloating());
    CMiniDockFrameWnd* floating = tools->GetFloatFrame();
    ASSERT_NE(floating, nullptr);
    EXPECT_TRUE(floating->IsWindowVisible());
    EXPECT_EQ(floating->GetWindowTextValue(), CString("Tools"));
    EXPECT_EQ(screenTopLeft(*floating), CPoint(300, 200));
    EXPECT_EQ(tools->GetParent(), floating);
    EXPECT_EQ(barRect(frame, mode).top, 0) << "the other bar takes the top row alone";

    CDockState state;
    frame->GetDockState(state);
    const std::vector<uint8_t> bytes = state.SaveState();
    frame->DockControlBar(tools, AFX_IDW_DOCKBAR_TOP);
    EXPECT_FALSE(tools->IsFloating());
    EXPECT_EQ(tools->GetParent(), frame);
    EXPECT_FALSE(floating->IsWindowVisible());
    EXPECT_EQ(barRect(frame, tools).top, barRect(frame, mode).bottom) << "in a new row, innermost";

    CDockState loaded;
    ASSERT_TRUE(loaded.LoadState(bytes));
    frame->SetDockState(loaded);
    EXPECT_TRUE(tools->IsFloating()) << "the stored state floats it again";
    EXPECT_EQ(screenTopLeft(*tools->GetFloatFrame()), CPoint(300, 200));

    // A double click on the floating bar takes it back to the side it was last docked on.
    tools->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(3, 3));
    EXPECT_FALSE(tools->IsFloating());
    EXPECT_EQ(tools->GetDockSide(), AFX_IDW_DOCKBAR_TOP);
}

TEST_F(FloatingBarsTest, AStateStoredBeforeBarsFloatedIsStillRead)
{
    // The first version's entry: id, visible, dock bar, side, row, position.
    CArchive ar(CArchive::store);
    ar << uint16_t(1);
    ar.WriteCount(1);
    ar << uint32_t(AFX_IDW_TOOLBAR) << uint8_t(1) << uint8_t(0) << uint32_t(AFX_IDW_DOCKBAR_BOTTOM)
       << int32_t(0) << int32_t(0);
    ar.Close();
    CDockState old;
    ASSERT_TRUE(old.LoadState(ar.GetFile()->Detach()));
    ASSERT_EQ(old.m_arrBarInfo.size(), 1u);
    EXPECT_FALSE(old.m_arrBarInfo[0].m_bFloating);
    frame->SetDockState(old);
    EXPECT_EQ(tools->GetDockSide(), AFX_IDW_DOCKBAR_BOTTOM);
}

TEST_F(FloatingBarsTest, ABarDraggedOffItsRowFloatsAndItsCaptionDraggedOntoASideDocksIt)
{
    const CPoint frameAt = screenTopLeft(*frame);
    QWidget* bar = tools->GetWidget();
    const QPoint grip(3, bar->height() / 2);
    drag(bar, grip, QPoint(frameAt.x + 300, frameAt.y + 300));
    ASSERT_TRUE(tools->IsFloating());
    EXPECT_EQ(screenTopLeft(*tools->GetFloatFrame()),
              CPoint(frameAt.x + 300 - grip.x(), frameAt.y + 300 - grip.y()))
        << "the frame goes where the bar was held";

    // Escape while dragging leaves it where it is.
    QWidget* caption = tools->GetFloatFrame()->GetWidget();
    later(caption, QEvent::MouseMove, caption->mapToGlobal(QPoint(200, 100)), Qt::LeftButton);
    QCoreApplication::postEvent(caption, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    QMouseEvent press(QEvent::MouseButtonPress, QPoint(20, 6), caption->mapToGlobal(QPoint(20, 6)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(caption, &press);
    EXPECT_TRUE(tools->IsFloating());

    // The caption let go over the bottom edge of the frame, just above its status bar, docks the bar there.
    CRect status;
    bars.front()->GetWindowRect(&status);
    drag(caption, QPoint(20, 6), QPoint(status.left + 200, status.top - 4));
    EXPECT_FALSE(tools->IsFloating());
    EXPECT_EQ(tools->GetDockSide(), AFX_IDW_DOCKBAR_BOTTOM);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

} // namespace

TEST_F(FloatingBarsTest, APressLetGoWithoutMovingIsAClickOnTheBarNotADrag)
{
    QWidget* bar = mode->GetWidget();
    const CRect before = barRect(frame, mode);
    const QPoint at(40, 10);
    later(bar, QEvent::MouseButtonRelease, bar->mapToGlobal(at), Qt::NoButton);
    QMouseEvent press(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    EXPECT_EQ(mode->releasedAt, CPoint(40, 10)) << "the bar gets the release of its click";
    EXPECT_FALSE(mode->IsFloating());
    EXPECT_EQ(barRect(frame, mode), before);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}
