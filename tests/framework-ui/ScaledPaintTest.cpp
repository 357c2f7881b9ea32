// Painting on a scaled screen: windows draw at the screen's device pixels. Runs under QT_SCALE_FACTOR=2
// (its own ctest entry); at scale 1 there is nothing to tell apart.
#include "UiTestSupport.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <framework/ui/drawing/CBitmap.h>
#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CPen.h>

using namespace uitest;

namespace {

class LineView : public CView
{
public:
    void OnDraw(CDC* pDC) override
    {
        CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
        CPen* old = pDC->SelectObject(&pen);
        pDC->MoveTo(10, 10);
        pDC->LineTo(90, 10);
        pDC->SelectObject(old);
    }
};

// The same line drawn into a memory context and copied to the window, as double-buffered views draw.
class BufferedLineView : public CView
{
public:
    void OnDraw(CDC* pDC) override
    {
        CDC memory;
        memory.CreateCompatibleDC(pDC);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(pDC, 100, 40);
        CBitmap* oldBitmap = memory.SelectObject(&bitmap);
        memory.FillSolidRect(0, 0, 100, 40, RGB(255, 255, 255));
        CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
        CPen* oldPen = memory.SelectObject(&pen);
        memory.MoveTo(10, 10);
        memory.LineTo(90, 10);
        memory.SelectObject(oldPen);
        pDC->BitBlt(0, 0, 100, 40, &memory, 0, 0, SRCCOPY);
        memory.SelectObject(oldBitmap);
    }
};

using ScaledPaint = UiTest;

// The rows of the window's device pixels at x = 50 that the line darkened.
int darkRows(CView* view)
{
    const QImage shown = view->GetClientWidget()->grab().toImage();
    const double ratio = view->GetClientWidget()->devicePixelRatioF();
    int dark = 0;
    for (int y = 0; y < shown.height(); ++y) {
        dark += qGray(shown.pixel(qRound(50 * ratio), y)) < 128 ? 1 : 0;
    }
    return dark;
}

} // namespace

TEST_F(ScaledPaint, AOnePixelLineIsOneDevicePixelHigh)
{
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, nullptr, "Scaled", WS_POPUP | WS_VISIBLE, 0, 0, 120, 60, nullptr, 0));
    auto* view = new LineView; // a view deletes itself with its window
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 40), &top, 1));
    QWidget* client = view->GetClientWidget();
    const double ratio = client->devicePixelRatioF();
    if (ratio < 2) {
        top.DestroyWindow();
        GTEST_SKIP() << "runs under QT_SCALE_FACTOR=2";
    }
    const QImage shown = client->grab().toImage();
    ASSERT_EQ(shown.width(), qRound(100 * ratio));
    // The line's logical row covers two device rows: a sharp line darkens one, a magnified one both.
    int dark = 0;
    for (int y = 0; y < shown.height(); ++y) {
        dark += qGray(shown.pixel(qRound(50 * ratio), y)) < 128 ? 1 : 0;
    }
    EXPECT_EQ(dark, 1);
    top.DestroyWindow();
}

TEST_F(ScaledPaint, AOnePixelLineDrawnThroughAMemoryContextIsOneDevicePixelHigh)
{
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, nullptr, "Scaled", WS_POPUP | WS_VISIBLE, 0, 0, 120, 60, nullptr, 0));
    auto* view = new BufferedLineView; // a view deletes itself with its window
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 40), &top, 1));
    if (view->GetClientWidget()->devicePixelRatioF() < 2) {
        top.DestroyWindow();
        GTEST_SKIP() << "runs under QT_SCALE_FACTOR=2";
    }
    EXPECT_EQ(darkRows(view), 1);
    top.DestroyWindow();
}
