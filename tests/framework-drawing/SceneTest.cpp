/*
 * Draws through device contexts onto images in memory and checks single pixels against GDI's rules
 * for edges, map modes, raster operations, clipping, brushes, blits and selected objects. The
 * usual course is to make a white image, attach an ImageDC, draw, and read the pixels from the
 * image itself. The checked points often lie on either side of an edge, so a shift by one pixel
 * shows as a wrong colour. Pens, brushes and bitmaps are local objects that a context refers to
 * while they are selected, so tests select the old or a stock object again before the local one
 * goes away.
 */
#include "DrawingFixture.h"

#include <QPainter>
#include <framework/ui/drawing/CBitmap.h>
#include <framework/ui/drawing/CBrush.h>
#include <framework/ui/drawing/CPen.h>
#include <framework/ui/drawing/CRgn.h>
#include <framework/ui/drawing/SysColors.h>
#include <gtest/gtest.h>
#include <vector>

using drawtest::ImageDC;
using drawtest::pixel;

namespace {
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 128, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
} // namespace

TEST(Scene, TextModePutsShapesOnKnownPixels)
{
    QImage image = drawtest::whiteImage(200, 200);
    {
        ImageDC d(image);
        // FillSolidRect takes a width and a height, so this covers 10 to 59 both ways. Rectangle
        // below takes two corners and covers 100 to 149 by 10 to 59.
        d.dc.FillSolidRect(10, 10, 50, 50, kRed);
        // The pens and the brush are declared after d and so destroyed before it, which is why the
        // block ends by selecting the old objects back.
        CPen pen(PS_SOLID, 1, kBlack);
        CBrush brush(kBlue);
        CPen* oldPen = d.dc.SelectObject(&pen);
        CBrush* oldBrush = d.dc.SelectObject(&brush);
        d.dc.Rectangle(100, 10, 150, 60);
        CPen green(PS_SOLID, 1, kGreen);
        d.dc.SelectObject(&green);
        d.dc.MoveTo(10, 100);
        d.dc.LineTo(190, 100);
        // SelectObject hands back what was selected before, down to the stock objects.
        EXPECT_EQ(d.dc.SelectObject(oldPen), &green);
        EXPECT_EQ(d.dc.SelectObject(oldBrush), &brush);
        EXPECT_EQ(d.dc.GetCurrentPen(), CGdiObject::GetStockObject(BLACK_PEN));
    }
    // Filled rectangles keep their right and bottom edges exclusive.
    EXPECT_EQ(pixel(image, 10, 10), kRed);
    EXPECT_EQ(pixel(image, 59, 59), kRed);
    EXPECT_EQ(pixel(image, 60, 60), kWhite);
    EXPECT_EQ(pixel(image, 9, 30), kWhite);
    // Outlined rectangles run along their inner edge pixels.
    EXPECT_EQ(pixel(image, 100, 10), kBlack);
    EXPECT_EQ(pixel(image, 149, 59), kBlack);
    EXPECT_EQ(pixel(image, 125, 35), kBlue);
    EXPECT_EQ(pixel(image, 150, 35), kWhite);
    EXPECT_EQ(pixel(image, 125, 60), kWhite);
    // The line ends one pixel short of its end point.
    EXPECT_EQ(pixel(image, 10, 100), kGreen);
    EXPECT_EQ(pixel(image, 189, 100), kGreen);
    EXPECT_EQ(pixel(image, 190, 100), kWhite);
    // The row below stays white: a pen of width 1 lights a single row, with no soft edge.
    EXPECT_EQ(pixel(image, 50, 101), kWhite);
}

