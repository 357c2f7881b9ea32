/*
 * Runs a plot view through mouse messages, menu commands and a print job, and checks the visible
 * world, the zoom history, picks and the printed page. The fixture lays the plot out once, because
 * world points can be turned into pixels only after that; drag() lays it out again after every
 * gesture, so later points use the new zoom. The print test reads its PDF back with the poppler
 * tools and is skipped where they are absent, unless the environment demands them.
 */
#include "../support/TestEnvironment.h"
#include "PlotFixture.h"

#include <QProcess>
#include <QStandardPaths>
#include <framework/ui/drawing/CPrinterDevice.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/Messages.h>
#include <gtest/gtest.h>
#include <views/DrawDef2D.h>
#include <views/PlotDrawable2D.h>
#include <views/PlotInteractor2D.h>
#include <views/PlotView2D.h>

using plottest::at;
using plottest::makeChrom;

namespace {
// Records the reasons of view updates in order and the last graphic picked, in place of what a
// real view would do with them.
class RecordingPlotView : public PlotView2D
{
public:
    using PlotView2D::PlotView2D;
    void ViewUpdate(int reason) override { reasons.push_back(reason); }
    void GrobPicked(Grob* grob) override { picked = grob; }
    std::vector<int> reasons;
    Grob* picked = nullptr;
};

// The view works on the fixture's def, and chrom points at the graphic handed to the drawable.
// Destroying the parent window ends each test.
class PlotViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "plot", WS_OVERLAPPEDWINDOW, 0, 0, 800, 400, nullptr, 0));
        view = new RecordingPlotView(&def);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 400), &parent, 1));
        view->SendMessage(WM_SIZE, 0, MAKELPARAM(800, 400));
        chrom = static_cast<GrChrom*>(drawable()->AddGrob(makeChrom({2.0, 5.0, 8.0}).release()));
        drawable()->SaveBitmap(); // lays the plot out as the first paint would
    }
    void TearDown() override { parent.DestroyWindow(); }

    PlotDrawable2D* drawable() const { return view->GetDrawable(); }
    // Asks for the mapping anew on each call, so the result depends on the zoom at that moment.
    CPoint toPoint(double x, double y) const { return drawable()->MakeMDC(nullptr).WorldToLogical(x, y); }
    void drag(CPoint from, CPoint to)
    {
        view->SendMessage(WM_LBUTTONDOWN, 0, at(from));
        // A stop halfway gives the gesture an intermediate move, as a real drag would.
        view->SendMessage(WM_MOUSEMOVE, 0, at(CPoint((from.x + to.x) / 2, (from.y + to.y) / 2)));
        view->SendMessage(WM_MOUSEMOVE, 0, at(to));
        view->SendMessage(WM_LBUTTONUP, 0, at(to));
        drawable()->SaveBitmap();
    }

    DrawDef2D def;
    CWnd parent;
    RecordingPlotView* view = nullptr;
    GrChrom* chrom = nullptr;
};

// Mouse points are whole pixels, so a dragged world is only near the one asked for. In full view a
// pixel is worth at least 10 / 800 = 0.0125 in x but about 0.25 or more in y, hence the wider
// vertical tolerance.
void expectWorldNear(const WorldRect& a, const WorldRect& b, double tolerance)
{
    EXPECT_NEAR(a.left, b.left, tolerance);
    EXPECT_NEAR(a.right, b.right, tolerance);
    EXPECT_NEAR(a.top, b.top, tolerance * 10);
    EXPECT_NEAR(a.bottom, b.bottom, tolerance * 10);
}
} // namespace

TEST_F(PlotViewTest, RubberBandZoomOutAndFullViewRestoreTheWorlds)
{
    const WorldRect full = drawable()->GetWorld();
    EXPECT_FALSE(drawable()->IsZoomed());

    drag(toPoint(1.0, 90.0), toPoint(6.0, 20.0));
    const WorldRect first = drawable()->GetWorld();
    expectWorldNear(first, WorldRect{1.0, 90.0, 6.0, 20.0}, 0.05);
    EXPECT_TRUE(drawable()->IsZoomed());

    // These points lie inside the first zoom and are converted with its mapping, so the second
    // band nests in the first.
    drag(toPoint(4.0, 80.0), toPoint(5.0, 30.0));
    expectWorldNear(drawable()->GetWorld(), WorldRect{4.0, 80.0, 5.0, 30.0}, 0.05);
    EXPECT_EQ(view->reasons, (std::vector<int>{PlotView2D::ReasonZoomIn, PlotView2D::ReasonZoomIn}));

    view->SendMessage(WM_COMMAND, PlotView2D::ID_PLOT_ZOOMOUT);
    // Compared exactly: zooming out brings back the stored world, not one worked out from pixels.
    EXPECT_EQ(drawable()->GetWorld(), first);
    view->SendMessage(WM_COMMAND, PlotView2D::ID_PLOT_ZOOMOUT);
    EXPECT_EQ(drawable()->GetWorld(), full);
    EXPECT_FALSE(drawable()->IsZoomed());

    drag(toPoint(1.0, 90.0), toPoint(6.0, 20.0));
    drag(toPoint(2.0, 80.0), toPoint(3.0, 30.0));
    // From two levels deep, full view returns in one step and empties the history, so no zoom out
    // is left over.
    view->SendMessage(WM_COMMAND, PlotView2D::ID_PLOT_FULLVIEW);
    EXPECT_EQ(drawable()->GetWorld(), full);
    EXPECT_EQ(view->GetInteractor()->GetHistoryDepth(), 0u);

    // A click without a drag zooms nothing.
    drag(toPoint(1.0, 90.0), toPoint(1.0, 90.0) + CPoint(1, 1));
    EXPECT_FALSE(drawable()->IsZoomed());
}

