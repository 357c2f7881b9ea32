// The review's spectra: a spectrum taken at a time has its marker where its spectrum came from (the
// data's own time, shown with the entry's offset) and the marker takes its spectrum's pen; UV and MS
// spectra never share the list; removing everything leaves no spectrum or marker and gives the pens
// back; display settings follow the smoothing rules; the blend makes nothing for a neutral operation;
// the spectrum table's Delete takes a marker spectrum's marker with it; a moved marker's spectrum is read
// again where it lies.
#include "ReviewTestSupport.h"

#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/Chrom3DMS.h>
#include <model/data/Chrom3DPDA.h>
#include <model/data/UVSpectrum.h>
#include <resources/Resources.h>
#include <resources/contour_ids.h>
#include <resources/reviewspectra_ids.h>
#include <review/FullChrom.h>
#include <review/SpectraMarker.h>
#include <review/spectra/BlendSpectraData.h>
#include <review/spectra/CSpecRevPlotView.h>
#include <review/spectra/CSpecRevTableView.h>
#include <review/spectra/SpectrumExtraction.h>
#include <review/spectra/SpectrumViewable.h>
#include <views/PlotDrawable2D.h>

namespace reviewtest {
namespace {

// ExtractSpectrumAt refuses times outside the two bounds it is given. Bounds this wide leave the
// refusal out of the tests that don't ask for it.
constexpr double kEverywhere = 1.0e9;

// 200-298 nm every 2 nm, a spectrum every 0.1 min for 4 min, shown 0.5 min later: absorbance rises with
// the wavelength and by 0.01 per spectrum, so a spectrum's first value tells where it was read.
template <class Data> Data* threeD(quint32 id)
{
    auto* data = new Data;
    data->id = id;
    data->channel = "PDA";
    data->sampleInterval = 0.1;
    data->timeOffset = 0.5;
    data->wavelengthStart = 200.0;
    data->wavelengthStep = 2.0;
    data->wavelengthCount = 50;
    // Values lie spectrum after spectrum, 50 to each. Shown time 3.2 is data time 2.7, which is
    // spectrum 27, so its first value is 200 + 27 / 100 = 200.27. The expected values in the tests
    // below come from this sum.
    for (int s = 0; s < 40; ++s)
        for (int w = 0; w < 50; ++w)
            data->values.push_back(200.0 + 2.0 * w + s / 100.0);
    return data;
}

class ReviewSpectraTest : public ReviewTest
{
protected:
    void SetUp() override
    {
        ReviewTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be looked for here before the document is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Answers each modal window at once with OK and keeps its text for the test to compare, so
        // no test waits for a user. The cast is unchecked: tests on this fixture must raise
        // message boxes and no other modal window.
        AfxSetModalHook([this](CWnd& modal) {
            auto& box = static_cast<CMessageBoxWnd&>(modal);
            messages.push_back(box.GetText());
            box.Answer(IDOK);
        });
        doc->ResetMethodSetAndMethod();
        pda = threeD<Chrom3DPDA>(4343);
        doc->m_rows3D.Add(new FullChrom(nullptr, nullptr, nullptr, pda, true));
        // Extraction reads from the document's current entry. Adding the row alone would not
        // choose the data.
        doc->m_pCurrentEntry = doc->FillSpareEntry(pda, nullptr, nullptr);
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "review", WS_OVERLAPPEDWINDOW, 0, 0, 900, 700, nullptr, 0));
        plot = new CSpecRevPlotView;
        table = new CSpecRevTableView;
        doc->AddView(plot);
        doc->AddView(table);
        ASSERT_TRUE(plot->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 400), &parent, 1));
        ASSERT_TRUE(table->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 400, 900, 700), &parent, 2));
        // The views are created straight under a plain window with no frame around them, so the
        // test itself makes the initial update call, after both windows exist.
        plot->OnInitialUpdate();
        table->OnInitialUpdate();
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it is taken away first. The spectra go while the
        // views are still attached, and the views leave the document before the parent window that
        // holds them is destroyed.
        AfxSetModalHook({});
        // TearDown also runs when SetUp returned early, so the document and both views may still
        // be null here.
        if (doc != nullptr) {
            doc->DropSpectra();
            for (CView* view : {static_cast<CView*>(plot), static_cast<CView*>(table)})
                if (view != nullptr)
                    doc->RemoveView(view);
        }
        parent.DestroyWindow();
        ReviewTest::TearDown();
    }
    // Each call makes a new object over the same document, so whatever has to last from one step
    // to the next is kept in the document.
    SpectrumExtraction spectra() { return SpectrumExtraction(*doc); }
    SpectrumViewable& record(std::size_t i) { return *SpectrumViewable::Of(doc->m_spectra.at(i).get()); }
    // The cast to a reference throws if the spectrum is not a UV one, so a wrong type stops the
    // test instead of being misread.
    UVSpectrum& uv(std::size_t i) { return dynamic_cast<UVSpectrum&>(*doc->m_spectra.at(i)); }
    // Takes the shown time, which is the data's time plus the entry's offset of 0.5.
    bool at(double shownTime) { return spectra().ExtractSpectrumAt(shownTime, -kEverywhere, kEverywhere); }

    Chrom3DPDA* pda = nullptr;
    CWnd parent;
    CSpecRevPlotView* plot = nullptr;
    CSpecRevTableView* table = nullptr;
    std::vector<CString> messages;
};

