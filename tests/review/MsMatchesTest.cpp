// Library hits of MS peaks: processing searches every MS library the method names with each peak's apex
// spectrum and keeps the best hits of all of them, the best first (a library since deleted is passed
// over, a method naming none leaves no hits); the hits are stored and read back with the result. The
// result window's MS form lists the selected peak's hits; the MS triple view lays the chosen hit over the
// peak scaled so that their largest ions meet, and a peak outside the data says it has no spectrum.
#include "ReviewTestSupport.h"

#include <algorithm>
#include <cmath>
#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/Messages.h>
#include <model/data/Chrom3DMS.h>
#include <model/data/Library.h>
#include <model/data/MSSpectrum.h>
#include <model/data/ProcMeth.h>
#include <model/data/ResultMS.h>
#include <processing/Proc.h>
#include <resources/Resources.h>
#include <resources/spectraviews_ids.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>
#include <review/spectra/MatchFormView.h>
#include <review/spectra/TripleView.h>
#include <tuple>
#include <views/GrCurve.h>
#include <views/PlotControl.h>
#include <views/PlotDrawable2D.h>
#include <views/TableControl.h>

namespace reviewtest {
namespace {

// Three minutes of scans over masses 100..109: a compound at 1 min with its base peak at 103 and a
// fragment at 107, another at 2 min the other way round.
void msTwoCompounds(Chrom3DMS& data)
{
    data.id = 4547;
    data.channel = "MS";
    data.sampleInterval = 0.01;
    data.wavelengthStart = 100.0;
    data.wavelengthStep = 1.0;
    data.wavelengthCount = 10;
    for (int s = 0; s < 300; ++s) {
        const double t = 0.01 * s;
        const double first = 1000.0 * std::exp(-std::pow((t - 1.0) / 0.03, 2) / 2);
        const double second = 1000.0 * std::exp(-std::pow((t - 2.0) / 0.03, 2) / 2);
        // Values are appended scan by scan, ten masses each, so mass 100 + m of scan s sits at
        // index 10 * s + m. At scan 100 (1 min) the first compound is at its top and the second is
        // practically zero, which gives 1000 at mass 103 and 100 at 107; scan 200 gives the
        // reverse.
        for (int m = 0; m < 10; ++m)
            data.values.push_back(m == 3 ? first + 0.1 * second : m == 7 ? second + 0.1 * first : 0.0);
    }
    data.pointCount = 300;
}

// Builds a library spectrum on the same ten masses as the scans, with ions at 103 and 107 only.
// The ratio of the two decides how well it fits a peak: 2000 to 200 is the first compound's
// pattern exactly, 2000 to 300 is close, and 200 to 2000 is the other compound. ReCalc runs once
// both arrays are complete.
std::unique_ptr<MSSpectrum> msCompound(const char* name, double at103, double at107)
{
    auto spectrum = std::make_unique<MSSpectrum>();
    spectrum->name = name;
    for (int m = 100; m < 110; ++m) {
        spectrum->x.push_back(m);
        spectrum->raw.push_back(m == 103 ? at103 : m == 107 ? at107 : 0.0);
    }
    spectrum->ReCalc();
    return spectrum;
}

// Gives each test a data set, two stored libraries, a method naming them and a result with three
// peaks but no hits yet. The tests fill in the hits themselves by calling Proc::RefreshMsMatches.
class MsMatchesTest : public ReviewTest
{
protected:
    void SetUp() override
    {
        ReviewTest::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so it is checked
        // again here before anything is stored.
        if (IsSkipped() || HasFatalFailure())
            return;
        msTwoCompounds(data);
        // The first library holds the first compound twice as intense as the data's; the second the other
        // compound and a near likeness of the first.
        for (const auto& [library, compounds] :
             {std::pair{"First",
                        std::vector<std::tuple<const char*, double, double>>{{"Compound A", 2000.0, 200.0}}},
              std::pair{"Second", std::vector<std::tuple<const char*, double, double>>{
                                      {"Compound B", 200.0, 2000.0}, {"Like A", 2000.0, 300.0}}}}) {
            std::unique_ptr<Library> made = Library::Make(library, Library::kMS);
            ASSERT_EQ(made->Store(), 0);
            for (const auto& [compound, at103, at107] : compounds)
                ASSERT_EQ(made->Add(*msCompound(compound, at103, at107)), 0);
        }
        method = ProcMeth::Make(ProcMeth::kMsType);
        // The middle name is never stored, which is how a deleted library looks to the search.
        // Standing between the other two, it also shows that the search goes on to "Second" after
        // missing one.
        method->msLibraries = {"First", "Deleted since", "Second"};
        result = std::make_unique<ResultMS>();
        result->resultType = ResultMS::kMsResultType;
        // The last scan lies at 2.99 min, so the peak at 9.0 has no spectrum. Peaks are numbered
        // from 1 but looked up from 0: hitsOf(2) asks for peak number 3.
        for (const auto& [number, time] : {std::pair{1, 1.0}, {2, 2.0}, {3, 9.0}})
            result->peaks.push_back(Peak{number, "", time});
    }
    // MatchesOf gives null for a peak without hits; this turns it into an empty list so that size
    // and empty can be asked directly. Where null itself is what matters, the tests call
    // MatchesOf.
    const std::vector<MSMatch>& hitsOf(int peak) const
    {
        static const std::vector<MSMatch> none;
        const std::vector<MSMatch>* hits = result->MatchesOf(peak);
        return hits != nullptr ? *hits : none;
    }

