// Scroll views: the position stays inside the document and OnPrepareDC moves the drawing by it.
#include "BarsTestSupport.h"

#include <framework/ui/drawing/CDC.h>
#include <framework/ui/windows/AfxIds.h>
#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CFormView.h>
#include <framework/ui/windows/CScrollView.h>
#include <resources/app_ids.h>

using namespace barstest;

namespace {

class Sheet : public CScrollView
{
    DECLARE_DYNCREATE(Sheet)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(Sheet, CScrollView)

class ScrollViewTest : public BarsTest
{
protected:
    void SetUp() override
    {
        BarsTest::SetUp();
        frame = makeFrame();
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(Sheet);
        view = static_cast<Sheet*>(frame->CreateView(&context, 4000));
        ASSERT_NE(view, nullptr);
        // The expected positions below are worked out from this window of 200 by 100.
        view->MoveWindow(0, 0, 200, 100);
    }
    CFrameWnd* frame = nullptr;
    Sheet* view = nullptr;
};

TEST_F(ScrollViewTest, PositionStaysInsideTheDocument)
{
    // Both bars show and take their room from the window.
    const int bar = kw::ui::scrollBarExtent();
    view->SetScrollSizes(MM_TEXT, CSize(1000, 800));
    view->ScrollToPosition(CPoint(300, 250));
    EXPECT_EQ(view->GetScrollPosition(), CPoint(300, 250));
    view->ScrollToPosition(CPoint(5000, -5));
    // The visible width is 200 less the vertical bar, so the largest x is 1000 - (200 - bar) = 800
    // + bar. The negative y is held at 0.
    EXPECT_EQ(view->GetScrollPosition(), CPoint(800 + bar, 0)) << "1000 wide in a 200 wide window";
    view->SendMessage(WM_VSCROLL, SB_BOTTOM);
    // The same sum for the height: 800 - (100 - bar) = 700 + bar.
    EXPECT_EQ(view->GetScrollPosition().y, 700 + bar);
    view->SendMessage(WM_VSCROLL, SB_LINEUP);
    EXPECT_EQ(view->GetScrollPosition().y, 700 + bar - 8)
        << "a line is a tenth of a page, a page a tenth of all";
    view->SetScrollSizes(MM_TEXT, CSize(250, 150));
    // Both coordinates lay beyond the new limits, which are 250 - (200 - bar) and 150 - (100 -
    // bar).
    EXPECT_EQ(view->GetScrollPosition(), CPoint(50 + bar, 50 + bar))
        << "a smaller document pulls the position back";
}

TEST_F(ScrollViewTest, PrepareDCAppliesModeAndOffset)
{
    view->SetScrollSizes(MM_TEXT, CSize(1000, 800));
    view->ScrollToPosition(CPoint(40, 30));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    view->OnPrepareDC(&dc);
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    CPoint p(40, 30);
    dc.LPtoDP(&p);
    // The logical point equal to the scroll position maps to device point 0, 0.
    EXPECT_EQ(p, CPoint(0, 0)) << "the scroll position is drawn at the top-left corner";
}

TEST_F(ScrollViewTest, FixedModesScrollInLogicalUnits)
{
    view->SetScrollSizes(MM_LOENGLISH, CSize(1000, 1000)); // ten by ten inches
    // MM_LOENGLISH counts in hundredths of an inch with y growing upwards, so scrolling down gives
    // a negative y.
    view->ScrollToPosition(CPoint(100, -200));
    const CPoint pos = view->GetScrollPosition();
    // The position passes through whole device pixels, and the rounding can shift it slightly in
    // logical units.
    EXPECT_NEAR(pos.x, 100, 2);
    EXPECT_NEAR(pos.y, -200, 2) << "y grows upwards";
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    view->OnPrepareDC(&dc);
    EXPECT_EQ(dc.GetMapMode(), MM_LOENGLISH);
    CPoint corner = pos;
    dc.LPtoDP(&corner);
    EXPECT_NEAR(corner.x, 0, 1);
    EXPECT_NEAR(corner.y, 0, 1);
}

} // namespace

namespace {

class AboutForm : public CFormView
{
    DECLARE_DYNCREATE(AboutForm)
public:
    AboutForm() : CFormView(IDD_ABOUTBOX) {}
};
IMPLEMENT_DYNCREATE(AboutForm, CFormView)

TEST_F(ScrollViewTest, FormViewHoldsItsTemplatesControlsAndScrollsOverThem)
{
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(AboutForm);
    auto* form = static_cast<AboutForm*>(frame->CreateView(&context, 4001));
    ASSERT_NE(form, nullptr);
    EXPECT_NE(form->GetDlgItem(IDOK), nullptr);
    EXPECT_GT(form->GetTotalSize().cx, 0);
    // Made far smaller than the template, so that the form has to scroll both ways.
    form->MoveWindow(0, 0, 20, 20);
    form->ScrollToPosition(CPoint(10000, 10000));
    // Held at 0 in case a scroll bar is wider than the 20 pixel window.
    const int client = std::max(0, 20 - kw::ui::scrollBarExtent()); // beside both bars
    // The far request ends at the total size less the visible part, as for a plain scroll view.
    EXPECT_EQ(form->GetScrollPosition(),
              CPoint(form->GetTotalSize().cx - client, form->GetTotalSize().cy - client));
}

} // namespace