TEST_P(ReviewSpectraTest, ASpectrumAtATimeIsReadWhereItsMarkerLiesAndShownInTheMarkersPen)
{
    ASSERT_TRUE(at(3.2));
    ASSERT_EQ(doc->m_spectra.size(), 1u);
    const SpectraMarker* marker = doc->m_pCurrentSpectraMarker;
    ASSERT_NE(marker, nullptr);
    EXPECT_NEAR(marker->time, 2.7, 1e-12) << "the marker keeps the data's own time";
    EXPECT_NEAR(marker->ShownTime(), 3.2, 1e-12);
    EXPECT_NEAR(doc->m_spectra[0]->raw[0], 200.27, 1e-9) << "read at the marker's data time, not shifted twice";
    // The spectrum carries the shown time, while its marker holds the data's own time, 0.5 less.
    EXPECT_NEAR(doc->m_spectra[0]->retentionTime, 3.2, 1e-9);

    const SpectrumViewable& r = record(0);
    EXPECT_EQ(r.kind, SpectrumViewable::kAtMarker);
    EXPECT_EQ(r.visible, 1);
    EXPECT_EQ(r.GetLabel(), Resources::string(IDS_SPECTRUM_AT_MARKER));
    EXPECT_EQ(r.sourceId, 4343u);
    EXPECT_EQ(r.ownerMarker, marker);
    EXPECT_EQ(marker->spectrum, doc->m_spectra[0].get());
    // Both colours of the marker, normal and selected, follow the spectrum's pen, so the two can
    // be matched on screen.
    EXPECT_EQ(marker->colourIndex, r.pen);
    EXPECT_EQ(marker->selectedColourIndex, r.pen);
    ASSERT_NE(r.plotObject, nullptr) << "the plot drew it";
    EXPECT_EQ(r.plotObject->GetTitle(), CString("3.200 ") + r.GetLabel());
    EXPECT_EQ(table->Table().NumRows(), 1);

    // The second extraction adds to the list. The first marker and record are read again
    // afterwards, so they must outlive it.
    ASSERT_TRUE(at(1.0));
    EXPECT_EQ(marker->active, 0) << "the older marker is no longer current";
    EXPECT_NE(record(1).pen, r.pen) << "each live spectrum has its own pen";

    // The data does cover 2.0, but the bounds 10 to 20 do not.
    EXPECT_FALSE(spectra().ExtractSpectrumAt(2.0, 10.0, 20.0));
    ASSERT_EQ(messages.size(), 1u);
    // The message names the range of the data, not the bounds passed in: the first spectrum is
    // shown at 0 + 0.5 and the last at 3.9 + 0.5 = 4.4.
    EXPECT_EQ(messages[0], Resources::format(IDS_TIME_OUTSIDE_DATA, 0.5, 4.4));
    EXPECT_EQ(doc->m_spectraMarkers.size(), 2u) << "a refused time makes no marker";
}

