// The result window's distribution form: the slice lists by their modes, the count that only the third
// list uses, the modes a result offers, the document keeping the choice, and the layouts for the
// result's kind.
#include "ReviewTestSupport.h"

#include <algorithm>
#include <cmath>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/Messages.h>
#include <model/data/ResultGPCV.h>
#include <model/data/ResultLS.h>
#include <resources/resultviews_ids.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>
#include <review/results/DistributionFormView.h>
#include <review/results/DistributionPlotView.h>
#include <review/results/DistributionSlices.h>
#include <review/results/LSConformationPlotView.h>
#include <review/results/UniversalCalibPlotView.h>
#include <review/results/ViscLawPlotView.h>
#include <views/GpcDistDrawable.h>
#include <views/TableControl.h>

namespace reviewtest {
namespace {

// A GPC result with two peaks; the distribution's slices lie in the second, 6 to 14 min.
std::unique_ptr<ResultGPC> gpcResult(const Chrom2D& chrom)
{
    auto result = std::make_unique<ResultGPC>();
    result->chromId = chrom.id;
    result->injId = chrom.injId;
    result->channel = chrom.channel;
    for (const auto& [start, end] : {std::pair{1.0, 3.0}, {5.5, 14.5}}) {
        Peak peak;
        peak.startTime = start;
        peak.endTime = end;
        peak.retentionTime = 0.5 * (start + end);
        result->peaks.push_back(peak);
    }
    // The slices run in time order at 6.00, 6.01 and so on to 14.00 min, 801 of them, inside the
    // second peak's 5.5 to 14.5 min; the first peak, 1 to 3 min, gets none. With log10 M = 8 - 0.4
    // t the masses fall from 10^5.6 to 10^2.4, the range in which the marker slices are counted
    // below.
    for (int i = 0; i <= 800; ++i) {
        GpcSliceRow s;
        s.time = 6.0 + 0.01 * i;
        s.molarMass = std::pow(10.0, 8.0 - 0.4 * s.time);
        s.height = std::exp(-0.5 * std::pow((s.time - 10.0) / 1.2, 2));
        s.intrinsicViscosity = 0.02 * std::pow(s.molarMass, 0.7);
        s.radius = NAN;
        result->dists.slices.push_back(s);
        result->dists.points.push_back({std::log10(s.molarMass), s.height, 0.0});
    }
    // The loop added the points from high mass to low. Reversed, their log M ascends from 2.4 to
    // 5.6, while the slices keep their time order.
    std::reverse(result->dists.points.begin(), result->dists.points.end());
    return result;
}

// Each test starts with the second peak selected, the count mode with 50 slices, and the form open
// on them. gpc and entry are borrowed pointers: the result was released into the document's
// update.
class DistributionViewsTest : public ReviewTest
{
protected:
    void SetUp() override
    {
        ReviewTest::SetUp();
        // The base SetUp can skip or fail, which ends just that function, so the state is checked
        // again before anything uses its document.
        if (IsSkipped() || HasFatalFailure())
            return;
        std::unique_ptr<Chrom2D> chrom(StoreChrom("RI"));
        auto result = gpcResult(*chrom);
        gpc = result.get();
        // The hint hands the result over; gpc was taken before release() and serves to find the
        // entry made for it.
        doc->UpdateAllViews(nullptr, reviewhint::kResultFetched, result.release());
        entry = doc->m_entries.EntryOf(gpc);
        ASSERT_TRUE(entry);
        doc->m_pCurrentEntry = entry;
        entry->m_nSelPeak = 1;
        // The choice is put into the document before the form opens, because the form takes its
        // mode and count from there.
        doc->m_nDistSliceMode = distslices::kCount;
        doc->m_nDistSliceCount = 50;
        form = open();
        ASSERT_TRUE(form);
    }
    void TearDown() override
    {
        // The frame goes first, so its views are gone when the base fixture cleans up.
        if (CWnd* f = frame.get())
            f->DestroyWindow();
        ReviewTest::TearDown();
    }
    // Creates a frame whose client view has the given class and is attached to the test's
    // document, and returns that view, or null when the pane is missing or of another class.
    template <class View = DistributionFormView> View* open()
    {
        CCreateContext creation;
        creation.m_pNewViewClass = RUNTIME_CLASS(View);
        creation.m_pCurrentDoc = doc.get();
        auto* f = new CFrameWnd;
        frame = CWnd::Guard(f);
        EXPECT_TRUE(f->Create(nullptr, "Distribution", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 400), nullptr, 0, 0,
                              &creation));
        // No document template opens this frame, so the message that lets the views fill
        // themselves is sent by hand.
        f->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        return dynamic_cast<View*>(f->GetDlgItem(AFX_IDW_PANE_FIRST));
    }
    // Closes the frame open so far, and with it the form from SetUp, so form, modes() and rows()
    // must not be used afterwards. The common return type lets a table of cases hold the instances
    // as member pointers.
    template <class View> GpcPlotView* openAs()
    {
        if (CWnd* f = frame.get())
            f->DestroyWindow();
        return open<View>();
    }
    CComboBox& modes() { return *DYNAMIC_DOWNCAST(CComboBox, form->GetDlgItem(IDC_DIST_SLICE_MODE)); }
    int rows() { return form->GetSliceTable()->Table().NumRows(); }
    bool countEnabled() { return form->GetDlgItem(IDC_DIST_SLICE_COUNT)->IsWindowEnabled(); }
    void chooseMode(int item)
    {
        // SetCurSel sends no notification, so the selection change a user would cause is sent to
        // the form explicitly.
        modes().SetCurSel(item);
        form->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DIST_SLICE_MODE, CBN_SELCHANGE), LPARAM(modes().GetSafeHwnd()));
    }

    ResultGPC* gpc = nullptr;
    RvData* entry = nullptr;
    DistributionFormView* form = nullptr;
    CWnd::Guard frame;
};

