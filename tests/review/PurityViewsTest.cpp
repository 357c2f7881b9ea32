// The result window's purity views: the form lists the peaks, shows the selected one's figures and
// purity entries, and a chosen entry becomes the current spectrum (hint 17) that the plot marks, keeping
// its zoom when the definition says so; results that are not PDA, or lack the peak, show no entries; the
// printed legend holds the purity texts.
#include "ReviewTestSupport.h"

#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/Messages.h>
#include <model/data/ResultPDA.h>
#include <resources/spectraviews_ids.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>
#include <review/spectra/CPurityPlotView.h>
#include <review/spectra/PurityFormView.h>
#include <views/DefPurity.h>
#include <views/PlotInteractor2D.h>
#include <views/PurityDrawable.h>
#include <views/TableControl.h>

namespace reviewtest {
namespace {

// A peak's purity entries: spectra 0.1 min apart from `start`, the angle rising along the peak.
ResultPDA::PeakPurity purityOver(double start, int spectra, double angle, double threshold)
{
    ResultPDA::PeakPurity purity;
    purity.angle = angle;
    purity.threshold = threshold;
    for (int s = 0; s < spectra; ++s) {
        Purity row;
        row.Set(Purity::kTime, start + 0.1 * s);
        row.Set(Purity::kAngle, 0.5 * s);
        row.Set(Purity::kThreshold, 2.0);
        row.Set(Purity::kNoiseThreshold, 1.5);
        // With a start of 2.2 the six rows lie at 2.2 to 2.7 min and are numbered 23 to 28 (10 *
        // 2.2 + 0 + 1 = 23); with 0.8 the five rows are numbered 9 to 13, so the two peaks share
        // no spectrum number.
        row.Set(Purity::kSpectrum, 10.0 * start + s + 1);
        purity.spectra.push_back(row);
    }
    return purity;
}

// The form and the plot sit in separate frames on one document, so the tests see how a choice in
// the form reaches the plot through the document's state and hints.
class PurityViewsTest : public ReviewTest
{
protected:
    void SetUp() override
    {
        ReviewTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that function alone, so it
        // has to be asked for here before the document is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        std::unique_ptr<Chrom2D> chrom(StoreChrom("PDA 254"));
        auto result = std::make_unique<ResultPDA>();
        result->resultType = Result::kPdaResultType;
        result->chromId = chrom->id;
        result->injId = chrom->injId;
        result->channel = chrom->channel;
        for (const auto& [name, time] :
             {std::pair<const char*, double>{"Caffeine", 1.0}, {"", 2.5}, {"", 4.0}}) {
            Peak peak;
            peak.name = name;
            peak.retentionTime = time;
            result->peaks.push_back(peak);
        }
        // The entries match the peaks by index. Peak 0 has an angle of 0.4 below its threshold of
        // 1.2 and counts as pure; peak 1 has 3.0 above 1.1 and does not. The list is one shorter
        // than the peaks.
        result->purity = {purityOver(0.8, 5, 0.4, 1.2), purityOver(2.2, 6, 3.0, 1.1)}; // the third: none
        // The address is noted before release() gives the result away with the hint. The entry is
        // then looked up by this address, and the fixture must not delete the result.
        pda = result.get();
        doc->UpdateAllViews(nullptr, reviewhint::kResultFetched, result.release());
        entry = doc->m_entries.EntryOf(pda);
        ASSERT_TRUE(entry);
        doc->m_pCurrentEntry = entry;
        // Both selections and the purity definition are in place before the views open, so the
        // first update already shows the second peak and its first entry.
        entry->m_nSelPeak = 1;
        entry->m_nSel4 = 0;

        doc->m_pPdaPurityDef = std::make_unique<DefPurity>();
        form = open<PurityFormView>(formFrame);
        plot = open<CPurityPlotView>(plotFrame);
        ASSERT_TRUE(form && plot);
        // Opening the views may have left hints behind; the tests count from zero.
        recorder->seen.clear();
    }
    void TearDown() override
    {
        // The frames go before the base class takes the document down, because their views refer
        // to it. A guard without a window, as after a skipped SetUp, is passed over.
        for (CWnd::Guard* frame : {&formFrame, &plotFrame})
            if (CWnd* f = frame->get())
                f->DestroyWindow();
        ReviewTest::TearDown();
    }
    // Creating the frame with a creation context makes it build the view from the runtime class
    // and attach it to the document. The view becomes the frame's first pane, which is how it is
    // found again below.
    template <class View> View* open(CWnd::Guard& guard)
    {
        CCreateContext creation;
        creation.m_pNewViewClass = RUNTIME_CLASS(View);
        creation.m_pCurrentDoc = doc.get();
        auto* frame = new CFrameWnd;
        guard = CWnd::Guard(frame);
        EXPECT_TRUE(frame->Create(nullptr, "Purity", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 400), nullptr, 0,
                                  0, &creation));
        // Nothing else sends the initial update to a frame created by hand, and the views fill
        // themselves from it.
        frame->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        // Null when no view of this type was made; SetUp stops on that.
        return dynamic_cast<View*>(frame->GetDlgItem(AFX_IDW_PANE_FIRST));
    }
    TableInteractor& table() { return form->GetPurityTable()->Table(); }
    CString text(UINT id) const
    {
        CString s;
        form->GetDlgItemText(id, s);
        return s;
    }
    PurityDrawable& drawable() { return *plot->GetPurityDrawable(); }
    std::vector<uint32_t> spectrumHints() const
    {
        return recorder->HintsAmong({reviewhint::kCurrentSpectrum});
    }

