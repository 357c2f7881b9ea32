/*
 * Checks text output of a device context that draws into a QImage: font heights, point sizes,
 * measured extents, DrawText layout and text alignment. Each test makes a white image, wraps it in
 * an ImageDC and selects a font that is a local variable of the test. Results are read back either
 * as metrics in logical units or by looking for pixels that are not white. The local fonts are
 * destroyed before the context, so tests select the stock font as their last step to release them.
 */
#include "DrawingFixture.h"

#include <framework/ui/drawing/CFont.h>
#include <gtest/gtest.h>

using drawtest::ImageDC;

namespace {

// Fills the caller's font and returns its address, so the call can stand inside SelectObject. The
// caller owns the font and must keep it alive while it is selected.
CFont* makeFont(CFont& font, int height, int weight = FW_NORMAL)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    SetLogFontFaceName(lf, "DejaVu Sans");
    font.CreateFontIndirect(&lf);
    return &font;
}

// The bounding rows of non-white pixels.
std::pair<int, int> inkRows(const QImage& image)
{
    // Both values stay -1 when the image is entirely white.
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                // Rows are visited downwards, so the first hit fixes the top and the last hit
                // leaves the bottom.
                if (top < 0)
                    top = y;
                bottom = y;
            }
    return {top, bottom};
}

} // namespace

TEST(Text, LogFontHeightsAreCharacterOrCellHeights)
{
    QImage image = drawtest::whiteImage(100, 100);
    ImageDC d(image);
    TEXTMETRIC tm;

    CFont negative;
    d.dc.SelectObject(makeFont(negative, -40));
    ASSERT_TRUE(d.dc.GetTextMetrics(&tm));
    EXPECT_NEAR(tm.tmHeight - tm.tmInternalLeading, 40, 1); // the character (em) height
    EXPECT_GT(tm.tmHeight, 40);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);

    CFont positive;
    d.dc.SelectObject(makeFont(positive, 40));
    ASSERT_TRUE(d.dc.GetTextMetrics(&tm));
    EXPECT_NEAR(tm.tmHeight, 40, 1); // the cell height

    // Logical units follow the mapping: a -100 HIMETRIC height is one millimetre.
    d.dc.SetMapMode(MM_LOMETRIC);
    CFont metric;
    d.dc.SelectObject(makeFont(metric, -100)); // 10 mm
    ASSERT_TRUE(d.dc.GetTextMetrics(&tm));
    // Metrics come back in logical units of 0.1 mm, so 10 mm reads as 100. The tolerance is wider
    // because a pixel spans several units, about 2.6 at 96 dpi.
    EXPECT_NEAR(tm.tmHeight - tm.tmInternalLeading, 100, 3);
    d.dc.SelectStockObject(SYSTEM_FONT);
}

TEST(Text, PointFontsTakeTheContextResolution)
{
    QImage screen = drawtest::whiteImage(10, 10, 96);
    ImageDC d(screen);
    CFont font;
    // The size is in tenths of a point: 120 is 12 pt, and 12 * 96 / 72 = 16 pixels, negative
    // because it is a character height.
    ASSERT_TRUE(font.CreatePointFont(120, "DejaVu Sans", &d.dc));
    LOGFONT lf;
    font.GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, -16); // 12 pt at 96 dpi

    d.dc.SetMapMode(MM_LOMETRIC);
    CFont metric;
    metric.CreatePointFont(720, "DejaVu Sans", &d.dc);
    metric.GetLogFont(&lf);
    // One inch is 25.4 mm, which is 254 units of 0.1 mm.
    EXPECT_NEAR(lf.lfHeight, -254, 2); // 72 pt = one inch
}

TEST(Text, ExtentsGrowWithTextAndBold)
{
    QImage image = drawtest::whiteImage(10, 10);
    ImageDC d(image);
    CFont normal;
    CFont bold;
    d.dc.SelectObject(makeFont(normal, -20));
    const CSize one = d.dc.GetTextExtent(CString("Sample"));
    const CSize two = d.dc.GetTextExtent(CString("Sample Sample"));
    // The longer string holds the word twice plus a space, so it should exceed double the width;
    // the 2 leaves room for rounding.
    EXPECT_GT(two.cx, one.cx * 2 - 2);
    EXPECT_EQ(one.cy, two.cy);
    d.dc.SelectObject(makeFont(bold, -20, FW_BOLD));
    EXPECT_GT(d.dc.GetTextExtent(CString("Sample")).cx, one.cx);
    d.dc.SelectStockObject(SYSTEM_FONT);
}

