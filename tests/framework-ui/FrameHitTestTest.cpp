// The parts of an MDI child's frame under the mouse, as Win32 names them: the frame asks its window
// (WM_NCHITTEST) before a press moves or sizes it.
#include "UiTestSupport.h"

#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <framework/ui/windows/CMDIChildWnd.h>
#include <framework/ui/windows/FrameHitTest.h>
#include <framework/ui/windows/Input.h>
#include <framework/ui/windows/Messages.h>

namespace uitest {
namespace {

class FrameHitTestTest : public MdiTest
{
protected:
    // A child of 300 × 200, restored so that it has a frame of its own.
    void openRestoredChild()
    {
        ASSERT_NE(tmpl->OpenDocumentFile(nullptr), nullptr);
        child = frame->MDIGetActive();
        ASSERT_NE(child, nullptr);
        child->MDIRestore();
        sub = qobject_cast<QMdiSubWindow*>(child->GetWidget());
        ASSERT_NE(sub, nullptr);
        sub->resize(300, 200);
    }

    CMDIChildWnd* child = nullptr;
    QMdiSubWindow* sub = nullptr;
};

TEST_F(FrameHitTestTest, EdgesCornersCaptionAndClientAnswerTheirOwnCodes)
{
    ASSERT_NO_FATAL_FAILURE(openRestoredChild());
    const QRect contents = sub->contentsRect();
    ASSERT_GT(contents.top(), 10) << "a restored child has a title bar";
    struct Case
    {
        const char* name;
        QPoint at;
        LRESULT hit;
    };
    const Case cases[] = {
        {"client", contents.center(), HTCLIENT}, {"caption", QPoint(150, contents.top() / 2 + 2), HTCAPTION},
        {"top left", QPoint(1, 1), HTTOPLEFT},   {"top", QPoint(150, 1), HTTOP},
        {"right", QPoint(299, 100), HTRIGHT},    {"bottom right", QPoint(299, 199), HTBOTTOMRIGHT},
        {"left", QPoint(1, 100), HTLEFT},        {"outside", QPoint(400, 100), HTNOWHERE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint global = sub->mapToGlobal(c.at);
        EXPECT_EQ(kw::ui::FrameHitTest(*sub, global), c.hit);
        EXPECT_EQ(child->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(WORD(global.x()), WORD(global.y()))), c.hit);
    }
}

// A frame that refuses its caption (as the review window does) must still close from its button.
TEST_F(FrameHitTestTest, TheTitleBarsButtonsAreNotItsCaption)
{
    ASSERT_NO_FATAL_FAILURE(openRestoredChild());
    QStyleOptionTitleBar option;
    option.initFrom(sub);
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = sub->windowFlags();
    option.titleBarState = sub->windowState();
    option.rect = QRect(0, 0, sub->width(), sub->contentsRect().top());
    const QRect close =
        sub->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, sub);
    ASSERT_FALSE(close.isEmpty());
    EXPECT_EQ(kw::ui::FrameHitTest(*sub, sub->mapToGlobal(close.center())), HTCLOSE);
}

} // namespace
} // namespace uitest