    // Owned on the document's side once SetUp has handed the result over.
    ResultPDA* pda = nullptr;
    RvData* entry = nullptr;
    PurityFormView* form = nullptr;
    CPurityPlotView* plot = nullptr;
    CWnd::Guard formFrame;
    CWnd::Guard plotFrame;
};

TEST_P(PurityViewsTest, FormListsThePeaksAndTheSelectedPeaksPurity)
{
    auto* selector = DYNAMIC_DOWNCAST(CComboBox, form->GetDlgItem(IDC_PURITY_PEAKS));
    ASSERT_TRUE(selector);
    ASSERT_EQ(selector->GetCount(), 3);
    CString line;
    selector->GetLBText(0, line);
    EXPECT_EQ(line, CString("Caffeine"));
    selector->GetLBText(2, line);
    // A peak without a name is listed by its retention time.
    EXPECT_EQ(line, CString("Peak at 4.000 min"));
    EXPECT_EQ(selector->GetCurSel(), 1);
    // The text counts from 1 while m_nSelPeak counts from 0.
    EXPECT_EQ(text(IDC_PURITY_POSITION), CString("Peak 2 of 3"));
    EXPECT_EQ(text(IDC_PURITY_RETENTION_TIME), CString("2.500"));
    EXPECT_EQ(text(IDC_PURITY_ANGLE), CString("3.000"));
    EXPECT_EQ(text(IDC_PURITY_THRESHOLD), CString("1.100"));
    ASSERT_EQ(table().NumRows(), 6);
    EXPECT_EQ(table().GetSelectedRows(), std::vector<int>{0});
    EXPECT_TRUE(drawable().GetPurityText2().toQString().contains("not spectrally pure"));

    // The peak chosen in the selector becomes the entry's selected peak for every view (hint 8).
    selector->SetCurSel(0);
    // SetCurSel changes the combo box without notifying its parent, so the notification a user's
    // choice would cause is sent by hand.
    form->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PURITY_PEAKS, CBN_SELENDOK),
                      LPARAM(selector->GetSafeHwnd()));
    EXPECT_EQ(entry->m_nSelPeak, 0);
    EXPECT_EQ(recorder->HintsAmong({reviewhint::kSelectedPeak}).size(), 1u);
    EXPECT_EQ(text(IDC_PURITY_POSITION), CString("Peak 1 of 3"));
    EXPECT_EQ(table().NumRows(), 5);
    EXPECT_TRUE(drawable().GetPurityText2().toQString().contains("is spectrally pure"));

    // While the document is busy the selector snaps back.
    doc->m_bBusy = 1;
    selector->SetCurSel(2);
    form->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PURITY_PEAKS, CBN_SELENDOK),
                      LPARAM(selector->GetSafeHwnd()));
    // Cleared before the checks so that a failing one cannot leave the document busy for the
    // teardown.
    doc->m_bBusy = 0;
    EXPECT_EQ(entry->m_nSelPeak, 0);
    EXPECT_EQ(selector->GetCurSel(), 0);
}

