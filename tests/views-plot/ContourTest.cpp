// The contour graphics: every pixel shows the largest intensity it covers, so a one-spectrum band survives
// a plot narrower than the data; levels follow the definition's range; the raster is made again only when
// something it shows changed; MS data keep absent ions as background.
#include <QImage>
#include <framework/core/CArchive.h>
#include <framework/ui/drawing/CDC.h>
#include <gtest/gtest.h>
#include <views/Contour.h>
#include <views/DefContour.h>
#include <views/MSContour.h>
#include <views/PlotDrawable2D.h>

namespace contourtest {
namespace {

// 2,000 spectra (0.01 min apart) over 100 wavelengths from 200 nm: a floor of 1, and one hot cell.
struct Data
{
    static constexpr std::size_t kSpectra = 2000, kChannels = 100;
    std::vector<double> values = std::vector<double>(kSpectra * kChannels, 1.0);
    // Built from values.data(), so values must be declared first. Cells lie spectrum by spectrum,
    // at index spectrum * kChannels + channel; tests may overwrite cells but must not resize the
    // vector.
    ContourGrid grid{values.data(), kSpectra, kChannels, 0.0, 0.01, 200.0, 1.0};
};

// Sets up a plot of 400 by 300 pixels around a contour that the test owns. Declare the contour
// before this object, so that it outlives the plot using it.
struct Drawn
{
    QImage image{400, 300, QImage::Format_RGB32};
    PlotDrawable2D plot;
    DefContour def;