TEST(Scene, LometricAndAnisotropicModesPlaceTheSameFill)
{
    // 254 logical units of MM_LOMETRIC are an inch: 96 pixels on a 96-dpi image, y pointing up.
    QImage metric = drawtest::whiteImage(200, 200, 96);
    {
        ImageDC d(metric);
        d.dc.SetMapMode(MM_LOMETRIC);
        // The height is negative because y points up and the fill has to go down from 0. It covers
        // device pixels 0 to 95 both ways.
        d.dc.FillSolidRect(0, 0, 254, -254, kRed);
    }
    EXPECT_EQ(pixel(metric, 0, 0), kRed);
    EXPECT_EQ(pixel(metric, 95, 95), kRed);
    EXPECT_EQ(pixel(metric, 96, 50), kWhite);
    EXPECT_EQ(pixel(metric, 50, 96), kWhite);

    // A y-up world of 1000 x 1000 over the image: the lower-left quarter is (0,0)-(500,500).
    QImage aniso = drawtest::whiteImage(200, 200);
    {
        ImageDC d(aniso);
        d.dc.SetMapMode(MM_ANISOTROPIC);
        d.dc.SetWindowExt(1000, 1000);
        d.dc.SetViewportExt(200, -200);
        // With y scaled by -0.2 from row 200, logical y 500 is at 200 - 100 = 100. The fill
        // therefore covers columns 0 to 99 and rows 100 to 199.
        d.dc.SetViewportOrg(0, 200);
        d.dc.FillSolidRect(0, 0, 500, 500, kBlue);
        // A pen of width 0 is one device pixel wide whatever the map mode, so the line stays thin
        // although a pixel spans five logical units here.
        CPen pen(PS_SOLID, 0, kGreen);
        d.dc.SelectObject(&pen);
        d.dc.MoveTo(0, 750);
        d.dc.LineTo(1000, 750);
        d.dc.SelectStockObject(BLACK_PEN);
    }
    EXPECT_EQ(pixel(aniso, 0, 199), kBlue);
    EXPECT_EQ(pixel(aniso, 99, 100), kBlue);
    EXPECT_EQ(pixel(aniso, 100, 150), kWhite);
    EXPECT_EQ(pixel(aniso, 50, 99), kWhite);
    EXPECT_EQ(pixel(aniso, 100, 50), kGreen); // y 750 of 1000 is device row 50
}

TEST(Scene, XorPenDrawnTwiceRestoresTheImage)
{
    QImage image = drawtest::whiteImage(100, 100);
    ImageDC d(image);
    d.dc.FillSolidRect(0, 0, 50, 100, RGB(10, 200, 30));
    // copy() makes a deep copy, which later drawing on the image cannot touch.
    const QImage before = image.copy();
    CPen pen(PS_SOLID, 1, RGB(0x55, 0xAA, 0x0F));
    d.dc.SelectObject(&pen);
    d.dc.SetROP2(R2_XORPEN);
    d.dc.MoveTo(5, 5);
    d.dc.LineTo(95, 80);
    // The line runs over 95 - 5 = 90 columns, and XOR with a colour other than black changes each
    // pixel it touches, so more than 80 must differ.
    EXPECT_GT(drawtest::differingPixels(before, image), 80);
    EXPECT_EQ(pixel(image, 5, 5), RGB(10 ^ 0x55, 200 ^ 0xAA, 30 ^ 0x0F));
    // The second pass starts at the same point and runs the same way, so it touches the same
    // pixels and leaves out the same end point. XOR with the same colour twice then cancels out.
    d.dc.MoveTo(5, 5);
    d.dc.LineTo(95, 80);
    EXPECT_EQ(drawtest::differingPixels(before, image), 0);
    d.dc.SelectStockObject(BLACK_PEN);
}

