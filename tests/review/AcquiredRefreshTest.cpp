// Refreshing while kestrawn-acqd still acquires: the loaded chromatograms take the minute acquired since,
// unless the user zoomed the chromatogram plot, which then stays as it is.
#include "AcquiredReviewTest.h"

#include <model/data/SampleSetDB.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/ChromSys.h>
#include <review/views/CChromView.h>
#include <tests/acquisition/AcquiredSampleSet.h>
#include <views/PlotDrawable2D.h>

namespace reviewtest {
namespace {

using AcquiredRefreshTest = AcquiredReviewTest;

TEST_P(AcquiredRefreshTest, AZoomedPlotKeepsItsDataAndAnUnzoomedOneTakesTheMinuteAcquiredSince)
{
    ChromSys client;
    acquired::StartSampleSet(client, "LC1", "Running", {acquired::InjectLine("Mix", 3.0f)});
    ASSERT_EQ(node->AdvanceClock(60000), ACQ_OK);
    SampleSetDB set;
    ASSERT_EQ(set.Fetch(CString("Running")), 0);
    LoadSet(set.id);
    auto* view = dynamic_cast<CChromView*>(doc->FindViewOfClass(RUNTIME_CLASS(CChromView)));
    ASSERT_NE(view, nullptr);
    ASSERT_NE(doc->m_pCurrentEntry, nullptr);
    auto* chrom = dynamic_cast<Chrom2D*>(doc->m_pCurrentEntry->m_pChromDB);
    ASSERT_NE(chrom, nullptr);
    PlotDrawable2D* plot = view->GetPlot();
    ASSERT_NE(plot, nullptr);
    const std::size_t before = chrom->values.size();
    ASSERT_GT(before, 0u);
    ASSERT_EQ(node->AdvanceClock(60000), ACQ_OK);

    WorldRect detail = plot->GetDefaultWorld();
    detail.right = (detail.left + detail.right) / 2;
    plot->SetWorld(detail);
    ASSERT_TRUE(plot->IsZoomed());
    doc->RefreshChromUnlessZoomed();
    EXPECT_EQ(chrom->values.size(), before);
    EXPECT_TRUE(plot->GetWorld() == detail);

    plot->SetWorld(plot->GetDefaultWorld());
    doc->RefreshChromUnlessZoomed();
    // A minute at the detector's five points a second.
    EXPECT_NEAR(double(chrom->values.size() - before), 1.0 / chrom->sampleInterval, 1.0);
    EXPECT_TRUE(messages.empty());
}

} // namespace

KW_MODEL_BACKENDS(AcquiredRefreshTest);

} // namespace reviewtest