    explicit Drawn(Contour* contour)
    {
        def.levelCount = 10;
        plot.SetDrawDef(&def);
        plot.AddGrob(contour);
        plot.SetBoundingRect(CRect(0, 0, 400, 300));
        plot.RecalcDefaultWorld();
        plot.SetWorld(plot.GetDefaultWorld());
    }
    // The plot gives the contour back as an owning pointer; release() drops that ownership,
    // because the contour is the test's local variable and must not be deleted here.
    ~Drawn() { plot.RemoveGrob(plot.GetGrob(0), false).release(); }
    void draw()
    {
        CDC dc;
        dc.CreateForDevice(&image);
        plot.Draw(&dc);
        dc.DeleteDC();
    }
};

QRgb rgbOf(COLORREF c)
{
    // COLORREF keeps red in its lowest byte and QRgb keeps blue there, so the channels are moved
    // one by one.
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

// One matching pixel is enough. The mask leaves the alpha byte out of the comparison.
bool holds(const QImage& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
    return false;
}

} // namespace

TEST(Contour, ANarrowBandSurvivesAPlotNarrowerThanTheDataAndTheRasterIsKept)
{
    Data data;
    // Lies at 1234 * 0.01 = 12.34 min and 237 nm. Over the data's range of 1 to 100, ten levels
    // are 9.9 apart and the last starts at 90.1, so this cell alone has the colour of level 9.
    data.values[1234 * Data::kChannels + 37] = 100.0; // one spectrum, one wavelength
    Contour contour;
    contour.Attach(data.grid);
    Drawn drawn(&contour);
    drawn.draw();
    const QImage& raster = contour.Raster();
    ASSERT_FALSE(raster.isNull());
    ASSERT_LT(raster.width(), int(Data::kSpectra)) << "more spectra than pixel columns";
    EXPECT_TRUE(holds(raster, rgbOf(Contour::LevelColour(9, 10)))) << "the hot cell's level shows";
    EXPECT_TRUE(holds(drawn.image, rgbOf(Contour::LevelColour(9, 10)))) << "and reaches the plot";

    // The same world, size and levels draw from the kept raster; a zoom makes a new one.
    const unsigned builds = contour.RasterBuilds();
    drawn.draw();
    EXPECT_EQ(contour.RasterBuilds(), builds);
    WorldRect zoomed = drawn.plot.GetWorld();
    // The data run to 19.99 min; cutting the view at 5 min changes the world, which must cost
    // exactly one new raster.
    zoomed.right = 5.0;
    drawn.plot.SetWorld(zoomed);
    drawn.draw();
    EXPECT_EQ(contour.RasterBuilds(), builds + 1);
    EXPECT_FALSE(holds(contour.Raster(), rgbOf(Contour::LevelColour(9, 10)))) << "12.34 min is out of view";
}

TEST(Contour, LevelsSpanTheDefinitionsRangeOrTheData)
{
    Data data;
    // The data now span 1 to 101, so four levels step by 100 / 4 = 25 from the minimum. The
    // maximum itself starts no level.
    data.values[0] = 101.0;
    Contour contour;
    contour.Attach(data.grid);
    DefContour def;
    def.levelCount = 4;
    EXPECT_EQ(contour.Levels(&def), (std::vector<double>{1.0, 26.0, 51.0, 76.0}));
    def.levelLow = 10.0;
    def.levelHigh = 50.0;
    EXPECT_EQ(contour.Levels(&def), (std::vector<double>{10.0, 20.0, 30.0, 40.0}));

    // Levels start at 10, 20, 30 and 40. A value takes the last level it reaches: 29.9 is still
    // level 1, anything from 40 up stays at level 3, even above levelHigh, and 5 lies below the
    // first level.
    const std::vector<double> levels = contour.Levels(&def);
    const COLORREF background = RGB(255, 255, 255);
    struct Case
    {
        double value;
        COLORREF colour;
    } cases[] = {{5.0, background},
                 {10.0, Contour::LevelColour(0, 4)},
                 {29.9, Contour::LevelColour(1, 4)},
                 {45.0, Contour::LevelColour(3, 4)},
                 {1000.0, Contour::LevelColour(3, 4)}};
    for (const Case& c : cases)
        EXPECT_EQ(contour.ColourOf(c.value, levels, background), c.colour) << c.value;
    // Were the level colours all alike, the cases above could not tell one level from another.
    EXPECT_NE(Contour::LevelColour(0, 4), Contour::LevelColour(3, 4));

    // Without a grid there are no levels, although the definition still sets a range of 10 to 50.
    contour.Detach();
    EXPECT_TRUE(contour.Levels(&def).empty());
}

TEST(Contour, MassLevelsStepTheLogarithmAndAnAbsentIonStaysBackground)
{
    Data data;
    std::fill(data.values.begin(), data.values.end(), 0.0);
    // The smallest and largest nonzero values, 10 and 100000, span four decades, so each of the
    // four levels covers one. The zeros must not count as the minimum, since they have no
    // logarithm.
    data.values[10] = 10.0;
    data.values[20] = 100000.0;
    MSContour contour;
    contour.Attach(data.grid);
    DefContour def;
    def.levelCount = 4;
    const std::vector<double> levels = contour.Levels(&def);
    ASSERT_EQ(levels.size(), 4u);
    EXPECT_NEAR(levels[0], 10.0, 1e-9);
    EXPECT_NEAR(levels[1], 100.0, 1e-9);
    EXPECT_NEAR(levels[3], 10000.0, 1e-6);
    // An unusual background colour shows that the one passed in is returned.
    EXPECT_EQ(contour.ColourOf(0.0, levels, RGB(1, 2, 3)), RGB(1, 2, 3));
}

TEST(Contour, TheDefinitionKeepsItsLevelsAndReadsARecordWrittenBeforeThem)
{
    DefContour def;
    def.levelCount = 24;
    def.levelLow = 0.5;
    def.legendStyle = DefContour::LegendPlot;
    CArchive storing(CArchive::store);
    def.Serialize(storing);
    const QByteArray bytes = storing.GetFile()->ToByteArray();
    DefContour read;
    CArchive loading(bytes);
    read.Serialize(loading);
    EXPECT_EQ(read.levelCount, 24);
    EXPECT_EQ(read.levelLow, 0.5);
    EXPECT_EQ(read.levelHigh, DrawDef2D::kAutomatic);
    EXPECT_EQ(read.legendStyle, DefContour::LegendPlot);

    // A first-version record: the common part only, the levels keep their defaults.
    QByteArray older = bytes;
    older[0] = 1;
    // Cuts the 24 bytes of the level count, the legend style and the two level limits off the end.
    // The stored 24 and LegendPlot differ from the defaults expected below, so a value read by
    // mistake would show.
    older.chop(int(2 * sizeof(int32_t) + 2 * sizeof(double)));
    DefContour fromOlder;
    CArchive oldLoading(older);
    fromOlder.Serialize(oldLoading);
    EXPECT_EQ(fromOlder.levelCount, 16);
    EXPECT_EQ(fromOlder.legendStyle, DefContour::LegendText);
}

} // namespace contourtest