TEST_P(ReviewSpectraTest, MsSpectraTakeThePlaceOfUvSpectraAndTheReverse)
{
    ASSERT_TRUE(at(1.0));
    // Two UV spectra are made first, so the single spectrum left at the end shows that both went,
    // not just the latest.
    ASSERT_TRUE(at(2.0));
    auto* ms = threeD<Chrom3DMS>(5454);
    doc->m_rows3D.Add(new FullChrom(nullptr, nullptr, nullptr, ms, true));
    // From here extraction reads the MS data, because the current entry now refers to it. The UV
    // row itself stays in m_rows3D.
    doc->m_pCurrentEntry = doc->FillSpareEntry(ms, nullptr, nullptr);
    ASSERT_TRUE(at(3.0));
    ASSERT_EQ(doc->m_spectra.size(), 1u);
    EXPECT_EQ(doc->m_spectra[0]->GetType(), Spectrum::kMS);
    EXPECT_EQ(plot->GetDrawable()->GetGrobCount(), 1) << "the UV spectra left the plot too";
}

TEST_P(ReviewSpectraTest, RemovingAllLeavesNoSpectrumOrMarkerAndTheNextStartFromTheFirstPens)
{
    ASSERT_TRUE(at(1.0));
    ASSERT_TRUE(at(2.0));
    // The pens are copied out as numbers, because the records they come from go away with the
    // spectra in RemoveAll.
    const int firstPen = record(0).pen, secondPen = record(1).pen;
    spectra().RemoveAll();
    EXPECT_TRUE(doc->m_spectra.empty());
    EXPECT_TRUE(doc->m_spectraMarkers.empty());
    EXPECT_EQ(doc->m_pCurrentSpectraMarker, nullptr);
    EXPECT_EQ(plot->GetDrawable()->GetGrobCount(), 0);
    EXPECT_EQ(table->Table().NumRows(), 0);
    // Other times than before are used, so the pens must follow the order of extraction and not
    // the time.
    ASSERT_TRUE(at(3.0));
    ASSERT_TRUE(at(3.5));
    EXPECT_EQ(record(0).pen, firstPen);
    EXPECT_EQ(record(1).pen, secondPen);
}

TEST_P(ReviewSpectraTest, HidingAllLeavesShownOnlyASpectrumWithoutGraphicAndShowingBringsThemBack)
{
    ASSERT_TRUE(at(1.0));
    ASSERT_TRUE(at(2.0));
    // The graphic is deleted and the pointer cleared together, so the record is not left pointing
    // at a deleted object.
    plot->GetDrawable()->DeleteGrob(record(1).plotObject); // a spectrum the plot never drew
    record(1).plotObject = nullptr;
    // HideAll passes over a record that has no graphic, so record 1 keeps visible at 1. For record
    // 0 it drops the graphic as well as the flag, and ShowAll has to make a new one.
    spectra().HideAll();
    EXPECT_EQ(record(0).visible, 0);
    EXPECT_EQ(record(1).visible, 1);
    EXPECT_EQ(record(0).plotObject, nullptr);
    spectra().ShowAll();
    EXPECT_EQ(record(0).visible, 1);
    EXPECT_NE(record(0).plotObject, nullptr);
}

