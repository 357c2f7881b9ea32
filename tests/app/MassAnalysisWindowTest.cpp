// The mass-analysis window on MS data: spectrum markers kept in time order, moved and removed with their
// spectra; the traces' menu only on a trace; the extraction bar's refusals (a value that is not wholly a
// number, a formula list with one bad item, a duplicate, the fifty-first trace, a channel not named
// exactly) and its remembered entries.
#include "AppTestSupport.h"

#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CPaintDC.h>
#include <cmath>
#include <functional>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/Chrom3DMS.h>
#include <resources/Resources.h>
#include <resources/massanalysis_ids.h>
#include <resources/review_ids.h>
#include <review/FullChrom.h>
#include <review/ReviewDoc.h>
#include <review/RvData.h>
#include <review/spectra/MassAnalysisFrame.h>
#include <review/spectra/MassAnalysisPlotView.h>
#include <review/spectra/SpectrumAnalysisPlotView.h>
#include <review/views/ExtractFrame.h>
#include <views/GrChrom.h>
#include <views/MassAnalysisDrawable.h>
#include <views/SADrawable.h>

namespace {

constexpr double kFirstMass = 100.0;
constexpr int kMasses = 100;
constexpr int kScans = 60;
constexpr double kMinutesPerScan = 0.05;

// Masses 100-199, 60 scans over 3 min: ions of 150 around 1 min and of 180 around 2 min on a floor.
Chrom3DMS* msData()
{
    auto* ms = new Chrom3DMS;
    ms->id = 5454;
    ms->channel = "MS";
    ms->sampleInterval = kMinutesPerScan;
    ms->wavelengthStart = kFirstMass;
    ms->wavelengthStep = 1.0;
    ms->wavelengthCount = kMasses;
    ms->values.assign(std::size_t(kScans) * kMasses, 10.0);
    for (int s = 0; s < kScans; ++s) {
        const double t = s * kMinutesPerScan;
        ms->values[std::size_t(s) * kMasses + 50] += 1000.0 * std::exp(-std::pow((t - 1.0) / 0.15, 2));
        ms->values[std::size_t(s) * kMasses + 80] += 800.0 * std::exp(-std::pow((t - 2.0) / 0.15, 2));
    }
    return ms;
}

class MassAnalysisWindowTest : public apptest::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ExtractFrame* review = nullptr;
        ASSERT_NO_FATAL_FAILURE(OpenReviewWithOptions({{1, false}, {5, true}}, &review));
        doc = app->GetReviewDocument();
        ASSERT_NE(doc, nullptr);
        AfxSetModalHook([this](CWnd& modal) {
            auto& box = static_cast<CMessageBoxWnd&>(modal);
            messages.push_back(box.GetText());
            box.Answer(IDOK);
        });
        Chrom3DMS* data = msData();
        doc->m_rows3D.Add(new FullChrom(nullptr, nullptr, nullptr, data, true));
        doc->m_pCurrentEntry = doc->FillSpareEntry(data, nullptr, nullptr);
        frame->OnReviewSideCommand(ID_MASS_ANALYSIS_WINDOW);
        Deliver();
        mass = dynamic_cast<MassAnalysisFrame*>(MDIFrameWnd::FindMassAnalysisFrame());
        ASSERT_NE(mass, nullptr);
        plot = mass->PlotView();
        spectra = mass->SpectrumView();
        ASSERT_NE(plot, nullptr);
        ASSERT_NE(spectra, nullptr);
        layOut();
    }
    void TearDown() override
    {
        AfxSetModalHook({});
        AppTest::TearDown();
    }
    void layOut()
    {
        CClientDC dc(plot);
        plot->GetDrawable()->Draw(&dc);
    }
    std::vector<double> markerTimes() const
    {
        std::vector<double> times;
        for (int i = 0; i < mass->Markers().GetSize(); ++i)
            times.push_back(mass->Markers()[i]->time);
        return times;
    }
    // A point of the view on the total-ion trace at a time.
    CPoint onTotalTrace(double time) const
    {
        const MassAnalysisDrawable& drawable = *plot->Drawable();
        const std::vector<const MassAnalysisDrawable::Trace*> totals = drawable.TotalTraces();
        EXPECT_EQ(totals.size(), 1u);
        EXPECT_EQ(drawable.GetStackCount(), 1);
        double y = 0.0;
        EXPECT_TRUE(totals[0]->graphic->Y(time, y));
        return MDC(nullptr, drawable.GetStackRect(0), drawable.GetStackWorld(0)).WorldToLogical(time, y);
    }
    bool extract(const CString& type, const CString& value, const CString& channel = "MS")
    {
        return mass->ExtractionBar().Extract(type, value, channel);
    }
    static CString massType() { return Resources::string(IDS_MSA_TYPE_MS_MASS); }
    static CString formulaType() { return Resources::string(IDS_MSA_TYPE_MS_FORMULA); }
    int traces() const { return plot->Drawable()->GetUserXICCount(); }

    ReviewDoc* doc = nullptr;
    MassAnalysisFrame* mass = nullptr;
    MassAnalysisPlotView* plot = nullptr;
    SpectrumAnalysisPlotView* spectra = nullptr;
    std::vector<CString> messages;
};

