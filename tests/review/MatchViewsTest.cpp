// The result window's library-match views: the form lists the peaks, shows the selected one and the
// hits processing found for it, and a chosen hit becomes the entry's current hit (hint 18, once); the
// plot lays that hit over the peak's spectrum, scaled onto it by the search's factor (an unknown factor
// leaves it as stored); MS views show no UV hits; the triple view shows peak, scaled hit and their
// difference; the hits are stored and read back with the result.
#include "ReviewTestSupport.h"

#include <cmath>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/Messages.h>
#include <model/data/Chrom3DPDA.h>
#include <model/data/Library.h>
#include <model/data/ResultPDA.h>
#include <model/data/UVSpectrum.h>
#include <resources/spectraviews_ids.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>
#include <review/spectra/MatchFormView.h>
#include <review/spectra/PDAMatchFormView.h>
#include <review/spectra/PDAMatchPlotView.h>
#include <review/spectra/PDATripleView.h>
#include <views/PlotControl.h>
#include <views/PlotDrawable2D.h>
#include <views/CurveDecimator.h>
#include <views/GrCurve.h>
#include <views/MatchDrawable.h>
#include <views/TableControl.h>

namespace reviewtest {
namespace {

// The first peak's time in minutes. At 0.1 minutes per point it falls on point 5, the row that
// receives the spectrum.
constexpr double kBandTime = 0.5;

// A band at 260 nm, `height` high, over 200-298 nm every 2 nm.
double matchBand(int w, double height)
{
    // The distance from 260 nm in units of 15 nm. For w = 30 the wavelength is 200 + 60 = 260, so
    // d is 0 and the result is the full height.
    const double d = (200.0 + 2.0 * w - 260.0) / 15.0;
    return height * std::exp(-0.5 * d * d);
}

class MatchViewsTest : public ReviewTest
{
protected:
    void SetUp() override
    {
        ReviewTest::SetUp();
        // A skip or fatal failure in the base set-up does not end this function by itself, and the
        // code below needs the document and the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // PDA data whose spectrum at the first peak's apex is the band.
        data.id = 4546;
        data.channel = "PDA";
        data.dataType = ChromDB::kPDA;
        data.sampleInterval = 0.1;
        data.wavelengthStart = 200.0;
        data.wavelengthStep = 2.0;
        data.wavelengthCount = 50;
        data.pointCount = 10;
        data.values.assign(50 * 10, 0.0);
        // Values lie point after point, 50 wavelengths each, so the spectrum at 0.5 minutes starts
        // at 5 * 50 = 250. The other nine points stay zero.
        for (int w = 0; w < 50; ++w)
            data.values[5 * 50 + std::size_t(w)] = matchBand(w, 1.0);

        // The library holds the band twice as high as the peak's.
        library = Library::Make("Reference", Library::kUV);
        ASSERT_EQ(library->Store(), 0);
        UVSpectrum band;
        band.name = "Band 260";
        for (int w = 0; w < 50; ++w) {
            band.x.push_back(200.0 + 2.0 * w);
            band.raw.push_back(matchBand(w, 2.0));
        }
        // The spectrum is recalculated from its raw points before it goes into the library. After
        // Add its entry id is known, and the second hit below refers to it.
        band.ReCalc();
        ASSERT_EQ(library->Add(band), 0);

        std::unique_ptr<Chrom2D> chrom(StoreChrom("PDA 260"));
        auto result = std::make_unique<ResultPDA>();
        result->resultType = Result::kPdaResultType;
        result->chromId = chrom->id;
        result->injId = chrom->injId;
        result->channel = chrom->channel;
        // The second peak has no name, so the form has to fall back to a general label for it.
        for (const auto& [name, time] : {std::pair<const char*, double>{"Caffeine", kBandTime}, {"", 0.8}}) {
            Peak peak;
            peak.number = int(result->peaks.size()) + 1;
            peak.name = name;
            peak.retentionTime = time;
            result->peaks.push_back(peak);
        }
        // Three hits on the first peak, the second the band; none on the second peak.
        result->matches.resize(1);
        // Only the hit with index 1 refers to a spectrum the library holds. The others carry the
        // entry id 999999, which it does not have, and so stand for hits whose spectrum is gone.
        for (int h = 0; h < 3; ++h) {
            UVMatch hit;
            hit.library = library->name;
            hit.name = h == 1 ? "Band 260" : "Other";
            hit.libraryId = library->id;
            hit.entryId = h == 1 ? band.libraryEntryId : 999999;
            hit.scale = 2.0;
            *hit.computed.Of(UVMatch::kFields, 31570) = h + 1;
            *hit.computed.Of(UVMatch::kFields, 31571) = 0.5 * (h + 1);
            *hit.computed.Of(UVMatch::kFields, 31572) = 5.0;
            result->matches[0].push_back(hit);
        }
        // The plain pointer is taken before release() hands the result to the document. From then
        // on it only looks at an object owned elsewhere.
        pda = result.get();
        doc->UpdateAllViews(nullptr, reviewhint::kResultFetched, result.release());
        entry = doc->m_entries.EntryOf(pda);
        ASSERT_TRUE(entry);
        doc->m_pCurrentEntry = entry;
        // The entry's own chromatogram is remembered and replaced by the fixture's PDA data, which
        // the entry must not keep: TearDown puts the original back.
        storedChrom = entry->m_pChromDB;
        entry->m_pChromDB = &data;
        entry->m_nSelPeak = 0;
        entry->m_nSel5 = 0;

        // The views are opened after the entry, its peak and its hit are chosen, so their first
        // update already shows them.
        form = open<PDAMatchFormView>(formFrame);
        plot = open<PDAMatchPlotView>(plotFrame);
        msForm = open<MatchFormView>(msFrame);
        triple = open<PDATripleView>(tripleFrame);
        ASSERT_TRUE(form && plot && msForm && triple);
        // Drops the hints caused by the set-up, so the tests count only their own.
        recorder->seen.clear();
    }
    void TearDown() override
    {
        // The windows go first, while the data they show is still in place. Then the entry gets
        // its own chromatogram back, and only after that does the base class clean up. The null
        // check covers a set-up that stopped early.
        for (CWnd::Guard* frame : {&formFrame, &plotFrame, &msFrame, &tripleFrame})
            if (CWnd* f = frame->get())
                f->DestroyWindow();
        if (entry != nullptr)
            entry->m_pChromDB = storedChrom;
        ReviewTest::TearDown();
    }
    // Opens a view the way the application does: the frame creates it from its runtime class for
    // the document. The result is null if the pane holds no view of that class, which SetUp
    // checks.
    template <class View> View* open(CWnd::Guard& guard)
    {
        CCreateContext creation;
        creation.m_pNewViewClass = RUNTIME_CLASS(View);
        creation.m_pCurrentDoc = doc.get();
        auto* frame = new CFrameWnd;
        guard = CWnd::Guard(frame);
        EXPECT_TRUE(frame->Create(nullptr, "Match", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 400), nullptr, 0, 0,
                                  &creation));
        // The frame was created directly, so the first update is sent to its views by hand;
        // without it they would not have filled themselves.
        frame->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        return dynamic_cast<View*>(frame->GetDlgItem(AFX_IDW_PANE_FIRST));
    }
    TableInteractor& table(MatchFormView* view) { return view->GetHitTable()->Table(); }
    CString text(UINT id) const
    {
        CString s;
        form->GetDlgItemText(id, s);
        return s;
    }
    MatchDrawable& drawable() { return *plot->GetMatchDrawable(); }
    // The y values of curve `index` of the plot.
    std::vector<double> curveY(int index) { return curveY(drawable(), index); }
    // Copies the values, so they can still be compared after the plot is rebuilt. A missing curve
    // is reported as a failure and gives an empty list, and callers check the size or count before
    // indexing.
    static std::vector<double> curveY(PlotDrawable2D& plot, int index)
    {
        const auto* curve = dynamic_cast<const GrCurve*>(plot.GetGrob(index));
        EXPECT_TRUE(curve && curve->Points());
        if (curve == nullptr || curve->Points() == nullptr)
            return {};
        const std::span<const double> y = curve->Points()->Y();
        return {y.begin(), y.end()};
    }
    std::size_t hitHints() const { return recorder->HintsAmong({reviewhint::kCurrentHit}).size(); }