TEST_F(PlotViewTest, ClickOnAPeakPicksInsteadOfZooming)
{
    // Starts on the apex of the middle peak and moves far enough for a zoom, so the pick has to
    // win over the rubber band.
    drag(toPoint(5.0, 105.0), toPoint(7.0, 40.0));
    EXPECT_EQ(view->picked, chrom);
    EXPECT_TRUE(chrom->pickedPeak);
    EXPECT_EQ(chrom->pickedPeakIndex, 1);
    EXPECT_FALSE(drawable()->IsZoomed());
}

TEST_F(PlotViewTest, PopupRunsTheBaseCommandChosen)
{
    // Zooms first, so that the full view command chosen below has something to undo.
    drag(toPoint(1.0, 90.0), toPoint(6.0, 20.0));
    std::vector<UINT> offered;
    // Stands in for the user: notes the commands on offer and returns the one to run. It refers to
    // a local vector, so it is removed right after the click.
    AfxSetPopupMenuHook([&](CMenu& menu) {
        for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
            offered.push_back(menu.GetMenuItemID(static_cast<int>(i)));
        }
        return static_cast<UINT>(PlotView2D::ID_PLOT_FULLVIEW);
    });
    view->SendMessage(WM_RBUTTONDOWN, 0, at(CPoint(300, 200)));
    view->SendMessage(WM_RBUTTONUP, 0, at(CPoint(300, 200)));
    AfxSetPopupMenuHook(nullptr);
    EXPECT_NE(std::find(offered.begin(), offered.end(), UINT(PlotView2D::ID_PLOT_ZOOMOUT)), offered.end());
    EXPECT_FALSE(drawable()->IsZoomed());
}

TEST_F(PlotViewTest, PrintingToPdfShowsTitleAxesAndCurve)
{
    const QString folder = kwtest::newScratchFolder("plot-print");
    const QString path = folder + "/plot.pdf";
    drawable()->title = "Injection 7 Channel A";
    {
        std::unique_ptr<CPrinterDevice> pdf = CPrinterDevice::CreatePdf(CString(path), CPageSetup());
        ASSERT_TRUE(pdf);
        CPrintInfo info;
        // The job must report a single page, and Finish must succeed before the file is read.
        ASSERT_EQ(RunPrintJob(*view, *pdf->GetDC(), info, "Plot"), 1);
        ASSERT_TRUE(pdf->Finish(true));
    }
    // The screen layout is back once printing is over.
    EXPECT_EQ(drawable()->GetBoundingRect(), CRect(0, 0, 800, 400));

    const QString text = QStandardPaths::findExecutable("pdftotext");
    const QString raster = QStandardPaths::findExecutable("pdftoppm");
    if (text.isEmpty() || raster.isEmpty()) {
        EXPECT_FALSE(kwtest::servicesRequired()) << "poppler-utils are required under CI";
        GTEST_SKIP() << "poppler-utils missing";
    }
    QProcess p;
    p.start(text, {path, "-"});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString words = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(words.contains("Injection 7 Channel A")) << words.toStdString();
    // A label of the value axis, whose data reach 105.
    EXPECT_TRUE(words.contains("100")) << words.toStdString();

    p.start(raster, {"-r", "100", "-png", "-singlefile", path, folder + "/page"});
    ASSERT_TRUE(p.waitForFinished(60000));
    QImage page(folder + "/page.png");
    ASSERT_FALSE(page.isNull());
    // Pins the pen to pure blue, which the hue test below depends on.
    ASSERT_EQ(def.Pen(chrom->GetPen()).colour, RGB(0, 0, 192));
    int curvePixels = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor q = page.pixelColor(x, y);
            // Thin lines are smoothed on the page: count pixels clearly of the curve's hue.
            curvePixels += q.blue() > q.red() + 60 && q.blue() > q.green() + 60;
        }
    }
    EXPECT_GT(curvePixels, 100);
}