TEST_F(MassAnalysisWindowTest, MarkersKeepTimeOrderAndTheirSpectraFollowMovesAndRemovals)
{
    mass->AddSpectrumMarker(1.5, 0);
    mass->AddSpectrumMarker(0.5, 0);
    mass->AddSpectrumMarker(1.5, 7);
    ASSERT_EQ(markerTimes(), (std::vector<double>{0.5, 1.5, 1.5}));
    EXPECT_EQ(mass->Markers()[1]->chromId, 0u) << "two markers at one time keep their order of creation";
    EXPECT_EQ(mass->Markers()[2]->chromId, 7u);
    EXPECT_EQ(spectra->Drawable()->GetExtractionCount(), 3) << "each marker has its spectra";
    EXPECT_EQ(spectra->Drawable()->GetSelectedExtractionId(), mass->Markers()[2]->extractionId)
        << "the newest marker is the selected one";

    // The first marker moved past the others re-sorts only it, and its spectra are taken anew.
    MassAnalysisSpectraMarkerData* first = mass->Markers()[0];
    const int before = first->extractionId;
    MassAnalysisSpectraMarker* box = plot->MarkerOf(first);
    ASSERT_NE(box, nullptr);
    first->time = 2.0;
    mass->MoveSpectrumMarker(box);
    EXPECT_EQ(markerTimes(), (std::vector<double>{1.5, 1.5, 2.0}));
    EXPECT_EQ(mass->Markers()[0]->chromId, 0u);
    EXPECT_NE(first->extractionId, before);
    EXPECT_EQ(spectra->Drawable()->GetExtractionCount(), 3);

    mass->RemoveSpectrumMarker(plot->MarkerOf(mass->Markers()[1]));
    EXPECT_EQ(markerTimes(), (std::vector<double>{1.5, 2.0}));
    EXPECT_EQ(spectra->Drawable()->GetExtractionCount(), 2);
    EXPECT_EQ(plot->MarkerOf(first), box);

    // A new current entry takes every marker away.
    plot->OnUpdate(nullptr, 19, nullptr);
    EXPECT_TRUE(markerTimes().empty());
    EXPECT_EQ(spectra->Drawable()->GetExtractionCount(), 0);
}

TEST_F(MassAnalysisWindowTest, AMarkerDroppedWhereItWasPressedReportsNoMove)
{
    mass->AddSpectrumMarker(1.0, 0);
    MassAnalysisSpectraMarker* box = plot->MarkerOf(mass->Markers()[0]);
    ASSERT_NE(box, nullptr);
    Deliver();
    const int extraction = mass->Markers()[0]->extractionId;
    box->BeginDrag(CPoint(5, 5));
    box->EndDrag();
    Deliver();
    EXPECT_EQ(mass->Markers()[0]->extractionId, extraction) << "nothing was taken anew";
    box->BeginDrag(CPoint(5, 5));
    mass->Markers()[0]->time = 1.25;
    box->EndDrag();
    Deliver();
    EXPECT_NE(mass->Markers()[0]->extractionId, extraction) << "a move takes the spectra at the new time";
}