TEST_P(ReviewSpectraTest, DisplaySettingsFollowTheSmoothingRules)
{
    struct Step
    {
        // These are the requests: -1 leaves that setting as it was, 0 asks for none, 9 means a
        // Savitzky-Golay window of 9 points and 107 a boxcar of 7. The order is the derivative's.
        int filter, order;
        // The settings expected afterwards. automatic is 1 when the window was supplied for the
        // sake of a derivative and 0 when it was chosen or there is none.
        int width, kind, derivative, automatic;
    };
    // Each row applied after the ones before it, to every shown spectrum.
    const Step steps[] = {
        {0, 2, 5, Spectrum::kSavitzkyGolay, 2, 1},  // a derivative needs a window: the narrowest
        {-1, 0, 0, Spectrum::kNoFilter, 0, 0},      // order 0 takes the automatic window away
        {107, -1, 7, Spectrum::kBoxcar, 0, 0},      // 100 + width: boxcar
        {-1, 3, 7, Spectrum::kBoxcar, 3, 0},        // a derivative keeps a chosen window
        {0, -1, 5, Spectrum::kBoxcar, 3, 1},        // no filter with a derivative set keeps one
        {9, -1, 9, Spectrum::kSavitzkyGolay, 3, 0},
        {-1, 0, 9, Spectrum::kSavitzkyGolay, 0, 0}, // a chosen window stays without derivative
        {0, -1, 0, Spectrum::kNoFilter, 0, 0},
    };
    ASSERT_TRUE(at(1.0));
    ASSERT_TRUE(at(2.0));
    // The rows can't be reordered, as each starts from the settings the one before left. In the
    // fifth row the boxcar comes from the third and derivative 3 from the fourth; only the width
    // falls back to 5.
    for (const Step& s : steps) {
        spectra().SetDisplayOptions(-1, s.filter, s.order, -1, Spectrum::kNoTime);
        for (std::size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(testing::Message() << "filter " << s.filter << " order " << s.order << " spectrum " << i);
            EXPECT_EQ(uv(i).width, s.width);
            EXPECT_EQ(uv(i).filterKind, s.kind);
            EXPECT_EQ(uv(i).derivative, s.derivative);
            EXPECT_EQ(record(i).autoFilter, s.automatic);
            EXPECT_NE(record(i).plotObject, nullptr) << "drawn again with its new points";
        }
    }
    // The last row left neither window nor derivative, so order 1 brings in the narrowest window
    // again. Neighbouring values differ by 2 over a step of 2 nm, hence a slope of 1. Index 10 is
    // far enough from the ends for all 5 points of the window.
    spectra().SetDisplayOptions(-1, -1, 1, -1, Spectrum::kNoTime);
    EXPECT_NEAR(uv(0).y[10], 1.0, 1e-9) << "absorbance rises by 1 per nm";
}

TEST_P(ReviewSpectraTest, TheBlendMakesHiddenOriginalsAndShownResultsButNothingForNeutralOperations)
{
    ASSERT_TRUE(at(1.0));
    ASSERT_TRUE(at(2.0));
    // A default blend already multiplies by one and so changes nothing. Division by zero is
    // treated the same way: the answer is 0 and no spectrum is added.
    BlendSpectraData neutral;
    EXPECT_EQ(spectra().Blend(neutral), 0) << "x 1";
    neutral.operation = BlendSpectraData::kDivide;
    neutral.factor2 = 0.0;
    EXPECT_EQ(spectra().Blend(neutral), 0) << "/ 0";
    EXPECT_EQ(doc->m_spectra.size(), 2u);

    BlendSpectraData minus;
    minus.operation = BlendSpectraData::kSubtract;
    minus.factor1 = 2.0;
    minus.factor2 = 1.0;
    // The operand is an index into the document's spectra. Each result is factor1 times the
    // spectrum less factor2 times this operand, value by value.
    minus.operand = 0; // the spectrum at 1.0 min (data time 0.5: 200.05 at 200 nm)
    // The answer is the number of spectra made. The originals stay at 0 and 1, now hidden, and the
    // results are appended at 2 and 3.
    ASSERT_EQ(spectra().Blend(minus), 2);
    ASSERT_EQ(doc->m_spectra.size(), 4u);
    EXPECT_EQ(record(0).visible, 0);
    EXPECT_EQ(record(1).visible, 0);
    EXPECT_EQ(record(2).kind, SpectrumViewable::kBlend);
    EXPECT_EQ(record(2).visible, 1);
    EXPECT_EQ(record(2).GetLabel(), Resources::string(IDS_SPECTRUM_BLEND));
    EXPECT_NEAR(doc->m_spectra[2]->raw[0], 200.05, 1e-9);             // 2a - a
    // The spectrum shown at 2.0 is read at 1.5, so b is 200.15 and the result 400.30 - 200.05 =
    // 200.25.
    EXPECT_NEAR(doc->m_spectra[3]->raw[0], 2 * 200.15 - 200.05, 1e-9); // 2b - a
}

