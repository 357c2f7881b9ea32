// The chromatogram view draws every entry's chromatogram, each with a pen of its own, the current one
// highlighted.
#include "ReviewTestSupport.h"

#include <QImage>
#include <framework/ui/drawing/CDC.h>
#include <model/data/Chrom2D.h>
#include <review/ReviewHints.h>
#include <review/views/CChromView2.h>
#include <set>
#include <views/CurveDecimator.h>
#include <views/DrawDef2D.h>
#include <views/GrChrom.h>
#include <views/MDC.h>

namespace reviewtest {
namespace {

class ChromViewCurvesTest : public ReviewTest
{
protected:
    void MakeCurrent(RvData* entry)
    {
        RvData* previous = doc->m_pCurrentEntry;
        doc->m_pCurrentEntry = entry;
        doc->UpdateAllViews(nullptr, reviewhint::kCurrentEntry, previous);
    }

    std::vector<GrChrom*> Highlighted() const
    {
        std::vector<GrChrom*> out;
        for (GrChrom* g : chromView->GetPlotted())
            if (g->IsHighlighted())
                out.push_back(g);
        return out;
    }
};

TEST_P(ChromViewCurvesTest, EveryEntryIsACurveAndOnlyTheCurrentOneIsHighlighted)
{
    const std::vector<RvData*> e = {AnnouncePlain("UV1"), AnnouncePlain("UV2"), AnnouncePlain("UV3")};
    for (RvData* entry : e)
        ASSERT_NE(entry, nullptr);
    MakeCurrent(e[1]);
    ASSERT_EQ(chromView->GetPlotted().size(), 3u);
    EXPECT_EQ(chromView->GetPlot()->GetGrobCount(), 3);
    EXPECT_EQ(Highlighted(), std::vector<GrChrom*>{e[1]->m_pGraphic});
    std::set<int> pens;
    for (RvData* entry : e) {
        EXPECT_EQ(entry->m_pGraphic->GetPen(), entry->m_pGraphic2->GetPen());
        pens.insert(entry->m_pGraphic->GetPen());
    }
    EXPECT_EQ(pens.size(), e.size()) << "each entry draws in a pen of its own";

    MakeCurrent(e[2]);
    EXPECT_EQ(chromView->GetPlotted().size(), 3u);
    EXPECT_EQ(Highlighted(), std::vector<GrChrom*>{e[2]->m_pGraphic});

    // A removed entry's curve leaves the plot and its pen goes back to the pool.
    const int pen = e[0]->m_pGraphic->GetPen();
    doc->RemoveEntry(e[0], false, false, false);
    EXPECT_EQ(chromView->GetPlot()->GetGrobCount(), 2);
    EXPECT_EQ(DrawDef2D::PoolPen(doc->m_pChromDef->GetPen()), pen);
}

// The zeroed-baseline view draws graphics the primary view owns: when an entry leaves or the primary view
// closes first (as the window's close does), it lets them go before they are freed.
TEST_P(ChromViewCurvesTest, TheSecondViewLetsGoOfTheGraphicsThePrimaryFrees)
{
    auto second = std::make_unique<CChromView2>();
    doc->AddView(second.get());
    const std::vector<RvData*> e = {AnnouncePlain("UV1"), AnnouncePlain("UV2")};
    MakeCurrent(e[1]);
    ASSERT_EQ(second->GetPlotted().size(), 2u);
    doc->RemoveEntry(e[0], false, false, false);
    EXPECT_EQ(second->GetPlotted(), std::vector<GrChrom*>{e[1]->m_pGraphic2});

    chromView.reset();
    EXPECT_TRUE(second->GetPlotted().empty());
    EXPECT_EQ(second->GetPlot()->GetGrobCount(), 0);
    second->GetPlot()->RecalcDefaultWorld(); // reads only what the plot still holds
    second.reset();
}

// Both views' curves read their channel's samples where they are. A curve whose samples moved is made
// anew when next plotted; a copy of a curve kept past its channel (as a printout's) goes blank instead of
// reading freed samples, which a sanitized build would report.
TEST_P(ChromViewCurvesTest, CurvesReadTheirChannelInPlaceAndNeverPastIt)
{
    auto second = std::make_unique<CChromView2>();
    doc->AddView(second.get());
    const std::vector<RvData*> e = {AnnouncePlain("UV1"), AnnouncePlain("UV2")};
    MakeCurrent(e[1]);
    auto* chrom = dynamic_cast<Chrom2D*>(e[1]->m_pChromDB);
    ASSERT_NE(chrom, nullptr);
    for (GrChrom* graphic : {e[1]->m_pGraphic, e[1]->m_pGraphic2}) {
        ASSERT_NE(graphic->Points(), nullptr);
        EXPECT_EQ(graphic->Points()->Y().data(), chrom->values.data()) << "no copy of the samples";
        EXPECT_DOUBLE_EQ(graphic->Points()->X(3), chrom->startTime + 3 * chrom->sampleInterval);
    }

    chrom->values = std::vector<double>(chrom->values); // the same values in another buffer
    EXPECT_EQ(e[1]->m_pGraphic->Points(), nullptr);
    MakeCurrent(e[0]);
    for (GrChrom* graphic : {e[1]->m_pGraphic, e[1]->m_pGraphic2}) {
        ASSERT_NE(graphic->Points(), nullptr);
        EXPECT_EQ(graphic->Points()->Y().data(), chrom->values.data());
    }

    const std::unique_ptr<Grob> kept = e[0]->m_pGraphic->Clone();
    const auto samples = dynamic_cast<Chrom2D*>(e[0]->m_pChromDB)->ValuesWatch();
    doc->RemoveEntry(e[0], false, false, false);
    ASSERT_TRUE(samples.expired()) << "the channel went with its entry";
    auto& curve = static_cast<GrChrom&>(*kept);
    EXPECT_EQ(curve.Points(), nullptr);
    WorldRect extent{0.0, 0.0, 0.0, 0.0};
    EXPECT_FALSE(curve.GetMinMax(nullptr, extent));
    double y = 0.0;
    EXPECT_FALSE(curve.Y(1.0, y));
    QImage image(200, 100, QImage::Format_RGB32);
    CDC dc;
    dc.CreateForDevice(&image);
    MDC mdc(&dc, CRect(0, 0, 200, 100), WorldRect{0.0, 10.0, 10.0, 0.0});
    curve.Draw(mdc, nullptr);
    PickRegion region{0.0, 10.0, 0.0, 10.0};
    curve.Picked(mdc, nullptr, region);
    EXPECT_FALSE(curve.pickedCurve);
}

KW_MODEL_BACKENDS(ChromViewCurvesTest);

} // namespace
} // namespace reviewtest