    Chrom3DMS data;
    std::unique_ptr<ProcMeth> method;
    // The form test releases this to the document, after which it is null and must not be used
    // through the fixture.
    std::unique_ptr<ResultMS> result;
};

TEST_P(MsMatchesTest, EachPeakGetsTheBestHitsOfTheNamedLibrariesStoredWithTheResult)
{
    ASSERT_EQ(Proc::RefreshMsMatches(*result, method.get(), nullptr, &data), 0);
    ASSERT_EQ(hitsOf(0).size(), 2u) << "a hit from each library";
    EXPECT_EQ(hitsOf(0)[0].compound, CString("Compound A"));
    EXPECT_EQ(hitsOf(0)[0].library, CString("First"));
    EXPECT_EQ(hitsOf(0)[1].compound, CString("Like A"));
    EXPECT_EQ(hitsOf(1)[0].compound, CString("Compound B"));
    // Of is reached through a non-const hit, hence the cast; the value is copied out and the hit
    // is left as it was.
    const auto value = [](const MSMatch& hit, int field) {
        return *const_cast<MSMatch&>(hit).computed.Of(MSMatch::kFields, field);
    };
    EXPECT_GT(value(hitsOf(0)[0], 31581), value(hitsOf(0)[1], 31581));
    EXPECT_EQ(value(hitsOf(0)[0], 31580), 1.0);
    EXPECT_EQ(value(hitsOf(0)[1], 31580), 2.0) << "numbered across the libraries";
    EXPECT_TRUE(hitsOf(2).empty()) << "a peak outside the data has no spectrum to search with";

    // Storing comes before the fetch because result->id is the key the result is read back by.
    ASSERT_EQ(result->Store(), 0);
    int status = -1;
    std::unique_ptr<Result> fetched = Result::FetchPoly(result->id, &status);
    // FetchPoly returns the base type; the cast proves that the stored row came back as an MS
    // result, and it is needed to reach the hits.
    auto* back = dynamic_cast<ResultMS*>(fetched.get());
    ASSERT_TRUE(back) << status;
    ASSERT_NE(back->MatchesOf(0), nullptr);
    ASSERT_EQ(back->MatchesOf(0)->size(), 2u);
    EXPECT_EQ((*back->MatchesOf(0))[0].compound, CString("Compound A"));
    EXPECT_EQ((*back->MatchesOf(0))[0].entryId, hitsOf(0)[0].entryId);
    // Compared without a tolerance: the computed values have to come through the store unchanged.
    EXPECT_EQ((*back->MatchesOf(0))[0].computed.values, hitsOf(0)[0].computed.values);

    // A method naming no library leaves the peaks without hits, as earlier hits no longer fit.
    method->msLibraries.clear();
    ASSERT_EQ(Proc::RefreshMsMatches(*result, method.get(), nullptr, &data), 0);
    // Asked directly, since hitsOf would make null and an empty list look the same.
    EXPECT_EQ(result->MatchesOf(0), nullptr);
}

TEST_P(MsMatchesTest, TheMsFormListsTheHitsAndTheTripleViewScalesTheChosenOneOntoThePeak)
{
    ASSERT_EQ(Proc::RefreshMsMatches(*result, method.get(), nullptr, &data), 0);
    std::unique_ptr<Chrom2D> chrom(StoreChrom("MS BPI"));
    // The ids and channel of a stored chromatogram are filled in before the result is announced,
    // so that the document gets a result which refers to real data.
    result->chromId = chrom->id;
    result->injId = chrom->injId;
    result->channel = chrom->channel;
    // Kept because release() below empties the fixture's pointer, while the entry and the expected
    // title are still looked up through the result.
    ResultMS* ms = result.get();
    doc->UpdateAllViews(nullptr, reviewhint::kResultFetched, result.release());
    RvData* entry = doc->m_entries.EntryOf(ms);
    ASSERT_TRUE(entry);
    doc->m_pCurrentEntry = entry;
    // The entry is pointed at the fixture's scans for the length of the test. Its own pointer is
    // saved here and put back at the end, so the document is not left with an address inside the
    // fixture.
    ChromDB* stored = entry->m_pChromDB;
    entry->m_pChromDB = &data;
    entry->m_nSelPeak = 0;
    entry->m_nSel5 = 0;

    // Creates a frame around one view of the given class. The frame is made directly and not
    // through a document template, so WM_INITIALUPDATE has to be sent by hand before the view can
    // be checked. The guard lets the end of the test reach the frame again, and the view is found
    // under the id of the first pane.
    const auto open = [this](const CRuntimeClass* view, CWnd::Guard& guard) {
        CCreateContext creation;
        creation.m_pNewViewClass = view;
        creation.m_pCurrentDoc = doc.get();
        auto* frame = new CFrameWnd;
        guard = CWnd::Guard(frame);
        EXPECT_TRUE(frame->Create(nullptr, "MS", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 400), nullptr, 0, 0,
                                  &creation));
        frame->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        return frame->GetDlgItem(AFX_IDW_PANE_FIRST);
    };
    CWnd::Guard formFrame, tripleFrame;
    auto* form = dynamic_cast<MatchFormView*>(open(RUNTIME_CLASS(MatchFormView), formFrame));
    auto* triple = dynamic_cast<TripleView*>(open(RUNTIME_CLASS(TripleView), tripleFrame));
    ASSERT_TRUE(form && triple);