TEST_P(ReviewSpectraTest, LabelsAreCutToTheirFieldAndNamedSpectraKeepTheirNames)
{
    UVSpectrum spectrum;
    // The record is made directly over a spectrum that was never put in the document's list, so
    // the values checked next are those a new record starts with.
    SpectrumViewable fresh(doc.get(), &spectrum);
    EXPECT_EQ(fresh.kind, SpectrumViewable::kLibrary);
    EXPECT_EQ(fresh.visible, 0);
    EXPECT_TRUE(fresh.GetLabel().IsEmpty());
    EXPECT_EQ(fresh.hitNumber, SpectrumViewable::kUnsetInt);

    fresh.SetNamedSpectrum(4, "Caffeine, anhydrous, reference standard lot 7");
    // The label holds 31 characters, one less than kLabelSize. The cut falls just after the space
    // that follows "reference", and that space is kept.
    EXPECT_EQ(fresh.GetLabel(), CString("Caffeine, anhydrous, reference "));
    EXPECT_EQ(fresh.GetLabel().GetLength(), SpectrumViewable::kLabelSize - 1);
    // With an empty name the label falls back to the peak's number, which counts from 1, so index
    // 4 reads as 5.
    fresh.SetNamedSpectrum(4, "");
    EXPECT_EQ(fresh.GetLabel(), Resources::format(IDS_SPECTRUM_OF_PEAK, 5));
    fresh.SetPeakSpectrum(0, 2);
    EXPECT_EQ(fresh.GetLabel(), Resources::format(IDS_INDEX_SPECTRUM_FIRST, 3));
    // Types count from 0, so 12 is the thirteenth. The label set just before must be cleared, not
    // left standing.
    fresh.SetPeakSpectrum(12, 2);
    EXPECT_TRUE(fresh.GetLabel().IsEmpty()) << "the thirteenth type has no label";
}

TEST_P(ReviewSpectraTest, DeletingAMarkerSpectrumsLineTakesItsMarker)
{
    ASSERT_TRUE(at(1.0));
    ASSERT_TRUE(at(2.0));
    ASSERT_EQ(table->Table().NumRows(), 2);
    // Held by address because the indices shift: the spectrum at 1 moves to 0 once the first is
    // deleted.
    const Spectrum* kept = doc->m_spectra[1].get();
    ASSERT_TRUE(table->Table().SelectRow(nullptr, 0));
    // SendMessage returns only after the key has been handled, so the lists can be checked
    // straight away.
    table->SendMessage(WM_KEYDOWN, VK_DELETE);
    ASSERT_EQ(doc->m_spectra.size(), 1u);
    EXPECT_EQ(doc->m_spectra[0].get(), kept);
    ASSERT_EQ(doc->m_spectraMarkers.size(), 1u);
    EXPECT_EQ(doc->m_spectraMarkers[0]->spectrum, kept);
    EXPECT_EQ(table->Table().NumRows(), 1);
    EXPECT_EQ(plot->GetDrawable()->GetGrobCount(), 1);
}