    Chrom3DPDA data;
    std::unique_ptr<Library> library;
    // Points at the result held by the entry; not owned here.
    ResultPDA* pda = nullptr;
    RvData* entry = nullptr;
    ChromDB* storedChrom = nullptr;
    PDAMatchFormView* form = nullptr;
    PDAMatchPlotView* plot = nullptr;
    MatchFormView* msForm = nullptr;
    PDATripleView* triple = nullptr;
    CWnd::Guard tripleFrame;
    CWnd::Guard formFrame;
    CWnd::Guard plotFrame;
    CWnd::Guard msFrame;
};

TEST_P(MatchViewsTest, FormListsThePeaksAndTheSelectedPeaksHits)
{
    auto* selector = DYNAMIC_DOWNCAST(CComboBox, form->GetDlgItem(IDC_MATCH_PEAKS));
    ASSERT_TRUE(selector);
    ASSERT_EQ(selector->GetCount(), 2);
    CString line;
    selector->GetLBText(0, line);
    EXPECT_EQ(line, CString("Caffeine at 0.500 min"));
    selector->GetLBText(1, line);
    EXPECT_EQ(line, CString("Peak at 0.800 min"));
    EXPECT_EQ(text(IDC_MATCH_POSITION), CString("Peak 1 of 2"));
    EXPECT_EQ(text(IDC_MATCH_PEAK_NAME), CString("Caffeine"));
    EXPECT_EQ(text(IDC_MATCH_RETENTION_TIME), CString("0.500"));
    ASSERT_EQ(table(form).NumRows(), 3);
    // The first row is selected from the start because SetUp set the entry's hit index to 0.
    EXPECT_EQ(table(form).GetSelectedRows(), std::vector<int>{0});
    EXPECT_EQ(table(msForm).NumRows(), 0) << "an MS form lists no UV hits";

    // The second peak has no hits; no peak selected empties the fields.
    selector->SetCurSel(1);
    // Setting the selection from code sends no notification, so the one a user's choice would
    // cause is sent by hand.
    form->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MATCH_PEAKS, CBN_SELENDOK), LPARAM(selector->GetSafeHwnd()));
    EXPECT_EQ(entry->m_nSelPeak, 1);
    EXPECT_EQ(text(IDC_MATCH_POSITION), CString("Peak 2 of 2"));
    EXPECT_EQ(table(form).NumRows(), 0);
    entry->m_nSelPeak = -1;
    doc->UpdateAllViews(nullptr, reviewhint::kEntryChanged, entry);
    // The position is the peak index plus one, so -1 for no peak reads as 0.
    EXPECT_EQ(text(IDC_MATCH_POSITION), CString("Peak 0 of 2"));
    EXPECT_TRUE(text(IDC_MATCH_PEAK_NAME).IsEmpty());
    EXPECT_EQ(drawable().GetGrobCount(), 0);
}