TEST(Scene, RasterOperationsOfPens)
{
    struct Case
    {
        int rop;
        COLORREF expected; // pen 0x0000F0F0 over destination 0x00FF00FF... per channel below
    };
    // The pen channels 0xF0, 0x0F and 0x00 over 0xCC mix set and clear bits, so the operations in
    // the table all give different colours. For red, XOR gives 0x3C, AND 0xC0 and OR 0xFC.
    const COLORREF penColour = RGB(0xF0, 0x0F, 0x00);
    const COLORREF dest = RGB(0xCC, 0xCC, 0xCC);
    // ~ works on a whole int and sets the bits above the channel as well; the 0xFF mask brings the
    // value back to 0 to 255.
    const Case cases[] = {
        {R2_COPYPEN, penColour},
        {R2_XORPEN, RGB(0xF0 ^ 0xCC, 0x0F ^ 0xCC, 0xCC)},
        {R2_NOTXORPEN, RGB(0xFF & ~(0xF0 ^ 0xCC), 0xFF & ~(0x0F ^ 0xCC), 0xFF & ~0xCC)},
        {R2_NOT, RGB(0x33, 0x33, 0x33)},
        {R2_MASKPEN, RGB(0xF0 & 0xCC, 0x0F & 0xCC, 0)},
        {R2_MERGEPEN, RGB(0xF0 | 0xCC, 0x0F | 0xCC, 0xCC)},
        {R2_NOP, dest},
        {R2_BLACK, RGB(0, 0, 0)},
        {R2_WHITE, RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        // A new image for each case keeps one operation's result from becoming the next one's
        // destination.
        QImage image = drawtest::whiteImage(20, 20);
        image.fill(QColor(0xCC, 0xCC, 0xCC));
        ImageDC d(image);
        CPen pen(PS_SOLID, 1, penColour);
        d.dc.SelectObject(&pen);
        d.dc.SetROP2(c.rop);
        d.dc.MoveTo(0, 10);
        d.dc.LineTo(20, 10);
        EXPECT_EQ(pixel(image, 5, 10), c.expected) << "rop " << c.rop;
        d.dc.SelectStockObject(BLACK_PEN);
    }
}

TEST(Scene, MemoryContextDoubleBuffersThroughBitBlt)
{
    QImage screen = drawtest::whiteImage(100, 100);
    ImageDC target(screen);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&target.dc));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&target.dc, 40, 30));
    CBitmap* old = memory.SelectObject(&bitmap);
    // A new memory context has no bitmap here, where Windows would hand back its one-pixel
    // default.
    EXPECT_EQ(old, nullptr);
    memory.FillSolidRect(0, 0, 40, 30, kBlue);
    memory.FillSolidRect(10, 10, 5, 5, kRed);
    // The copy covers columns 50 to 89 and rows 50 to 79. The red square at (10, 10) in the source
    // lands at (60, 60).
    EXPECT_TRUE(target.dc.BitBlt(50, 50, 40, 30, &memory, 0, 0, SRCCOPY));
    EXPECT_EQ(pixel(screen, 50, 50), kBlue);
    EXPECT_EQ(pixel(screen, 60, 60), kRed);
    EXPECT_EQ(pixel(screen, 89, 79), kBlue);
    EXPECT_EQ(pixel(screen, 90, 80), kWhite);

    // SRCINVERT twice gives the screen back; StretchBlt doubles the picture.
    const QImage before = screen.copy();
    target.dc.BitBlt(0, 0, 40, 30, &memory, 0, 0, SRCINVERT);
    // Blue over white under XOR is yellow: 0 ^ 255, 0 ^ 255 and 255 ^ 255 give (255, 255, 0).
    EXPECT_EQ(pixel(screen, 0, 0), RGB(255, 255, 0));
    target.dc.BitBlt(0, 0, 40, 30, &memory, 0, 0, SRCINVERT);
    EXPECT_EQ(drawtest::differingPixels(before, screen), 0);
    // Doubling takes the red square from pixels 10 to 14 to pixels 20 to 29, while pixel 31 comes
    // from source pixel 15, which is blue.
    target.dc.StretchBlt(0, 0, 80, 60, &memory, 0, 0, 40, 30, SRCCOPY);
    EXPECT_EQ(pixel(screen, 21, 21), kRed);
    EXPECT_EQ(pixel(screen, 29, 29), kRed);
    EXPECT_EQ(pixel(screen, 31, 31), kBlue);
    // old is null, so this leaves the context without a bitmap before the local one is destroyed.
    memory.SelectObject(old);
    memory.DeleteDC();
}