TEST(Text, DrawTextMeasuresWrapsAndAligns)
{
    QImage image = drawtest::whiteImage(300, 200);
    ImageDC d(image);
    CFont font;
    d.dc.SelectObject(makeFont(font, -16));
    TEXTMETRIC tm;
    d.dc.GetTextMetrics(&tm);

    // CALCRECT: one line keeps its width; word breaking stacks lines inside the width.
    CRect single(10, 10, 300, 10);
    // DT_CALCRECT draws nothing: it resizes the rectangle and returns the text height, so the
    // image stays white for the ink check further down.
    const int h1 = d.dc.DrawText(CString("one two three"), &single, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(h1, tm.tmHeight);
    EXPECT_EQ(single.Width(), d.dc.GetTextExtent(CString("one two three")).cx);
    // Wide enough for the longest word but not for two words together, which forces one word on
    // each line and three lines in all.
    const int narrow = d.dc.GetTextExtent(CString("three")).cx + 2;
    CRect wrapped(10, 10, 10 + narrow, 10);
    const int h3 = d.dc.DrawText(CString("one two three"), &wrapped, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(h3, 3 * tm.tmHeight);
    EXPECT_LE(wrapped.Width(), narrow);
    EXPECT_EQ(wrapped.Height(), h3);
    CRect lines(0, 0, 300, 0);
    // Without DT_SINGLELINE the newline starts a second line.
    EXPECT_EQ(d.dc.DrawText(CString("a\nb"), &lines, DT_CALCRECT), 2 * tm.tmHeight);
    // Prefix characters vanish unless NOPREFIX keeps them.
    CRect prefix(0, 0, 300, 0);
    CRect plain(0, 0, 300, 0);
    d.dc.DrawText(CString("&File"), &prefix, DT_CALCRECT | DT_SINGLELINE);
    d.dc.DrawText(CString("&File"), &plain, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_LT(prefix.Width(), plain.Width());

    // Vertical centring in a single line puts the ink around the middle of the box.
    d.dc.SetBkMode(TRANSPARENT);
    CRect box(0, 0, 300, 200);
    d.dc.DrawText(CString("Centre"), &box, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    // The box covers the whole image, so its middle is row 100, and only the centred word has left
    // ink by now.
    const auto [top, bottom] = inkRows(image);
    EXPECT_LT(std::abs((top + bottom) / 2 - 100), tm.tmHeight / 2);
    d.dc.SelectStockObject(SYSTEM_FONT);
}

TEST(Text, EllipsisKeepsTheLineInsideTheBox)
{
    QImage image = drawtest::whiteImage(300, 50);
    ImageDC d(image);
    CFont font;
    d.dc.SelectObject(makeFont(font, -16));
    d.dc.SetBkMode(TRANSPARENT);
    CRect box(0, 0, 60, 40);
    // DT_NOCLIP matters here: with clipping on, the columns right of the box would stay white even
    // if the text had not been shortened.
    d.dc.DrawText(CString("a rather long sample name"), &box, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 61; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;
    d.dc.SelectStockObject(SYSTEM_FONT);
}

TEST(Text, AlignmentMovesTheReferencePoint)
{
    QImage left = drawtest::whiteImage(200, 60);
    QImage right = drawtest::whiteImage(200, 60);
    // Both images get the same text at the same x of 100, so only the alignment can move the ink.
    for (auto [image, align] : {std::pair{&left, TA_LEFT | TA_TOP}, std::pair{&right, TA_RIGHT | TA_TOP}}) {
        ImageDC d(*image);
        CFont font;
        d.dc.SelectObject(makeFont(font, -20));
        d.dc.SetTextAlign(align);
        d.dc.SetBkMode(TRANSPARENT);
        d.dc.TextOut(100, 10, CString("Wx"));
        d.dc.SelectStockObject(SYSTEM_FONT);
    }
    // Goes column by column, so the first hit is the leftmost ink; a blank image gives -1.
    auto firstInkColumn = [](const QImage& image) {
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    return x;
        return -1;
    };
    EXPECT_GE(firstInkColumn(left), 99);
    EXPECT_LT(firstInkColumn(right), 100);
    // This lower bound also rejects a blank image, whose -1 would pass the check above.
    EXPECT_GT(firstInkColumn(right), 60);
}
