/*
 * Checks how a device context turns logical coordinates into device pixels and back, in the fixed
 * metric modes and in the two scalable ones, and what it reports about saved states and device
 * capabilities. The tests put a context on a white image, set modes, extents or origins, and
 * compare the converted values with figures worked out by hand. No pixel is read here.
 */
#include "DrawingFixture.h"

#include <framework/ui/drawing/CDC.h>
#include <gtest/gtest.h>

using drawtest::ImageDC;

namespace {

struct ModeCase
{
    int mode;
    int unitsPerInch; // logical units per inch; 0 for MM_TEXT
};

class MetricModes : public ::testing::TestWithParam<ModeCase>
{
};

} // namespace

TEST_P(MetricModes, MapInchesToDevicePixelsWithYUp)
{
    QImage image = drawtest::whiteImage(400, 400, 96);
    ImageDC d(image);
    const ModeCase c = GetParam();
    d.dc.SetMapMode(c.mode);
    // In the metric modes y points up, so an inch down is negative: MM_LOMETRIC takes (254, -254),
    // while MM_TEXT takes (96, 96).
    CPoint p(c.unitsPerInch ? c.unitsPerInch : 96, c.unitsPerInch ? -c.unitsPerInch : 96);
    d.dc.LPtoDP(&p);
    EXPECT_EQ(p, CPoint(96, 96)); // one inch right and one inch down

    // Round trips land on the same logical point up to one device pixel's worth of units.
    const double unitsPerPixel = c.unitsPerInch ? c.unitsPerInch / 96.0 : 1.0;
    // Rounding to a pixel can lose half a pixel's worth of units, and rounding back a little more.
    // MM_HIMETRIC has 2540 / 96 = 26.5 units per pixel, so it may be off by 14.2.
    for (CPoint logical : {CPoint(0, 0), CPoint(123, -457), CPoint(-1000, 2000), CPoint(7, 7)}) {
        CPoint q = logical;
        d.dc.LPtoDP(&q);
        d.dc.DPtoLP(&q);
        EXPECT_LE(std::abs(q.x - logical.x), unitsPerPixel / 2 + 1) << c.mode;
        EXPECT_LE(std::abs(q.y - logical.y), unitsPerPixel / 2 + 1) << c.mode;
    }
    // Device points survive the trip exactly.
    for (CPoint device : {CPoint(0, 0), CPoint(17, 311), CPoint(399, 1)}) {
        // This direction is exact because a pixel spans at least one unit in each of these modes.
        // The tightest metric one is MM_LOENGLISH with 100 / 96 = 1.04, where rounding to a unit
        // still stays within half a pixel.
        CPoint q = device;
        d.dc.DPtoLP(&q);
        d.dc.LPtoDP(&q);
        EXPECT_EQ(q, device) << c.mode;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, MetricModes,
                         ::testing::Values(ModeCase{MM_TEXT, 0}, ModeCase{MM_LOMETRIC, 254},
                                           ModeCase{MM_HIMETRIC, 2540}, ModeCase{MM_LOENGLISH, 100},
                                           ModeCase{MM_HIENGLISH, 1000}, ModeCase{MM_TWIPS, 1440}));

TEST(Mapping, AnisotropicExtentsAndOriginsMapRectangles)
{
    QImage image = drawtest::whiteImage(200, 100);
    ImageDC d(image);
    d.dc.SetMapMode(MM_ANISOTROPIC);
    // These settings scale x by 200 / 1000 = 0.2 and y by -0.1, and put logical y 0 at device row
    // 100. So (500, 500) lands on (100, 100 - 50) = (100, 50).
    d.dc.SetWindowExt(1000, 1000);
    d.dc.SetViewportExt(200, -100);
    d.dc.SetViewportOrg(0, 100);
    CRect r(0, 0, 500, 500);
    d.dc.LPtoDP(&r);
    // The corners are mapped one by one and not normalised, so the flipped y leaves top greater
    // than bottom.
    EXPECT_EQ(r, CRect(0, 100, 100, 50));
    d.dc.DPtoLP(&r);
    EXPECT_EQ(r, CRect(0, 0, 500, 500));

    d.dc.OffsetViewportOrg(10, 0);
    CPoint p(0, 0);
    d.dc.LPtoDP(&p);
    EXPECT_EQ(p, CPoint(10, 100));

    // The arguments are numerator and denominator for x, then for y: 200 * 1 / 2 = 100, and -100
    // stays.
    d.dc.ScaleViewportExt(1, 2, 1, 1);
    EXPECT_EQ(d.dc.GetViewportExt(), CSize(100, -100));
    CSize s(1000, 1000);
    d.dc.LPtoDP(&s);
    // A size ignores the origin and comes back positive although y is flipped: 1000 * 0.1 = 100
    // both ways.
    EXPECT_EQ(s, CSize(100, 100));
}

TEST(Mapping, IsotropicKeepsEqualScales)
{
    QImage image = drawtest::whiteImage(300, 100);
    ImageDC d(image);
    d.dc.SetMapMode(MM_ISOTROPIC);
    // The window extent comes first, because the viewport extent is adjusted against it.
    d.dc.SetWindowExt(100, 100);
    d.dc.SetViewportExt(300, 100);
    // The wider axis shrinks to the narrower scale.
    EXPECT_EQ(d.dc.GetViewportExt(), CSize(100, 100));
    d.dc.SetViewportExt(300, -50);
    // The scales asked for are 3 and 0.5, so x falls to 0.5 and its extent to 50. The sign of y is
    // kept.
    EXPECT_EQ(d.dc.GetViewportExt(), CSize(50, -50));
}

TEST(Mapping, ExtentsOnlyChangeInScalableModes)
{
    QImage image = drawtest::whiteImage(10, 10);
    ImageDC d(image);
    d.dc.SetWindowExt(5, 5);
    EXPECT_EQ(d.dc.GetWindowExt(), CSize(1, 1));
    // SetMapMode hands back the mode it replaces, here still the default.
    EXPECT_EQ(d.dc.SetMapMode(MM_LOMETRIC), MM_TEXT);
    d.dc.SetViewportExt(1, 1);
    EXPECT_NE(d.dc.GetViewportExt(), CSize(1, 1));
}

TEST(Mapping, SaveAndRestoreBringBackStateByNumberOrRelative)
{
    QImage image = drawtest::whiteImage(10, 10);
    ImageDC d(image);
    const int first = d.dc.SaveDC();
    d.dc.SetMapMode(MM_LOMETRIC);
    d.dc.SetTextColor(RGB(1, 2, 3));
    d.dc.SaveDC();
    d.dc.SetMapMode(MM_TWIPS);
    d.dc.SaveDC();
    // Three states are saved by now. -1 takes only the newest, saved after the switch to MM_TWIPS;
    // the number from the first call then goes back past the second one.
    EXPECT_TRUE(d.dc.RestoreDC(-1));
    EXPECT_EQ(d.dc.GetMapMode(), MM_TWIPS);
    EXPECT_TRUE(d.dc.RestoreDC(first));
    EXPECT_EQ(d.dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(d.dc.GetTextColor(), RGB(0, 0, 0));
    // Everything newer than the restored state is gone.
    EXPECT_FALSE(d.dc.RestoreDC(-1));
    EXPECT_FALSE(d.dc.RestoreDC(0));
}

TEST(Mapping, DeviceCapsOfImagesAndMetricDevices)
{
    QImage image = drawtest::whiteImage(960, 480, 96);
    ImageDC d(image);
    EXPECT_EQ(d.dc.GetDeviceCaps(HORZRES), 960);
    EXPECT_EQ(d.dc.GetDeviceCaps(VERTRES), 480);
    EXPECT_EQ(d.dc.GetDeviceCaps(LOGPIXELSX), 96);
    // 960 pixels at 96 dpi are 10 inches, or 254 mm.
    EXPECT_EQ(d.dc.GetDeviceCaps(HORZSIZE), 254);
    EXPECT_EQ(d.dc.GetDeviceCaps(TECHNOLOGY), DT_RASDISPLAY);
    EXPECT_EQ(d.dc.GetDeviceCaps(BITSPIXEL), 32);
    // GDI reports -1 for devices with more than 8 bits per pixel.
    EXPECT_EQ(d.dc.GetDeviceCaps(NUMCOLORS), -1);
    EXPECT_TRUE(d.dc.GetDeviceCaps(RASTERCAPS) & RC_BITBLT);
    EXPECT_EQ(d.dc.GetDeviceCaps(PHYSICALWIDTH), 0); // displays have no sheet
}
