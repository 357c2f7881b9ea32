#include "DrawingFixture.h"

#include <QtGui/QPainter>
#include <framework/ui/drawing/COverlaySurface.h>
#include <framework/ui/drawing/CPen.h>
#include <gtest/gtest.h>

using drawtest::pixel;

namespace {

// What the window shows: its own painting with the overlay composited over it.
QImage shown(const QImage& painted, const COverlaySurface& overlay)
{
    QImage screen = painted.copy();
    QPainter p(&screen);
    overlay.Composite(p);
    return screen;
}

void xorLine(COverlaySurface& surface, COLORREF colour, CPoint from, CPoint to)
{
    COverlayDC dc(&surface);
    CPen pen(PS_SOLID, 1, colour);
    dc.SelectObject(&pen);
    dc.SetROP2(R2_XORPEN);
    dc.MoveTo(from);
    dc.LineTo(to);
    dc.SelectStockObject(BLACK_PEN);
}

} // namespace

TEST(Overlay, XorLineDrawnTwiceLeavesTheOverlayClean)
{
    COverlaySurface surface;
    surface.Resize(120, 80);
    EXPECT_TRUE(surface.IsClean());
    xorLine(surface, RGB(200, 10, 10), {0, 40}, {120, 40});
    EXPECT_FALSE(surface.IsClean());
    xorLine(surface, RGB(200, 10, 10), {0, 40}, {120, 40});
    EXPECT_TRUE(surface.IsClean());

    // A focus rectangle (rubber band) drawn twice leaves nothing either, corners included.
    COverlayDC dc(&surface);
    const CRect band(10, 10, 60, 41);
    dc.DrawFocusRect(&band);
    EXPECT_FALSE(surface.IsClean());
    dc.DrawFocusRect(&band);
    EXPECT_TRUE(surface.IsClean());
}

TEST(Overlay, XorWithTheBackgroundShowsTheWantedColour)
{
    // Marker lines use the wanted colour XOR the plot background, so on the plot they show as wanted.
    const COLORREF background = RGB(240, 240, 200);
    const COLORREF wanted = RGB(0, 0, 255);
    QImage painted = drawtest::whiteImage(100, 100);
    painted.fill(QColor(240, 240, 200));
    COverlaySurface surface;
    surface.Resize(100, 100);
    xorLine(surface, wanted ^ background, {50, 0}, {50, 100});
    QImage screen = shown(painted, surface);
    EXPECT_EQ(pixel(screen, 50, 30), wanted);
    EXPECT_EQ(pixel(screen, 49, 30), background);

    // The window repaints that area (drawing the line itself with XOR, as a plot's paint does): the
    // repaint replaces the overlay there, and erasing the line through GetDC then shows the plain plot.
    surface.Discard(RECT{0, 0, 100, 100});
    {
        QImage& target = painted;
        CDC paint;
        paint.CreateForDevice(&target);
        CPen pen(PS_SOLID, 1, wanted ^ background);
        paint.SelectObject(&pen);
        paint.SetROP2(R2_XORPEN);
        paint.MoveTo(50, 0);
        paint.LineTo(50, 100);
        paint.SelectStockObject(BLACK_PEN);
        paint.DeleteDC();
    }
    EXPECT_EQ(pixel(shown(painted, surface), 50, 30), wanted);
    xorLine(surface, wanted ^ background, {50, 0}, {50, 100});
    EXPECT_EQ(pixel(shown(painted, surface), 50, 30), background);
}

TEST(Overlay, CopyDrawingReplacesAndNotInverts)
{
    QImage painted = drawtest::whiteImage(40, 40);
    painted.fill(QColor(10, 20, 30));
    COverlaySurface surface;
    surface.Resize(40, 40);
    {
        COverlayDC dc(&surface);
        dc.FillSolidRect(0, 0, 10, 10, RGB(1, 2, 3));
        CRect r(20, 20, 30, 30);
        dc.InvertRect(&r);
    }
    const QImage screen = shown(painted, surface);
    EXPECT_EQ(pixel(screen, 5, 5), RGB(1, 2, 3));
    EXPECT_EQ(pixel(screen, 25, 25), RGB(255 - 10, 255 - 20, 255 - 30));
    EXPECT_EQ(pixel(screen, 15, 15), RGB(10, 20, 30));
    surface.Clear();
    EXPECT_TRUE(surface.IsClean());
}

TEST(Overlay, MasksAreMadeOnlyWhenSomethingDraws)
{
    COverlaySurface surface;
    surface.Resize(120, 80);
    EXPECT_FALSE(surface.HasMasks());
    {
        COverlayDC dc(&surface); // a DC alone draws nothing
    }
    EXPECT_FALSE(surface.HasMasks());
    EXPECT_TRUE(surface.IsClean());
    xorLine(surface, RGB(200, 10, 10), {0, 40}, {120, 40});
    EXPECT_TRUE(surface.HasMasks());
    surface.Resize(60, 40);
    EXPECT_FALSE(surface.HasMasks()) << "a resized window starts without";
}

TEST(Overlay, AScaledOverlayDrawsOneDevicePixelLines)
{
    COverlaySurface surface;
    surface.Resize(100, 50, 96, 2.0);
    xorLine(surface, RGB(255, 255, 255), {0, 20}, {100, 20});
    const QImage& mask = surface.XorMask();
    ASSERT_EQ(mask.size(), QSize(200, 100));
    int marked = 0;
    for (int y = 0; y < mask.height(); ++y) {
        marked += (mask.pixel(100, y) & 0xFFFFFF) != 0 ? 1 : 0;
    }
    EXPECT_EQ(marked, 1);

    // Shown on a screen of the same scale, the line lands on the window's pixels one to one.
    QImage painted(200, 100, QImage::Format_RGB32);
    painted.setDevicePixelRatio(2.0);
    painted.fill(Qt::black);
    const QImage screen = shown(painted, surface);
    EXPECT_EQ(screen.size(), QSize(200, 100));
    int lit = 0;
    for (int y = 0; y < screen.height(); ++y) {
        lit += qGray(screen.pixel(100, y)) > 128 ? 1 : 0;
    }
    EXPECT_EQ(lit, 1);
}