TEST_P(PurityViewsTest, ChoosingAnEntryMakesItTheCurrentSpectrumAndThePlotKeepsItsZoom)
{
    double marked = 0.0;
    ASSERT_TRUE(drawable().GetMarkedTime(marked));
    EXPECT_DOUBLE_EQ(marked, 2.2);
    const WorldRect zoom{2.3, 2.0, 2.6, 0.5};
    plot->GetInteractor()->ZoomIn(zoom);

    // Clearing the selection raises no spectrum hint of its own: the pair of calls counts as one
    // below.
    table().ClearSelected(false);
    table().SelectRow(nullptr, 3, true);
    EXPECT_EQ(entry->m_nSel4, 3);
    EXPECT_EQ(spectrumHints().size(), 1u);
    ASSERT_TRUE(drawable().GetMarkedTime(marked));
    // Row 3 of the second peak: 2.2 + 3 * 0.1 = 2.5.
    EXPECT_DOUBLE_EQ(marked, 2.5);
    EXPECT_EQ(drawable().GetWorld(), zoom) << "the definition keeps the zoom by default";
    EXPECT_EQ(table().GetSelectedRows(), std::vector<int>{3});

    // The same row again changes nothing; without keep-zoom the next spectrum shows the whole peak.
    table().SelectRow(nullptr, 3, true);
    EXPECT_EQ(spectrumHints().size(), 1u);
    // The document holds the definition by its base type. The cast to a reference throws if it is
    // of another kind, which fails the test instead of going on with a bad pointer.
    dynamic_cast<DefPurity&>(*doc->m_pPdaPurityDef).keepZoom = 0;
    table().ClearSelected(false);
    table().SelectRow(nullptr, 4, true);
    // The recorder was not cleared in between, so this count includes the hint for row 3.
    EXPECT_EQ(spectrumHints().size(), 2u);
    EXPECT_EQ(drawable().GetWorld(), drawable().GetDefaultWorld());
    EXPECT_FALSE(drawable().IsZoomed());

    // The result window's next-spectrum command moves the same index: the form follows on hint 17.
    entry->m_nSel4 = 1;
    // Writing the index tells no view anything; the hint makes the form read it again.
    doc->UpdateAllViews(nullptr, reviewhint::kCurrentSpectrum.code);
    EXPECT_EQ(table().GetSelectedRows(), std::vector<int>{1});
}

TEST_P(PurityViewsTest, AResultThatIsNotPdaOrLacksThePeakShowsNoEntries)
{
    struct Case
    {
        const char* what;
        int resultType;
        int selectedPeak;
        // Whether the figures of the peak itself are shown: true for the indices 1 and 2, which
        // exist among the three peaks, false for -1 and 7.
        bool fields;
    } cases[] = {
        {"not a PDA result", 1, 1, true},
        {"a peak without measured purity", Result::kPdaResultType, 2, true},
        {"no peak selected", Result::kPdaResultType, -1, false},
        {"a peak the result lacks", Result::kPdaResultType, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case sets both values, so none depends on what the one before it left.
        pda->resultType = c.resultType;
        entry->m_nSelPeak = c.selectedPeak;
        doc->UpdateAllViews(nullptr, reviewhint::kEntryChanged, entry);
        EXPECT_EQ(table().NumRows(), 0);
        EXPECT_EQ(text(IDC_PURITY_RETENTION_TIME).IsEmpty(), !c.fields);
        // The selector goes on listing the result's peaks even when no entries can be shown.
        EXPECT_EQ(DYNAMIC_DOWNCAST(CComboBox, form->GetDlgItem(IDC_PURITY_PEAKS))->GetCount(), 3);
        EXPECT_EQ(drawable().GetGrobCount(), 0);
        double marked = 0.0;
        EXPECT_FALSE(drawable().GetMarkedTime(marked));
    }
}

TEST_P(PurityViewsTest, PrintedLegendHoldsThePurityTextsWithoutLegendFields)
{
    // With the configured fields gone, the two purity texts are all that can make up the legend.
    doc->m_pPdaPurityDef->legendFields.clear();
    plot->OnBeginPrinting(nullptr, nullptr);
    ASSERT_EQ(plot->GetPrintLegend().size(), 2u);
    EXPECT_EQ(plot->GetPrintLegend()[0], drawable().GetPurityText1());
    EXPECT_EQ(plot->GetPrintLegend()[1], drawable().GetPurityText2());
    plot->OnEndPrinting(nullptr, nullptr);
    EXPECT_TRUE(plot->GetPrintLegend().empty());
}

// A TEST_P body runs only for a suite that is instantiated, so this line has to name the fixture.
KW_MODEL_BACKENDS(PurityViewsTest);

} // namespace
} // namespace reviewtest