TEST_F(MassAnalysisWindowTest, TheTracesMenuOffersAMarkerOnlyOnATrace)
{
    const CPoint on = onTotalTrace(0.5);
    ASSERT_TRUE(plot->PickAt(on));
    EXPECT_TRUE(plot->GetPick().total);
    const std::vector<MassAnalysisPlotView::Item> items = plot->MenuItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].command, unsigned(ID_MSA_ADD_MARKER_ON_TRACE));
    EXPECT_EQ(items[1].command, unsigned(ID_MSA_REMOVE_TOTAL_TRACE));
    ASSERT_TRUE(plot->RunMenuCommand(items[0].command));
    ASSERT_EQ(mass->Markers().GetSize(), 1);
    EXPECT_NEAR(mass->Markers()[0]->time, 0.5, kMinutesPerScan);
    EXPECT_EQ(mass->Markers()[0]->chromId, 5454u) << "the marker belongs to the trace it was set on";

    // Well above the trace's floor: nothing picked, no menu.
    EXPECT_FALSE(plot->PickAt(CPoint(on.x, plot->Drawable()->GetStackRect(0).top + 2)));
    EXPECT_TRUE(plot->MenuItems().empty());
}

TEST_F(MassAnalysisWindowTest, TheExtractionBarRefusesWhatIsNotWhollyAValueOrShownAlready)
{
    EXPECT_FALSE(extract(massType(), "12x")) << "the whole text must be the mass";
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(traces(), 0);

    EXPECT_TRUE(extract(massType(), " 150 "));
    EXPECT_EQ(traces(), 1);
    EXPECT_FALSE(extract(massType(), "150.0")) << "the same description is a duplicate";
    EXPECT_EQ(messages.back(), Resources::string(IDS_MSA_TRACE_SHOWN));
    EXPECT_FALSE(extract(massType(), "150", "MS 2")) << "the channel must be named exactly";
    EXPECT_EQ(messages.size(), 2u) << "without a channel nothing is said";

    // A formula list: a bad item refuses all; a duplicate stops at it; a label inside a longer one is new.
    EXPECT_FALSE(extract(formulaType(), "150;1x0;180"));
    EXPECT_EQ(traces(), 1);
    EXPECT_TRUE(extract(formulaType(), "180;180;160"));
    EXPECT_EQ(traces(), 2) << "only the first of the list";
    EXPECT_TRUE(extract(formulaType(), "110:120"));
    EXPECT_TRUE(extract(formulaType(), "110")) << "a description inside a longer one is another trace";
    EXPECT_EQ(traces(), 4);

    // History: each extraction once, "… @value"; picking one chooses its type and shows the value alone.
    const std::vector<CString> history = mass->ExtractionBar().History();
    ASSERT_EQ(history.size(), 4u);
    EXPECT_EQ(history[0], Resources::format(IDS_MSA_HISTORY_MS, CString("MS"), CString("150")));
    mass->ExtractionBar().ApplyHistoryEntry(history[1]);
    Deliver();
    EXPECT_EQ(mass->ExtractionBar().TypeText(), massType());
    EXPECT_EQ(mass->ExtractionBar().ValueText(), CString("180"));
}

TEST_F(MassAnalysisWindowTest, TheFiftyFirstTraceIsRefusedOnEveryPath)
{
    for (int i = 0; i < MassAnalysisDrawable::kMaxUserTraces; ++i) {
        CString band;
        band.Format("%d:%d", 100 + i, 101 + i);
        ASSERT_TRUE(extract(formulaType(), band));
    }
    messages.clear();
    const std::function<bool()> paths[] = {
        [&] { return extract(massType(), "190"); },
        [&] { return extract(formulaType(), "190/191"); },
        [&] { return mass->ExtractionBar().ExtractMassAt(190.0, 0); },
    };
    for (const auto& path : paths)
        EXPECT_FALSE(path());
    EXPECT_EQ(messages, std::vector<CString>(3, Resources::format(IDS_MSA_TOO_MANY_TRACES, 50)));
    EXPECT_EQ(traces(), MassAnalysisDrawable::kMaxUserTraces);
}

} // namespace