TEST_P(DistributionViewsTest, EachSliceModeListsItsSlicesAndOnlyTheCountModeTakesACount)
{
    ASSERT_EQ(modes().GetCount(), 5);
    EXPECT_EQ(modes().GetCurSel(), 2);
    EXPECT_TRUE(countEnabled());
    EXPECT_EQ(rows(), 50);

    form->SetDlgItemText(IDC_DIST_SLICE_COUNT, "20");
    form->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DIST_SLICE_APPLY, BN_CLICKED), 0);
    EXPECT_EQ(rows(), 20);
    EXPECT_EQ(doc->m_nDistSliceCount, 20);

    struct Case
    {
        int item, rows;
    };
    // The count of 20 applied above has no effect on these modes. Item 0 lists the 801 stored
    // slices.
    for (const Case c : {Case{1, 100}, Case{0, 801}, Case{4, 4}}) {
        SCOPED_TRACE(c.item);
        chooseMode(c.item);
        EXPECT_EQ(doc->m_nDistSliceMode, c.item);
        EXPECT_FALSE(countEnabled());
        EXPECT_EQ(rows(), c.rows);
    }
    // Marker slices at 1, 2 and 5 of each decade the distribution covers (10^5.6 down to 10^2.4).
    chooseMode(3);
    // These are 500, 1000, 2000, 5000 and so on up to 200,000: 10^2.4 is about 251 and 10^5.6
    // about 398,000, so 200 and 500,000 fall outside.
    EXPECT_EQ(rows(), 9);

    // The first peak has no distribution: nothing is listed.
    entry->m_nSelPeak = 0;
    // Changing the field alone reaches no view; the hint makes the form look at the selection
    // again.
    doc->UpdateAllViews(nullptr, reviewhint::kSelectedPeak, &entry->m_nSelPeak);
    EXPECT_EQ(rows(), 0);
}

TEST_P(DistributionViewsTest, AResultWithoutGpcDistributionOffersTheReducedListAndFallsBackToStoredSlices)
{
    // Mode 4 has no place in a list of three items, so starting from it makes the fall back to
    // item 0 visible in the combo box and in the document.
    chooseMode(4);
    ASSERT_EQ(doc->m_nDistSliceMode, 4);
    RvData* plain = AnnouncePlain("UV");
    doc->m_pCurrentEntry = plain;
    doc->UpdateAllViews(nullptr, reviewhint::kCurrentEntry, plain);
    EXPECT_EQ(modes().GetCount(), 3);
    EXPECT_EQ(modes().GetCurSel(), 0);
    EXPECT_EQ(doc->m_nDistSliceMode, 0);
    EXPECT_EQ(rows(), 0);
}

