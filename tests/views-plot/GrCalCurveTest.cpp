// The calibration curve graphic: a pick answers the point under the pointer (the nearest of two close
// ones, none on the fitted line alone), an excluded point is drawn hollow, and the selected one ringed.
#include <framework/ui/drawing/CDC.h>
#include <gtest/gtest.h>
#include <views/DrawDef2D.h>
#include <views/GrCalCurve.h>
#include <views/PlotDrawable2D.h>

#include <QImage>

namespace {

struct DrawnCurve
{
    PlotDrawable2D drawable;
    GrCalCurve* curve = nullptr;
    QImage image{600, 400, QImage::Format_RGB32};

    DrawnCurve()
    {
        auto made = std::make_unique<GrCalCurve>();
        made->SetPoints({{1.0, 10.0, true}, {2.0, 21.0, false}, {4.0, 39.0, true}, {4.05, 39.2, true}});
        made->SetLine({0.0, 5.0}, {0.0, 50.0});
        curve = made.get();
        drawable.AddGrob(std::move(made));
        drawable.SetBoundingRect(CRect(0, 0, 600, 400));
        drawable.RecalcDefaultWorld();
        drawable.SetWorld(drawable.GetDefaultWorld());
        draw();
    }
    void draw()
    {
        image.fill(Qt::white);
        CDC dc;
        dc.CreateForDevice(&image);
        drawable.Draw(&dc);
    }
    MDC mdc() { return drawable.MakeMDC(nullptr); }
};

TEST(GrCalCurve, APickAnswersThePointUnderThePointerAndNoneOffIt)
{
    DrawnCurve d;
    MDC mdc = d.mdc();
    const struct
    {
        double x, y;
        CPoint nudge;
        int point;
    } cases[] = {
        {1.0, 10.0, CPoint(), 0},      {2.0, 21.0, CPoint(2, -2), 1}, // excluded points are picked too
        {4.0, 39.0, CPoint(), 2},      {4.05, 39.2, CPoint(), 3},     // the nearer of two close points
        {2.5, 25.0, CPoint(), -1},                                    // on the fitted line only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        const Grob* picked = d.drawable.PickGrob(nullptr, mdc.WorldToLogical(c.x, c.y) + c.nudge);
        EXPECT_EQ(picked == d.curve, c.point >= 0);
        EXPECT_EQ(d.curve->GetPickedPoint(), c.point);
    }
}

TEST(GrCalCurve, ExcludedPointsAreHollowAndTheSelectedOneIsRinged)
{
    DrawnCurve d;
    MDC mdc = d.mdc();
    const CPoint included = mdc.WorldToLogical(1.0, 10.0);
    const CPoint excluded = mdc.WorldToLogical(2.0, 21.0);
    const QRgb white = qRgb(255, 255, 255);
    EXPECT_NE(d.image.pixel(included.x + 1, included.y + 1), white);
    EXPECT_EQ(d.image.pixel(excluded.x + 1, excluded.y + 2), white);

    const CPoint ringedCorner = included + CPoint(7, 0);
    EXPECT_EQ(d.image.pixel(ringedCorner.x, ringedCorner.y), white);
    d.curve->SetSelectedPoint(0);
    d.draw();
    EXPECT_NE(d.image.pixel(ringedCorner.x, ringedCorner.y), white);

    // A selection beyond the points is none.
    d.curve->SetSelectedPoint(9);
    EXPECT_EQ(d.curve->GetSelectedPoint(), -1);
}

} // namespace
