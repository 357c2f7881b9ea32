// The 3D plots: the oblique projection puts the box's corners where the picture's outline runs; a view
// box takes the data's extent where unset and the definition's limits replace the data's; the graphics
// draw back to front (a front trace hides what lies behind it); MS surface and sticks draw the same data
// differently; a 3D definition of the first version still loads.
#include <QImage>
#include <framework/core/CArchive.h>
#include <framework/ui/drawing/CDC.h>
#include <gtest/gtest.h>
#include <views/Def3D.h>
#include <views/MSChrom3D.h>
#include <views/MSStick3D.h>
#include <views/PlotDrawable3D.h>
#include <views/Wireframe.h>

namespace plot3dtest {
namespace {

constexpr double kUnset = ViewBox3D::kUnset;

// 100 spectra 0.1 min apart over 20 wavelengths from 200 nm every 10 nm: flat at 1, one peak of 50 at
// 5 min and 300 nm.
struct Data
{
    static constexpr std::size_t kSpectra = 100, kChannels = 20;
    std::vector<double> values = std::vector<double>(kSpectra * kChannels, 1.0);
    ContourGrid grid{values.data(), kSpectra, kChannels, 0.0, 0.1, 200.0, 10.0};
    Data() { values[50 * kChannels + 10] = 50.0; }
};

QImage drawn(PlotDrawable3D& plot)
{
    QImage image(500, 400, QImage::Format_RGB32);
    plot.SetBoundingRect(CRect(0, 0, 500, 400));
    CDC dc;
    dc.CreateForDevice(&image);
    plot.Draw(&dc);
    dc.DeleteDC();
    return image;
}

int inkPixels(const QImage& image, const QRect& rect)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
    return count;
}

TEST(Plot3DTest, TheBoxCornersLieOnTheOutlineOfTheOblique)
{
    ViewBox3D box;
    box.v = {0.0, 200.0, 10.0, 400.0, 0.0, 1.0};
    const CRect area(0, 0, 1000, 1000);
    const Projection3D p(box, area);
    // The depth takes 30 % of the width and height.
    struct Case
    {
        double x, y, z;
        CPoint at;
    } cases[] = {
        {0.0, 200.0, 0.0, CPoint(0, 1000)},   // front, left, ground
        {10.0, 200.0, 0.0, CPoint(700, 1000)}, // front, right
        {0.0, 400.0, 0.0, CPoint(300, 700)},   // back, left
        {10.0, 400.0, 1.0, CPoint(1000, 0)},   // back, right, top
        {0.0, 200.0, 7.0, CPoint(0, 300)},     // above the box: cut flat
        {5.0, 300.0, 0.5, CPoint(500, 500)},   // the middle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << ", " << c.z);
        EXPECT_EQ(p.At(c.x, c.y, c.z), c.at);
    }
}

TEST(Plot3DTest, TheViewBoxTakesTheDataWhereUnsetAndTheDefinitionsLimitsFirst)
{
    Data data;
    Wireframe wire;
    wire.Attach(data.grid);
    Def3D def;
    PlotDrawable3D plot;
    plot.SetDrawDef(&def);
    plot.SetGrob(&wire);
    EXPECT_EQ(plot.FullExtent().v, (std::array<double, 6>{0.0, 200.0, 9.9, 390.0, 0.0, 50.0}));

    def.xMin = 2.0;
    def.zMax = 20.0;
    EXPECT_EQ(plot.FullExtent().v, (std::array<double, 6>{2.0, 200.0, 9.9, 390.0, 0.0, 20.0}));

    ViewBox3D zoom;
    zoom.v = {3.0, kUnset, 4.0, 300.0, kUnset, kUnset};
    plot.SetViewBox(zoom);
    EXPECT_EQ(plot.ShownBox().v, (std::array<double, 6>{3.0, 200.0, 4.0, 300.0, 0.0, 20.0}));
    plot.ResetViewBox();
    EXPECT_EQ(plot.GetViewBox(), plot.FullExtent());

    plot.SetGrob(nullptr);
    EXPECT_EQ(plot.FullExtent(), ViewBox3D()) << "no graphic, no extent";
}

TEST(Plot3DTest, SpansKeepTheSamplesWithinTheRange)
{
    struct Case
    {
        double from, to;
        std::ptrdiff_t first, last;
    } cases[] = {{0.0, 9.9, 0, 99}, {0.25, 0.55, 3, 5}, {-5.0, 0.0, 0, 0}, {20.0, 30.0, 200, 99}, {3.0, 2.0, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << ".." << c.to);
        const auto [first, last] = Grob3D::Span(c.from, c.to, 0.0, 0.1, 100);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
    }
}

TEST(Plot3DTest, AFrontPeakHidesTheTracesBehindIt)
{
    // A wall of 50 at the front wavelength over the whole run: behind it, nothing shows.
    Data data;
    for (std::size_t s = 0; s < Data::kSpectra; ++s)
        data.values[s * Data::kChannels] = 50.0;
    Wireframe wire;
    wire.Attach(data.grid);
    Def3D def;
    PlotDrawable3D plot;
    plot.SetDrawDef(&def);
    plot.SetGrob(&wire);
    plot.ResetViewBox();
    const QImage image = drawn(plot);
    const Projection3D p(plot.ShownBox(), plot.PlotArea());
    // Just under the wall's top edge, in the middle of the run: the wall's ground colour, no trace.
    const CPoint top = p.At(5.0, 200.0, 50.0);
    EXPECT_EQ(inkPixels(image, QRect(top.x - 20, top.y + 5, 40, 40)), 0);
    // The wall's own edge is drawn.
    EXPECT_GT(inkPixels(image, QRect(top.x - 20, top.y - 1, 40, 3)), 0);
}

TEST(Plot3DTest, MsSurfaceAndSticksDrawTheSameDataDifferently)
{
    Data data;
    Def3D def;
    MSChrom3D surface;
    MSStick3D sticks;
    PlotDrawable3D plot;
    plot.SetDrawDef(&def);
    QImage images[2];
    int i = 0;
    for (Grob3D* grob : {static_cast<Grob3D*>(&surface), static_cast<Grob3D*>(&sticks)}) {
        grob->Attach(data.grid);
        plot.SetGrob(grob);
        plot.ResetViewBox();
        images[i++] = drawn(plot);
    }
    EXPECT_NE(images[0], images[1]);
    const Projection3D p(plot.ShownBox(), plot.PlotArea());
    // The peak's stick rises above the floor.
    const CPoint tip = p.At(5.0, 300.0, 40.0);
    EXPECT_GT(inkPixels(images[1], QRect(tip.x - 2, tip.y - 2, 5, 5)), 0);
}

TEST(Plot3DTest, ADefinitionOfTheFirstVersionLoadsAndTheSecondRoundTrips)
{
    Def3D stored;
    stored.profile = true;
    stored.zMax = 12.5;
    stored.levelCount = 9;
    CArchive storing(CArchive::store);
    stored.Serialize(storing);
    const QByteArray bytes = storing.GetFile()->ToByteArray();
    Def3D loaded;
    CArchive loading(bytes);
    loaded.Serialize(loading);
    EXPECT_TRUE(loaded.profile);
    EXPECT_EQ(loaded.zMax, 12.5);
    EXPECT_EQ(loaded.levelCount, 9);

    // A first-version record: the common look only; the 3D settings keep their defaults.
    QByteArray older = bytes;
    older[0] = 1;
    older.chop(int(2 * sizeof(int32_t) + 2 * sizeof(double) + sizeof(int32_t) + 2 * sizeof(double)));
    Def3D fromOlder;
    CArchive oldLoading(older);
    fromOlder.Serialize(oldLoading);
    EXPECT_FALSE(fromOlder.profile);
    EXPECT_EQ(fromOlder.zMax, kUnset);
    EXPECT_EQ(fromOlder.levelCount, 16);
}

} // namespace
} // namespace plot3dtest
