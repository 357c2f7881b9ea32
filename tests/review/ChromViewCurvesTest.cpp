// The chromatogram view draws every entry's chromatogram, each with a pen of its own, the current one
// highlighted.
#include "ReviewTestSupport.h"

#include <review/ReviewHints.h>
#include <review/views/CChromView2.h>
#include <set>
#include <views/DrawDef2D.h>
#include <views/GrChrom.h>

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

KW_MODEL_BACKENDS(ChromViewCurvesTest);

} // namespace
} // namespace reviewtest