TEST_P(ReviewSpectraTest, AMovedMarkersSpectrumIsReadAgainWhereItLiesAndKeepsItsVisibility)
{
    ASSERT_TRUE(at(1.0));
    ASSERT_TRUE(at(2.0));
    // The markers are held, not their spectra: a move replaces the spectrum but keeps the marker,
    // so marker->spectrum has to be read afresh after each SetValue.
    SpectraMarker* hidden = doc->m_spectraMarkers[0].get();
    SpectraMarker* shown = doc->m_spectraMarkers[1].get();
    spectra().SetShown(*hidden->spectrum, false);

    // SetValue takes the shown time. 3.2 becomes 2.7, first value 200.27; 1.5 below becomes 1.0,
    // first value 200.10.
    ASSERT_TRUE(shown->SetValue(3.2));
    ASSERT_TRUE(hidden->SetValue(1.5));
    ASSERT_EQ(doc->m_spectra.size(), 2u) << "each marker's spectrum replaced, none added";
    ASSERT_NE(shown->spectrum, nullptr);
    ASSERT_NE(hidden->spectrum, nullptr);
    EXPECT_NEAR(shown->spectrum->raw[0], 200.27, 1e-9) << "read at the marker's new data time";
    EXPECT_NEAR(hidden->spectrum->raw[0], 200.10, 1e-9);
    EXPECT_EQ(SpectrumViewable::Of(shown->spectrum)->visible, 1);
    EXPECT_EQ(SpectrumViewable::Of(hidden->spectrum)->visible, 0);
    EXPECT_EQ(plot->GetDrawable()->GetGrobCount(), 1) << "only the shown one is drawn";
    EXPECT_EQ(table->Table().NumRows(), 2);
}

TEST(BlendSpectraDataTest, TheSmoothingSettingsFollowEachOther)
{
    struct Case
    {
        const char* change;
        // A pointer to the rule to run. Each rule belongs to one setting and adjusts the other two
        // after that setting has changed.
        void (BlendSpectraData::*rule)();
        int width, derivative, type;     // before
        int width2, derivative2, type2;  // after
    };
    // Blank is -1 and spreads to all three settings; type or width 0 clears all three. A width
    // with no type takes type 1, and a derivative with no window takes width 5 and type 1.
    const Case cases[] = {
        {"type blank", &BlendSpectraData::FilterTypeChanged, 7, 2, -1, -1, -1, -1},
        {"type none", &BlendSpectraData::FilterTypeChanged, 7, 2, 0, 0, 0, 0},
        {"type boxcar", &BlendSpectraData::FilterTypeChanged, 7, 2, 2, 7, 2, 2},
        {"width blank", &BlendSpectraData::FilterWidthChanged, -1, 2, 1, -1, -1, -1},
        {"width 9 unfiltered", &BlendSpectraData::FilterWidthChanged, 9, 0, 0, 9, 0, 1},
        {"width 0", &BlendSpectraData::FilterWidthChanged, 0, 2, 1, 0, 0, 0},
        {"derivative blank", &BlendSpectraData::DerivativeChanged, 7, -1, 1, -1, -1, -1},
        {"derivative 0", &BlendSpectraData::DerivativeChanged, 0, 0, 0, 0, 0, 0},
        {"derivative 2 unfiltered", &BlendSpectraData::DerivativeChanged, 0, 2, 0, 5, 2, 1},
    };
    for (const Case& c : cases) {
        // Each case starts from fresh data, and the settings are filled in before the rule runs
        // because the rule works from the value already changed.
        BlendSpectraData data;
        data.filterWidth = c.width;
        data.derivative = c.derivative;
        data.filterType = c.type;
        (data.*c.rule)();
        EXPECT_EQ(data.filterWidth, c.width2) << c.change;
        EXPECT_EQ(data.derivative, c.derivative2) << c.change;
        EXPECT_EQ(data.filterType, c.type2) << c.change;
    }
}

// The TEST_P cases above run for the parameters given here. BlendSpectraDataTest is a plain TEST
// and runs once.
KW_MODEL_BACKENDS(ReviewSpectraTest);

} // namespace
} // namespace reviewtest