TEST_P(MatchViewsTest, ChoosingAHitMakesItCurrentOnceAndThePlotScalesItOntoThePeak)
{
    // The first hit's library spectrum is gone: the peak is shown alone.
    EXPECT_EQ(drawable().GetGrobCount(), 1);
    EXPECT_FALSE(drawable().HasHit());

    // Row 0 is still selected from the set-up; clearing it first leaves row 1 as the only selected
    // row.
    table(form).ClearSelected(false);
    table(form).SelectRow(nullptr, 1, true);
    EXPECT_EQ(entry->m_nSel5, 1);
    EXPECT_EQ(hitHints(), 1u);
    table(form).SelectRow(nullptr, 1, true);
    EXPECT_EQ(hitHints(), 1u) << "the same hit again sends nothing";

    // The library band is twice as high as the peak. With scale 2 the hit is drawn at 2 / 2 = 1
    // times the peak; with scale 0 it is not divided and stays at 2 times.
    struct Case
    {
        const char* what;
        double scale;
        double factor; // of the peak's spectrum that the hit shows
    } cases[] = {{"scaled by 1/scale", 2.0, 1.0}, {"an unknown scale leaves it as stored", 0.0, 2.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pda->matches[0][1].scale = c.scale;
        // The scale was changed behind the views' back, so the hint makes the plot build its
        // curves again. Curve 0 is then the peak and curve 1 the hit.
        doc->UpdateAllViews(nullptr, reviewhint::kCurrentHit.code);
        ASSERT_EQ(drawable().GetGrobCount(), 2);
        const std::vector<double> peak = curveY(0), hit = curveY(1);
        ASSERT_EQ(peak.size(), 50u);
        ASSERT_EQ(hit.size(), 50u);
        for (std::size_t w = 0; w < peak.size(); ++w)
            EXPECT_NEAR(hit[w], c.factor * peak[w], 1e-12) << w;
        EXPECT_NEAR(peak[30], 1.0, 1e-12) << "the apex spectrum at 260 nm";
    }
    EXPECT_EQ(drawable().GetHitText(0), CString("Hit 2: \"Band 260\" from library \"Reference\""));

    // The result window's previous-hit command moves the index: the form follows on hint 18.
    entry->m_nSel5 = 2;
    doc->UpdateAllViews(nullptr, reviewhint::kCurrentHit.code);
    EXPECT_EQ(table(form).GetSelectedRows(), std::vector<int>{2});
}

TEST_P(MatchViewsTest, TheTripleViewShowsThePeakTheScaledHitAndTheirDifference)
{
    PlotDrawable2D& top = *triple->GetPlot(TripleView::kTop)->GetDrawable();
    PlotDrawable2D& middle = *triple->GetPlot(TripleView::kMiddle)->GetDrawable();
    PlotDrawable2D& bottom = *triple->GetPlot(TripleView::kBottom)->GetDrawable();
    // The difference is the peak minus the scaled hit. With scale 2 that is 1 - 1 = 0 times the
    // peak; with scale 0 the hit stays twice as high, which gives 1 - 2 = -1.
    struct Case
    {
        const char* what;
        int hit;
        double scale;
        int middleCurves; // -1: the peak alone, nothing below
        double differenceFactor; // of the peak's spectrum
    } cases[] = {
        {"no hit chosen", -1, 2.0, -1, 0.0},
        {"a hit the library lost: its title says so", 0, 2.0, 1, 0.0},
        {"the same spectrum scaled by 1/scale: the difference lies on the zero line", 1, 2.0, 1, 0.0},
        {"an unknown scale leaves the hit as stored", 1, 0.0, 1, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        entry->m_nSel5 = c.hit;
        pda->matches[0][1].scale = c.scale;
        doc->UpdateAllViews(nullptr, reviewhint::kCurrentHit.code);
        ASSERT_EQ(top.GetGrobCount(), 1);
        EXPECT_NEAR(curveY(top, 0)[30], 1.0, 1e-12);
        // Without a hit only the top plot has a curve; the two below it must be emptied, not left
        // with the curves of an earlier choice.
        if (c.middleCurves < 0) {
            EXPECT_EQ(middle.GetGrobCount(), 0);
            EXPECT_EQ(bottom.GetGrobCount(), 0);
            continue;
        }
        ASSERT_EQ(middle.GetGrobCount(), c.middleCurves);
        // For a lost hit the middle plot still holds one item, whose title carries the message,
        // but there is nothing to subtract and the bottom stays empty.
        if (c.hit == 0) {
            EXPECT_TRUE(middle.GetGrob(0)->GetTitle().toQString().endsWith("no longer holds this spectrum"));
            EXPECT_EQ(bottom.GetGrobCount(), 0);
            continue;
        }
        ASSERT_EQ(bottom.GetGrobCount(), 2) << "the difference and the zero line";
        const std::vector<double> peak = curveY(top, 0), difference = curveY(bottom, 0);
        ASSERT_EQ(difference.size(), peak.size());
        for (std::size_t w = 0; w < peak.size(); ++w)
            EXPECT_NEAR(difference[w], c.differenceFactor * peak[w], 1e-12) << w;
        EXPECT_EQ(top.GetDefaultWorld(), middle.GetDefaultWorld()) << "top and middle share one scale";
        EXPECT_DOUBLE_EQ(bottom.GetDefaultWorld().top, -bottom.GetDefaultWorld().bottom) << "symmetric";
    }

    // The result window's next-hit command steps through the PDA peak's three hits.
    EXPECT_EQ(triple->HitCount(), 3);
    entry->m_nSelPeak = 1;
    // The count follows the selected peak, and the second peak has no hits.
    EXPECT_EQ(triple->HitCount(), 0);
}

TEST_P(MatchViewsTest, TheHitsAreStoredAndReadBackWithTheResult)
{
    ASSERT_EQ(pda->Store(), 0);
    int status = -1;
    std::unique_ptr<Result> fetched = Result::FetchPoly(pda->id, &status);
    auto* back = dynamic_cast<ResultPDA*>(fetched.get());
    ASSERT_TRUE(back) << status;
    ASSERT_NE(back->MatchesOf(0), nullptr);
    // Hits were stored for the first peak only, so the second has no list at all: null, not an
    // empty one.
    EXPECT_EQ(back->MatchesOf(1), nullptr);
    ASSERT_EQ(back->MatchesOf(0)->size(), 3u);
    for (std::size_t h = 0; h < 3; ++h) {
        // The hits must come back in the same order, since the entry's current hit is an index
        // into this list.
        const UVMatch &a = (*back->MatchesOf(0))[h], &b = pda->matches[0][h];
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.library, b.library);
        EXPECT_EQ(a.entryId, b.entryId);
        EXPECT_EQ(a.scale, b.scale);
        EXPECT_EQ(a.computed.values, b.computed.values);
    }
}

// Tests written with TEST_P run only once their suite is instantiated, so this line has to name
// the fixture.
KW_MODEL_BACKENDS(MatchViewsTest);

} // namespace
} // namespace reviewtest