TEST(Scene, AWholeImageMovedWithinItselfLandsAsItWasBeforeTheMove)
{
    // Blue in the first ten rows, red below; moved ten rows down onto itself.
    QImage image = drawtest::whiteImage(30, 40);
    ImageDC d(image);
    d.dc.FillSolidRect(0, 0, 30, 10, kBlue);
    d.dc.FillSolidRect(0, 10, 30, 30, kRed);
    // Source and target overlap. Row 25 comes from row 15, which is red; a plain copy from the top
    // down would already have put blue from row 5 there. The height of 40 reaches ten rows past
    // the bottom of the image, and those are cut off.
    ASSERT_TRUE(d.dc.BitBlt(0, 10, 30, 40, &d.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(pixel(image, 5, 5), kBlue) << "left where nothing was drawn";
    EXPECT_EQ(pixel(image, 5, 15), kBlue);
    EXPECT_EQ(pixel(image, 5, 25), kRed) << "read before it was overwritten";
    EXPECT_EQ(pixel(image, 29, 39), kRed);
}

TEST(Scene, ClippingLimitsDrawingInDeviceUnits)
{
    QImage image = drawtest::whiteImage(100, 100);
    ImageDC d(image);
    d.dc.IntersectClipRect(10, 10, 50, 50);
    d.dc.ExcludeClipRect(20, 20, 30, 30);
    d.dc.FillSolidRect(0, 0, 100, 100, kRed);
    EXPECT_EQ(pixel(image, 10, 10), kRed);
    EXPECT_EQ(pixel(image, 25, 25), kWhite);
    EXPECT_EQ(pixel(image, 50, 50), kWhite);
    CRect box;
    // The clip is a square with a hole in it, no longer one rectangle, hence COMPLEXREGION. The
    // box is the outline and does not show the hole.
    EXPECT_EQ(d.dc.GetClipBox(&box), COMPLEXREGION);
    EXPECT_EQ(box, CRect(10, 10, 50, 50));

    CRgn region;
    region.CreateRectRgn(60, 60, 70, 70);
    // Selecting a region replaces the clip and does not narrow it: (65, 65) lay outside the old
    // square and can now be drawn on, while (15, 15) is shut out and keeps its red.
    d.dc.SelectClipRgn(&region);
    d.dc.FillSolidRect(0, 0, 100, 100, kBlue);
    EXPECT_EQ(pixel(image, 65, 65), kBlue);
    EXPECT_EQ(pixel(image, 15, 15), kRed);
    // A null region lifts the clip altogether, so the far corner is visible again.
    d.dc.SelectClipRgn(nullptr);
    EXPECT_TRUE(d.dc.PtVisible(99, 99));
}

TEST(Scene, HatchedAndNullBrushesAndFrames)
{
    QImage image = drawtest::whiteImage(60, 60);
    ImageDC d(image);
    CBrush hatch(HS_CROSS, kRed);
    // In this mode only the hatch lines are painted and the gaps keep what was there.
    d.dc.SetBkMode(TRANSPARENT);
    CRect r(0, 0, 30, 30);
    d.dc.FillRect(&r, &hatch);
    int red = 0;
    int white = 0;
    // A pixel that is not exactly red is counted as white, so the two counts add up to 900.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            (pixel(image, x, y) == kRed ? red : white)++;
    EXPECT_GT(red, 0);
    EXPECT_GT(white, red); // transparent background between the lines

    // The null brush leaves the inside alone; only the outline is drawn, with the black pen the
    // context starts with.
    d.dc.SelectStockObject(NULL_BRUSH);
    d.dc.Rectangle(35, 35, 55, 55);
    EXPECT_EQ(pixel(image, 45, 45), kWhite);
    EXPECT_EQ(pixel(image, 35, 45), kBlack);

    CBrush frame(kGreen);
    const CRect framed(35, 2, 55, 20);
    // The frame is one pixel wide and lies inside the rectangle, so it runs over columns 35 to 54
    // and rows 2 to 19, and column 55 stays white.
    d.dc.FrameRect(&framed, &frame);
    EXPECT_EQ(pixel(image, 35, 2), kGreen);
    EXPECT_EQ(pixel(image, 54, 19), kGreen);
    EXPECT_EQ(pixel(image, 45, 10), kWhite);
    EXPECT_EQ(pixel(image, 55, 10), kWhite);

    // ExtTextOut with ETO_OPAQUE fills its rectangle with the background colour even without text.
    d.dc.SetBkColor(kBlue);
    const CRect opaque(0, 32, 10, 36);
    d.dc.ExtTextOut(0, 32, ETO_OPAQUE, &opaque, CString());
    EXPECT_EQ(pixel(image, 5, 34), kBlue);

    // The first colour goes to the left and top edges, the second to the right and bottom. The far
    // corner is (2 + 20 - 1, 40 + 10 - 1) = (21, 49).
    d.dc.Draw3dRect(2, 40, 20, 10, kBlue, kGreen);
    EXPECT_EQ(pixel(image, 2, 40), kBlue);
    EXPECT_EQ(pixel(image, 21, 49), kGreen);
    EXPECT_EQ(d.dc.GetBkColor(), kGreen); // the framework's fills leave the background colour set
}

TEST(Scene, SystemColoursComeFromThePalette)
{
    EXPECT_NE(GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT));
    // No system colour has the index 25, which lies between COLOR_INFOBK and COLOR_HOTLIGHT. Such
    // an index gives 0.
    EXPECT_EQ(GetSysColor(25), 0u);
    // System colour brushes belong to the system, so the test does not delete this one.
    CBrush* brush = GetSysColorBrush(COLOR_BTNFACE);
    ASSERT_NE(brush, nullptr);
    LOGBRUSH lb;
    ASSERT_TRUE(brush->GetLogBrush(&lb));
    EXPECT_EQ(lb.lbColor, GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(GetRValue(RGB(1, 2, 3)), 1);
    EXPECT_EQ(GetGValue(RGB(1, 2, 3)), 2);
    EXPECT_EQ(GetBValue(RGB(1, 2, 3)), 3);
}

TEST(Scene, PiesRunCounterClockwiseOnTheDevice)
{
    // From the right-hand radial to the top one: the upper-right quarter, whichever way y points.
    for (int mode : {MM_TEXT, MM_LOMETRIC}) {
        // 254 dpi are 10 pixels per millimetre, and a unit of MM_LOMETRIC is a tenth of a
        // millimetre.
        QImage image = drawtest::whiteImage(100, 100, 254); // one logical unit per pixel in both modes
        ImageDC d(image);
        d.dc.SetMapMode(mode);
        // The sign turns the logical y values round in the y-up mode, so both modes describe the
        // same ellipse and radials on the device.
        const int s = mode == MM_TEXT ? 1 : -1;
        CBrush brush(kBlue);
        d.dc.SelectObject(&brush);
        // Without a pen no outline colours pixels along the edges.
        d.dc.SelectStockObject(NULL_PEN);
        // The centre is (50, 50) on the device. The first radial points to (100, 50) and the
        // second to (50, 0); going clockwise from one to the other would fill the other three
        // quarters instead.
        d.dc.Pie(0, 0, 100, 100 * s, 100, 50 * s, 50, 0);
        d.dc.SelectStockObject(WHITE_BRUSH);
        EXPECT_EQ(pixel(image, 75, 25), kBlue) << mode;
        EXPECT_EQ(pixel(image, 25, 25), kWhite) << mode;
        EXPECT_EQ(pixel(image, 25, 75), kWhite) << mode;
        EXPECT_EQ(pixel(image, 75, 75), kWhite) << mode;
    }
}

TEST(Scene, SelectedBitmapsStayAliveForTheirContext)
{
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    {
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&memory, 10, 10);
        memory.SelectObject(&bitmap);
        // The refused deletion leaves the bitmap usable, so the fill below still has something to
        // draw on.
        EXPECT_FALSE(bitmap.DeleteObject()); // in use, as GDI refuses
        memory.FillSolidRect(0, 0, 10, 10, kRed);
        // Leaving scope while selected takes the bitmap out of the context first.
    }
    EXPECT_EQ(memory.GetCurrentBitmap(), nullptr);
    memory.FillSolidRect(0, 0, 10, 10, kBlue); // draws nowhere, and does not crash
    CBitmap other;
    other.CreateCompatibleBitmap(&memory, 4, 4);
    memory.SelectObject(&other);
    // Selecting null takes the bitmap out of the context, after which it can be deleted.
    memory.SelectObject(static_cast<CBitmap*>(nullptr));
    EXPECT_TRUE(other.DeleteObject());
}

// A wide pen's long polyline is its round tip swept along the line: the pixels are those of the whole line
// stroked at once with the pen's round caps and joins, but for the outline's rounding, a pixel at most.
TEST(Scene, AWideLongPolylineCoversThePixelsOfOneStroke)
{
    std::vector<POINT> zigzag;
    QPolygon polygon;
    for (int i = 0; i < 400; ++i) {
        // x moves on by one while y jumps between 20 to 169 for even i and 71 to 190 for odd i,
        // which gives steep strokes of varying length that overlap when the pen is wide. The
        // furthest point is x 404, so even the widest stroke stays inside the 420 x 200 image.
        zigzag.push_back(POINT{5 + i, i % 2 == 0 ? 20 + (i * 37) % 150 : 190 - (i * 53) % 120});
        polygon << QPoint(zigzag.back().x, zigzag.back().y);
    }
    for (const int width : {2, 3, 5}) {
        QImage drawn = drawtest::whiteImage(420, 200);
        {
            ImageDC d(drawn);
            CPen pen(PS_SOLID, width, kRed);
            d.dc.SelectObject(&pen);
            d.dc.Polyline(zigzag.data(), int(zigzag.size()));
        }
        QImage whole = drawtest::whiteImage(420, 200);
        {
            // Antialiasing is off by default in QPainter, so the reference holds only plain red
            // and white. The block ends the painter before the image is read.
            QPainter p(&whole);
            // Centred on the pixels a thin line lights, as a wide pen is.
            p.translate(0.5, 0.5);
            p.setPen(QPen(QColor(255, 0, 0), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(polygon);
        }
        const QRgb red = qRgb(255, 0, 0);
        // True if the pixel or one of its eight neighbours is red. The bounds test is needed
        // because pixel() may not be asked for a point outside the image.
        const auto redNear = [red](const QImage& image, int x, int y) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (image.rect().contains(x + dx, y + dy) && image.pixel(x + dx, y + dy) == red)
                        return true;
            return false;
        };
        // Stray pixels are drawn ones with no stroked pixel within one step, and missed pixels are
        // the reverse. Checking both ways catches extra paint as well as gaps.
        int strayDrawn = 0, missed = 0, drawnPixels = 0, strokedPixels = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QRgb d = drawn.pixel(x, y), w = whole.pixel(x, y);
                // A shade between red and white would mean blending at edges or where pieces of
                // the line overlap.
                EXPECT_TRUE(d == red || d == qRgb(255, 255, 255)) << "one opaque colour";
                drawnPixels += d == red;
                strokedPixels += w == red;
                strayDrawn += d == red && !redNear(whole, x, y);
                missed += w == red && !redNear(drawn, x, y);
            }
        EXPECT_EQ(strayDrawn, 0) << "width " << width;
        EXPECT_EQ(missed, 0) << "width " << width;
        // A line one pixel too thick or too thin all along could still pass both neighbour checks,
        // so the total areas must also agree to within a fifth.
        EXPECT_NEAR(drawnPixels, strokedPixels, strokedPixels / 5) << "width " << width;
    }
}