TEST_P(DistributionViewsTest, TheLayoutFollowsTheResultKindAndItsLightScattering)
{
    ResultGPCV gpcv;
    gpcv.peaks = gpc->peaks;
    gpcv.dists = gpc->dists;
    Result lc;
    lc.peaks = gpc->peaks;
    struct Case
    {
        const char* what;
        Result* result;
        bool ls;
        int peak;
        // A reference to the document's own pointer: the layouts belong to the document and are
        // compared by address.
        const std::unique_ptr<DefTable>& expected;
    };
    const Case cases[] = {
        {"GPC", gpc, false, 1, doc->m_pResultGpcDistTableDefs},
        {"GPCV", &gpcv, false, 1, doc->m_pResultGpcvDistTableDefs},
        {"GPC with LS", gpc, true, 1, doc->m_pResultGpcLsDistTableDefs},
        {"GPCV with LS", &gpcv, true, 1, doc->m_pResultGpcvLsDistTableDefs},
        {"GPC with LS, peak without distribution", gpc, true, 0, doc->m_pResultLcLsDistTableDefs},
        {"LC with LS", &lc, true, 1, doc->m_pResultLcLsDistTableDefs},
        {"LC", &lc, false, 1, doc->m_pResultGpcDistTableDefs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.ls)
            c.result->SetLsResult(std::make_unique<ResultLS>());
        EXPECT_EQ(distslices::TableDefs(*doc, c.result, c.peak, true), c.expected.get());
        // With the last argument false, the layout of LC with light scattering is not chosen for
        // any case, not even for the two that get it with true.
        EXPECT_EQ(distslices::TableDefs(*doc, c.result, c.peak, false) == doc->m_pResultLcLsDistTableDefs.get(),
                  false);
        // gpc stands in several cases, so the light-scattering result is taken off before the next
        // one.
        c.result->SetLsResult(nullptr);
    }
}

TEST_P(DistributionViewsTest, ThePlotsDrawTheDistributionOfThePeakTheirDefinitionAsksFor)
{
    struct Case
    {
        const char* what;
        GpcPlotView* (DistributionViewsTest::*open)();
        int curvesWithoutLs, curvesWithLs;
    };
    // The counts are the curves before and after a light-scattering result without slices is
    // attached: the universal calibration gains its one curve, the other three plots keep theirs.
    const Case cases[] = {
        {"distribution", &DistributionViewsTest::openAs<DistributionPlotView>, 2, 2},
        {"viscosity law", &DistributionViewsTest::openAs<ViscLawPlotView>, 1, 1},
        {"conformation (the light-scattering result holds no slices)", &DistributionViewsTest::openAs<LSConformationPlotView>, 0, 0},
        {"universal calibration", &DistributionViewsTest::openAs<UniversalCalibPlotView>, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gpc->SetLsResult(nullptr);
        entry->m_nSelPeak = 0; // the first peak has no distribution: the plot shows the second's
        // Calls the case's openAs instance, which closes the previous plot before it opens this
        // one.
        GpcPlotView* plot = (this->*c.open)();
        ASSERT_TRUE(plot);
        EXPECT_EQ(plot->ShownPeak(), 1);
        EXPECT_EQ(plot->GetGpcDrawable()->GetGrobCount(), c.curvesWithoutLs);
        gpc->SetLsResult(std::make_unique<ResultLS>());
        // Attaching the result tells no view about it; the plot redraws on this hint.
        doc->UpdateAllViews(nullptr, reviewhint::kEntryChanged, entry);
        EXPECT_EQ(plot->GetGpcDrawable()->GetGrobCount(), c.curvesWithLs);
    }
    gpc->SetLsResult(nullptr);
}

KW_MODEL_BACKENDS(DistributionViewsTest);

} // namespace
} // namespace reviewtest