    EXPECT_EQ(form->GetHitTable()->Table().NumRows(), 2);
    EXPECT_EQ(triple->HitCount(), 2);
    PlotDrawable2D& top = *triple->GetPlot(TripleView::kTop)->GetDrawable();
    PlotDrawable2D& middle = *triple->GetPlot(TripleView::kMiddle)->GetDrawable();
    PlotDrawable2D& bottom = *triple->GetPlot(TripleView::kBottom)->GetDrawable();
    // Copies the curve's values, so the three spectra can be compared without depending on what
    // the plots do later. It uses EXPECT because ASSERT cannot leave a lambda that returns a
    // value.
    const auto y = [](PlotDrawable2D& plot) {
        const auto* curve = dynamic_cast<const GrCurve*>(plot.GetGrob(0));
        EXPECT_TRUE(curve && curve->Points());
        const std::span<const double> values = curve->Points()->Y();
        return std::vector<double>(values.begin(), values.end());
    };
    ASSERT_EQ(middle.GetGrobCount(), 1);
    const std::vector<double> peak = y(top), hit = y(middle), difference = y(bottom);
    ASSERT_EQ(hit.size(), peak.size());
    // Compound A is stored with 2000 at mass 103 where the peak has about 1000, so it must be
    // drawn at half size; its 200 at mass 107 then falls on the peak's 100.
    EXPECT_NEAR(*std::max_element(hit.begin(), hit.end()), *std::max_element(peak.begin(), peak.end()), 1e-9)
        << "the largest ions meet";
    EXPECT_EQ(middle.GetGrob(0)->GetTitle(),
              Resources::format(
                  IDS_TRIPLE_MS_HIT, 1, int(*ms->matches[0][0].computed.Of(MSMatch::kFields, 31581)),
                  int(*ms->matches[0][0].computed.Of(MSMatch::kFields, MSMatch::kReverseMatchField))));
    // Index 3 is mass 103, the base peak, so the limit is about 20 on a peak of 1000. The near
    // likeness would not pass: its 300 scales to 150 against 100, a difference of 50.
    for (double d : difference)
        EXPECT_LT(std::abs(d), 0.02 * peak[3])
            << "the compound's own spectrum: the difference lies near zero";

    // Peak 2 is the one at 9.0 min. Setting the field reaches no view by itself; the hint makes
    // them look again.
    entry->m_nSelPeak = 2;
    doc->UpdateAllViews(nullptr, reviewhint::kEntryChanged, entry);
    ASSERT_EQ(top.GetGrobCount(), 1);
    EXPECT_EQ(top.GetGrob(0)->GetTitle(), Resources::string(IDS_TRIPLE_NO_PEAK_SPECTRUM));
    EXPECT_EQ(middle.GetGrobCount(), 0);

    // The frames go first, while the entry still points at the scans their views were showing.
    for (CWnd::Guard* frame : {&formFrame, &tripleFrame})
        if (CWnd* f = frame->get())
            f->DestroyWindow();
    entry->m_pChromDB = stored;
}

KW_MODEL_BACKENDS(MsMatchesTest);

} // namespace
} // namespace reviewtest
