// The mass-analysis window on MS data: spectrum markers kept in time order, moved and removed with their
// spectra; the traces' menu only on a trace; the extraction bar's refusals (a value that is not wholly a
// number, a formula list with one bad item, a duplicate, the fifty-first trace, a channel not named
// exactly) and its remembered entries; the window's own bars; project objects dropped on its panes;
// printing and the spectra's properties; sub-results of several MS channels; the spectra paged by group
// and copied as a picture.
#include "AppTestSupport.h"
#include "DroppedIds.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <framework/ui/drawing/CPrintInfo.h>
#include <framework/ui/drawing/CPrinterDevice.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDockState.h>
#include <framework/ui/windows/CPaintDC.h>
#include <framework/ui/windows/Messages.h>
#include <framework/ui/windows/ModalHook.h>
#include <functional>
#include <model/data/Calib.h>
#include <model/data/Chrom3DMS.h>
#include <model/data/ProcMethGPC.h>
#include <model/data/Result.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/massanalysis_ids.h>
#include <resources/review_ids.h>
#include <resources/reviewdoc_ids.h>
#include <review/FullChrom.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>
#include <review/spectra/MassAnalysisData.h>
#include <review/spectra/MassAnalysisFrame.h>
#include <review/spectra/MassAnalysisPlotView.h>
#include <review/spectra/SpectrumAnalysisPlotPropSheet.h>
#include <review/spectra/SpectrumAnalysisPlotView.h>
#include <review/views/ExtractFrame.h>
#include <views/DefMassAnalysis.h>
#include <views/GrChrom.h>
#include <views/MAnnotateBar.h>
#include <views/MassAnalysisDrawable.h>
#include <views/SADrawable.h>

namespace {

// The column of a mass is the mass less this first one, so 150 lies in column 50 and 180 in column
// 80.
constexpr double kFirstMass = 100.0;
constexpr int kMasses = 100;
constexpr int kScans = 60;
constexpr double kMinutesPerScan = 0.05;

// Masses 100-199, 60 scans over 3 min: ions of 150 around 1 min and of 180 around 2 min on a floor.
Chrom3DMS* msData()
{
    // Made with new and handed out as a plain pointer; the tests give it to a row of the review.
    auto* ms = new Chrom3DMS;
    ms->id = 5454;
    ms->channel = "MS";
    ms->sampleInterval = kMinutesPerScan;
    ms->wavelengthStart = kFirstMass;
    ms->wavelengthStep = 1.0;
    ms->wavelengthCount = kMasses;
    // One run of 100 masses for each scan, 6000 values in all, laid out scan after scan. The floor
    // of 10 keeps every trace above zero even away from the peaks.
    ms->values.assign(std::size_t(kScans) * kMasses, 10.0);
    for (int s = 0; s < kScans; ++s) {
        const double t = s * kMinutesPerScan;
        // At scan 20 the time is 1.0 and the value 10 + 1000 = 1010. Three scans later, at 1.15,
        // the added part has fallen to 1000/e, about 368.
        ms->values[std::size_t(s) * kMasses + 50] += 1000.0 * std::exp(-std::pow((t - 1.0) / 0.15, 2));
        // The second ion peaks at scan 40, time 2.0, with 810. The two peaks are far enough apart
        // that each mass trace has one of its own.
        ms->values[std::size_t(s) * kMasses + 80] += 800.0 * std::exp(-std::pow((t - 2.0) / 0.15, 2));
    }
    return ms;
}

// Records what an item would show.
class BarCmdUI : public CCmdUI
{
public:
    void Enable(BOOL on) override { enabled = on != FALSE; }
    void SetCheck(int check) override { checked = check != 0; }
    // Off until a handler says otherwise, so a command that nobody answers reads as disabled and
    // unchecked.
    bool enabled = false;
    bool checked = false;
};

// Keeps the curve names the review asks its views to offer.
class CurveNameListener : public CView
{
public:
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, uint32_t lHint, CObject* pHint) override
    {
        // Read gives nothing for a hint of another kind, so the listener can stand among the
        // document's views and pick out only the curve names.
        if (auto* name = reviewhint::kSelectCurveByName.Read(lHint, pHint))
            names.push_back(name->value);
    }
    std::vector<CString> names;
};

// Each test starts with the mass-analysis window open on one made-up MS channel. The window's plot
// shows traces and markers, its second pane the spectra taken at the markers, and the extraction
// bar adds traces; the tests drive these directly and read back the drawables.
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
            // Assumes that every modal window is a message box. A test that opens another dialog
            // has to install its own hook first.
            auto& box = static_cast<CMessageBoxWnd&>(modal);
            messages.push_back(box.GetText());
            box.Answer(IDOK);
        });
        // The same data serves as a row of the review and as the current entry. Both are in place
        // before the window opens, so it finds MS data to show.
        Chrom3DMS* data = msData();
        doc->m_rows3D.Add(new FullChrom(nullptr, nullptr, nullptr, data, true));
        doc->m_pCurrentEntry = doc->FillSpareEntry(data, nullptr, nullptr);
        frame->OnReviewSideCommand(ID_MASS_ANALYSIS_WINDOW);
        // Lets queued messages run, so that the frame has finished opening before it is looked up.
        Deliver();
        mass = dynamic_cast<MassAnalysisFrame*>(MDIFrameWnd::FindMassAnalysisFrame());
        ASSERT_NE(mass, nullptr);
        plot = mass->PlotView();
        spectra = mass->SpectrumView();
        ASSERT_NE(plot, nullptr);
        ASSERT_NE(spectra, nullptr);
        // Drawing once gives the plot its rectangles and scales. Picking a point and turning a
        // time into a position both depend on them.
        layOut();
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it goes before the base class closes the windows.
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
        // Plain expectations, because a fatal assertion can't be used in a function that returns a
        // value.
        EXPECT_EQ(totals.size(), 1u);
        EXPECT_EQ(drawable.GetStackCount(), 1);
        double y = 0.0;
        EXPECT_TRUE(totals[0]->graphic->Y(time, y));
        // Takes the trace's own height at that time and converts both through the scale of the
        // first stack, so the point lies on the drawn line.
        return MDC(nullptr, drawable.GetStackRect(0), drawable.GetStackWorld(0)).WorldToLogical(time, y);
    }
    bool extract(const CString& type, const CString& value, const CString& channel = "MS")
    {
        return mass->ExtractionBar().Extract(type, value, channel);
    }
    static CString massType() { return Resources::string(IDS_MSA_TYPE_MS_MASS); }
    static CString formulaType() { return Resources::string(IDS_MSA_TYPE_MS_FORMULA); }
    int traces() const { return plot->Drawable()->GetUserXICCount(); }
    DefMassAnalysis& definition() const
    {
        // The definition is returned by reference for the tests to change. A change made this way
        // reaches the window only when something refreshes or reads it.
        return *dynamic_cast<DefMassAnalysis*>(doc->m_pMassAnalysisDef.get());
    }
    // The main entry becomes an integrated total-ion trace of the data, a row of the review, with one peak.
    RvData* showResult()
    {
        auto* tic = new Chrom2D;
        tic->id = 6000;
        tic->channel = "MS TIC";
        tic->derived = 1;
        // Ties the computed trace to the MS data it came from, which has this id.
        tic->origChanId = 5454;
        tic->sampleInterval = kMinutesPerScan;
        tic->values.assign(kScans, 1000.0);
        doc->m_rows2D.Add(new FullChrom(nullptr, nullptr, nullptr, tic, true));
        RvData* entry = doc->FillSpareEntry(tic, nullptr, nullptr);
        entry->m_pChromDB = tic;
        // The spare entry borrows its result.
        result = std::make_unique<Result>();
        Peak peak;
        peak.retentionTime = 1.0;
        peak.startTime = 0.8;
        peak.endTime = 1.2;
        result->peaks.push_back(peak);
        // The entry only points to the result. The fixture owns it, so it lasts beyond this helper
        // and until the test object goes.
        entry->m_pResult = result.get();
        doc->m_pCurrentEntry = entry;
        // The plot learns of the new entry only here, after the trace, the peak and the result are
        // complete.
        plot->ShowMainEntry();
        return entry;
    }

    // The main entry's result gets a sub-result on the first data and one on a second MS channel "MS 2",
    // each shown by an entry of the review; answers the second data.
    Chrom3DMS* showSubResultsOfTwoChannels()
    {
        Chrom3DMS* second = msData();
        // Same values as the first data but its own id and name, so a test can tell the channels
        // apart only by these.
        second->id = 5455;
        second->channel = "MS 2";
        doc->m_rows3D.Add(new FullChrom(nullptr, nullptr, nullptr, second, true));
        result = std::make_unique<Result>();
        int row = -1;
        EXPECT_TRUE(doc->m_rows3D.FindChromId(5454, &row));
        // The cast gives both list elements the same type, which the braced list needs.
        for (ChromDB* data : {doc->m_rows3D[row]->m_pChrom, static_cast<ChromDB*>(second)}) {
            auto* sub = new Result;
            sub->familyRole = Result::kSubResultRole;
            result->subResults.Add(sub);
            auto* entry = new RvData;
            entry->m_pChrom = data;
            entry->m_pResult = sub;
            // The sub-result is held in the main result's list; the flag marks the entry as
            // borrowing it, like the main entry.
            entry->m_bResultBorrowed = 1;
            entry->m_bSubResult = 1;
            doc->m_entries.Add(entry);
        }
        // The spare entry borrows its result.
        doc->m_pCurrentEntry->m_pResult = result.get();
        // The bar has to read the channels again, since the entries were added behind its back.
        mass->ExtractionBar().Refresh();
        return second;
    }

    ReviewDoc* doc = nullptr;
    MassAnalysisFrame* mass = nullptr;
    MassAnalysisPlotView* plot = nullptr;
    SpectrumAnalysisPlotView* spectra = nullptr;
    std::vector<CString> messages;
    std::unique_ptr<Result> result;
};

TEST_F(MassAnalysisWindowTest, MarkersKeepTimeOrderAndTheirSpectraFollowMovesAndRemovals)
{
    // Created out of order and with two markers at 1.5, so both the sorting and the order among
    // equal times are tested.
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
    {
        // The box holds the widest time it shows, with a small margin and no more.
        CClientDC dc(box);
        const CSize widest = dc.GetTextExtent("300.512");
        CRect inside, outside;
        box->GetClientRect(&inside);
        box->GetWindowRect(&outside);
        EXPECT_GE(inside.Width(), widest.cx);
        EXPECT_GE(inside.Height(), widest.cy);
        EXPECT_LE(outside.Width(), widest.cx + 8);
        EXPECT_LE(outside.Height(), widest.cy + 8);
    }
    // The test plays the part of the drag: it changes the time itself and then reports the move.
    // The marker goes from first to last place, giving 1.5, 1.5, 2.0.
    first->time = 2.0;
    mass->MoveSpectrumMarker(box);
    EXPECT_EQ(markerTimes(), (std::vector<double>{1.5, 1.5, 2.0}));
    EXPECT_EQ(mass->Markers()[0]->chromId, 0u);
    // A new id shows that the spectra were extracted again; the count on the next line shows that
    // the old ones did not stay behind.
    EXPECT_NE(first->extractionId, before);
    EXPECT_EQ(spectra->Drawable()->GetExtractionCount(), 3);

    // Takes out the marker of chromatogram 7, the second of the two at 1.5.
    mass->RemoveSpectrumMarker(plot->MarkerOf(mass->Markers()[1]));
    EXPECT_EQ(markerTimes(), (std::vector<double>{1.5, 2.0}));
    EXPECT_EQ(spectra->Drawable()->GetExtractionCount(), 2);
    // The box keeps belonging to its marker although the marker's place in the list has changed.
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
    // Clears what creating the marker may have queued, so that a later change of the id can come
    // only from the drag.
    Deliver();
    const int extraction = mass->Markers()[0]->extractionId;
    box->BeginDrag(CPoint(5, 5));
    box->EndDrag();
    // Any move reported by message would arrive here, so the unchanged id afterwards really means
    // that none was sent.
    Deliver();
    EXPECT_EQ(mass->Markers()[0]->extractionId, extraction) << "nothing was taken anew";
    box->BeginDrag(CPoint(5, 5));
    // Stands for the pointer's movement: the time differs between press and release, which is what
    // makes it a move.
    mass->Markers()[0]->time = 1.25;
    box->EndDrag();
    Deliver();
    EXPECT_NE(mass->Markers()[0]->extractionId, extraction) << "a move takes the spectra at the new time";
}

TEST_F(MassAnalysisWindowTest, TheTracesMenuOffersAMarkerOnlyOnATrace)
{
    // A time away from both peaks, where the total trace is low and the space above it is empty.
    const CPoint on = onTotalTrace(0.5);
    ASSERT_TRUE(plot->PickAt(on));
    EXPECT_TRUE(plot->GetPick().total);
    const std::vector<MassAnalysisPlotView::Item> items = plot->MenuItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].command, unsigned(ID_MSA_ADD_MARKER_ON_TRACE));
    EXPECT_EQ(items[1].command, unsigned(ID_MSA_REMOVE_TOTAL_TRACE));
    ASSERT_TRUE(plot->RunMenuCommand(items[0].command));
    ASSERT_EQ(mass->Markers().GetSize(), 1);
    // The time went to a whole pixel and back, so it may be off by up to one scan.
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

    // Blanks around the number are accepted, in contrast to the letter behind it above.
    EXPECT_TRUE(extract(massType(), " 150 "));
    EXPECT_EQ(traces(), 1);
    // Written differently but the same mass: duplicates are found by the description made from the
    // value, not by the typed text.
    EXPECT_FALSE(extract(massType(), "150.0")) << "the same description is a duplicate";
    EXPECT_EQ(messages.back(), Resources::string(IDS_MSA_TRACE_SHOWN));
    // The project has no such channel here. The mass itself would be a duplicate on "MS", and the
    // missing message shows that it was not looked up there.
    EXPECT_FALSE(extract(massType(), "150", "MS 2")) << "the channel must be named exactly";
    EXPECT_EQ(messages.size(), 2u) << "without a channel nothing is said";

    // A formula list: a bad item refuses all; a duplicate stops at it; a label inside a longer one is new.
    EXPECT_FALSE(extract(formulaType(), "150;1x0;180"));
    EXPECT_EQ(traces(), 1);
    // The first 180 is added and the second is a duplicate, which ends the list; 160 is never
    // reached. That makes two traces with the 150 from before.
    EXPECT_TRUE(extract(formulaType(), "180;180;160"));
    EXPECT_EQ(traces(), 2) << "only the first of the list";
    EXPECT_TRUE(extract(formulaType(), "110:120"));
    EXPECT_TRUE(extract(formulaType(), "110")) << "a description inside a longer one is another trace";
    EXPECT_EQ(traces(), 4);

    // History: each extraction once, "… @value"; picking one chooses its type and shows the value alone.
    const std::vector<CString> history = mass->ExtractionBar().History();
    // Four traces, four entries: the refused and repeated attempts left none.
    ASSERT_EQ(history.size(), 4u);
    EXPECT_EQ(history[0], Resources::format(IDS_MSA_HISTORY_MS, CString("MS"), CString("150")));
    // This entry came from the formula list, yet a plain 180 comes back under the mass type, since
    // for a single number the two describe the same trace.
    mass->ExtractionBar().ApplyHistoryEntry(history[1]);
    Deliver();
    EXPECT_EQ(mass->ExtractionBar().TypeText(), massType());
    EXPECT_EQ(mass->ExtractionBar().ValueText(), CString("180"));
}

TEST_F(MassAnalysisWindowTest, SubResultsOfSeveralMsChannelsOfferEachChannelAndASingleMassNeedsItsExactName)
{
    Chrom3DMS* second = showSubResultsOfTwoChannels();
    EXPECT_EQ(mass->ExtractionBar().MsNames(), (std::vector<CString>{"MS", "MS 2"}));
    // Kept so that the source of a marker's spectrum can be asked for the same entry further down.
    RvData* main = doc->m_pCurrentEntry;

    ASSERT_TRUE(extract(massType(), "150", "MS 2"));
    EXPECT_EQ(plot->Drawable()->Traces().back().chromId, 5455u) << "the named channel's data";
    EXPECT_TRUE(extract(massType(), "150", "MS")) << "the same mass of another channel is another trace";
    // Names that only resemble a channel are refused for a mass and a formula alike; no channel is
    // put in their place.
    EXPECT_FALSE(extract(massType(), "150", "MS 3"));
    EXPECT_FALSE(extract(formulaType(), "160", "MS 3"));
    EXPECT_TRUE(messages.empty()) << "without the channel nothing is said";

    // A mass picked in a spectrum is extracted from the data the spectrum came from.
    ASSERT_TRUE(mass->ExtractionBar().ExtractMassAt(170.0, 5455));
    EXPECT_EQ(plot->Drawable()->Traces().back().chromId, 5455u);
    ASSERT_TRUE(mass->ExtractionBar().ExtractMassAt(171.0, 0));
    EXPECT_EQ(plot->Drawable()->Traces().back().chromId, 5454u) << "no data named: the first channel";
    // An id that belongs to no loaded data is refused, while 0 means that no data was named and
    // falls back to the first channel.
    EXPECT_FALSE(mass->ExtractionBar().ExtractMassAt(172.0, 9999));

    // A marker's mass spectrum comes from the data of the trace it was set on, else the first channel.
    struct Case
    {
        quint32 chromId;
        quint32 source;
    };
    // Ids of MS data lead to that data. Both 0 and 6000, which is no MS data here, fall back to
    // the first channel, 5454.
    for (const Case& c : {Case{5455, 5455}, Case{5454, 5454}, Case{0, 5454}, Case{6000, 5454}}) {
        const Chrom3D* source = massanalysis::MsSourceOf(*doc, main, c.chromId);
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->id, c.source) << "marker on " << c.chromId;
    }
    // Compares the object itself and not only its id.
    EXPECT_EQ(massanalysis::MsSourceOf(*doc, main, 5455), second);
}

TEST_F(MassAnalysisWindowTest, TheSpectraPageFromGroupToGroupAndCopyAsAPictureAndSvg)
{
    // Asks the frame for the state of a command the way a menu does before it is shown.
    const auto enabled = [this](UINT id) {
        BarCmdUI ui;
        ui.m_nID = id;
        mass->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        return ui.enabled;
    };
    definition().spectrumViewMode = DefMassAnalysis::ViewAll;
    // The view mode was changed directly in the definition, so the spectra have to be told to take
    // it over.
    mass->RefreshSpectrumDefinition();
    // One marker more than a group holds. The last one opens a second group, number 1 counting
    // from 0, and being the newest it decides which group is shown.
    for (int i = 0; i <= SADrawable::kGroupSize; ++i)
        mass->AddSpectrumMarker(0.5 + 0.25 * i, 0);
    const SADrawable& spectraRows = *spectra->Drawable();
    EXPECT_EQ(spectraRows.GetSpectraGroup(), 1) << "the newest marker's group";
    EXPECT_TRUE(enabled(ID_MSA_PREVIOUS_GROUP));
    EXPECT_FALSE(enabled(ID_MSA_NEXT_GROUP));
    mass->SendMessage(WM_COMMAND, ID_MSA_PREVIOUS_GROUP);
    EXPECT_EQ(spectraRows.GetSpectraGroup(), 0);
    EXPECT_TRUE(enabled(ID_MSA_NEXT_GROUP));

    // Copy from the spectra's menu: the picture as EMF, with SVG and PNG beside it for other programs.
    QGuiApplication::clipboard()->clear();
    spectra->SendMessage(WM_COMMAND, PlotView2D::ID_PLOT_COPY);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    const QByteArray emf = copied->data("image/x-emf");
    // An EMF header takes at least 88 bytes; beyond that there has to be drawing.
    ASSERT_GT(emf.size(), 88);
    // Copies the bytes instead of casting the pointer, because a position in the byte array need
    // not be aligned for a 32-bit value.
    const auto u32 = [&emf](qsizetype at) {
        quint32 value = 0;
        std::memcpy(&value, emf.constData() + at, 4);
        return value;
    };
    EXPECT_EQ(u32(0), 1u) << "a header record first";
    // The signature stands at byte 40 of the header.
    EXPECT_EQ(emf.mid(40, 4), QByteArray(" EMF"));
    qsizetype at = 0;
    int records = 0;
    // Each record starts with its type and its length in bytes, so adding the length leads to the
    // next one. A length below 8 can't be valid and ends the loop, which would otherwise stay in
    // place forever on a zero.
    while (at + 8 <= emf.size() && u32(at + 4) >= 8) {
        ++records;
        at += u32(at + 4);
    }
    EXPECT_EQ(at, emf.size()) << "the records fill the file";
    EXPECT_GT(records, 10) << "the spectra are drawn, not only the frame";
    EXPECT_TRUE(copied->data("image/svg+xml").contains("<svg"));
    EXPECT_TRUE(copied->hasFormat("image/png"));
}

TEST_F(MassAnalysisWindowTest, TheFiftyFirstTraceIsRefusedOnEveryPath)
{
    // The bands 100:101, 101:102 and so on all differ, so none is refused as a duplicate and the
    // limit is reached exactly.
    for (int i = 0; i < MassAnalysisDrawable::kMaxUserTraces; ++i) {
        CString band;
        band.Format("%d:%d", 100 + i, 101 + i);
        ASSERT_TRUE(extract(formulaType(), band));
    }
    // Leaves only what the refusals below say.
    messages.clear();
    // The three ways to add a trace. None of the values is shown already, so the limit is the only
    // reason to refuse them.
    const std::function<bool()> paths[] = {
        [&] { return extract(massType(), "190"); },
        [&] { return extract(formulaType(), "190/191"); },
        [&] { return mass->ExtractionBar().ExtractMassAt(190.0, 0); },
    };
    for (const auto& path : paths)
        EXPECT_FALSE(path());
    // Each path gives the message once, with the limit of 50 in it.
    EXPECT_EQ(messages, std::vector<CString>(3, Resources::format(IDS_MSA_TOO_MANY_TRACES, 50)));
    EXPECT_EQ(traces(), MassAnalysisDrawable::kMaxUserTraces);
}

TEST_F(MassAnalysisWindowTest, ItsOwnToolBarRowsBelowTheReviewBarsAndShowsOrHidesWhileTheReviewIsIdle)
{
    CDockState state;
    mass->GetDockState(state);
    // Looks a bar up in the saved dock state by its id; a bar that is not there yields a default
    // entry.
    const auto place = [&state](UINT barId) {
        for (const CControlBarInfo& info : state.m_arrBarInfo)
            if (info.m_nBarID == barId)
                return info;
        return CControlBarInfo{};
    };
    const CControlBarInfo own = place(MassAnalysisFrame::kMassToolBarId);
    EXPECT_NE(own.m_nRow, place(ReviewSideFrame::kStandardToolBarId).m_nRow) << "a row of its own";
    EXPECT_EQ(mass->MassToolBar().GetDockSide(), UINT(AFX_IDW_DOCKBAR_TOP));
    EXPECT_EQ(mass->SpectrumViewBar().GetDockSide(), UINT(AFX_IDW_DOCKBAR_TOP));
    EXPECT_EQ(mass->ExtractionBar().GetDockSide(), UINT(AFX_IDW_DOCKBAR_BOTTOM));
    EXPECT_EQ(MAnnotateBar::m_pAnnotateBar, mass->AnnotationBar())
        << "the window in front lends its annotation bar";
    mass->ArrangeBars();
    EXPECT_TRUE(mass->ThreeDToolBar().IsVisible()) << "a project of MS data with MS data loaded";

    // Asked anew each time, since the answer changes with the bar and with the review's state.
    const auto item = [this] {
        BarCmdUI ui;
        ui.m_nID = ID_MSA_TOOLBAR;
        mass->OnCmdMsg(ID_MSA_TOOLBAR, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        return ui;
    };
    EXPECT_TRUE(item().enabled);
    EXPECT_TRUE(item().checked);
    // The same command hides a visible bar and shows a hidden one.
    mass->SendMessage(WM_COMMAND, ID_MSA_TOOLBAR);
    EXPECT_FALSE(mass->MassToolBar().IsVisible());
    EXPECT_FALSE(item().checked);
    doc->m_bBusy = 1;
    EXPECT_FALSE(item().enabled);
    // Sent although the item is disabled: the handler itself has to refuse, or the bar would come
    // back while the review is busy.
    mass->SendMessage(WM_COMMAND, ID_MSA_TOOLBAR);
    EXPECT_FALSE(mass->MassToolBar().IsVisible()) << "a busy review keeps its bars";
    doc->m_bBusy = 0;
    // The same command works again once the review is idle, so the refusal left nothing behind.
    mass->SendMessage(WM_COMMAND, ID_MSA_TOOLBAR);
    EXPECT_TRUE(mass->MassToolBar().IsVisible());
}

TEST_F(MassAnalysisWindowTest, BothPanesTakeOnlyTheReviewProjectsObjectsWhileIdle)
{
    // The two panes are of different classes, and both are tested through their common base.
    for (CView* pane : {static_cast<CView*>(plot), static_cast<CView*>(spectra)}) {
        SCOPED_TRACE(pane->GetRuntimeClass()->m_lpszClassName);
        QWidget* widget = pane->GetWidget();
        ASSERT_NE(widget, nullptr);
        apptest::DroppedIds foreign(apptest::DroppedIds::Image("OTHER"));
        EXPECT_FALSE(apptest::DropOn(*widget, foreign.mime))
            << "refused while dragging, not taken for nothing";
        // DEMO is the project the review has open, so from here on only the busy state can refuse
        // the drop.
        apptest::DroppedIds good(apptest::DroppedIds::Image("DEMO"));
        doc->m_bBusy = 1;
        EXPECT_FALSE(apptest::DropOn(*widget, good.mime));
        doc->m_bBusy = 0;
        // If the refused drop had still queued a load, it would run here and leave a message.
        Deliver();
        EXPECT_TRUE(messages.empty()) << "nothing was loaded";

        // The drop is accepted at once but the load waits for the message queue, so no message may
        // exist before Deliver runs.
        EXPECT_TRUE(apptest::DropOn(*widget, good.mime));
        EXPECT_TRUE(messages.empty()) << "the ids load once the drag has ended";
        Deliver();
        // The made-up ids can't be loaded, and the refusal is the visible sign that they arrived.
        EXPECT_EQ(messages, std::vector<CString>{Resources::string(IDS_LOAD_KIND_REFUSED)})
            << "the dropped ids reached the review's load";
        // Emptied for the second pane, whose checks start from no messages.
        messages.clear();
    }
}

TEST_F(MassAnalysisWindowTest, ThePrintedLegendRepeatsTheMainEntrysInformationOncePerShownTraceInItsPen)
{
    showResult();
    ASSERT_TRUE(extract(massType(), "150"));
    const std::vector<MassAnalysisDrawable::Trace>& shown = plot->Drawable()->Traces();
    ASSERT_EQ(shown.size(), 3u) << "the result's trace, the computed total and the extracted one";
    // One trace is hidden and another highlighted, so the legend has to skip the middle one and
    // pair its second line with the third trace.
    shown[1].graphic->SetVisible(false);
    shown[2].graphic->SetHighlight(true);
    const std::vector<PlotLegendLine> legend = plot->PrintLegend();
    ASSERT_EQ(legend.size(), 2u) << "a hidden trace has no line";
    int row = -1;
    ASSERT_TRUE(doc->m_rows2D.FindChromId(6000, &row));
    // Built with the review's own function from the main entry, because every line must carry that
    // text, even the line of the extracted mass.
    const CString info = ReviewDoc::BuildChromInfoText(
        doc->m_rows2D[row], &definition(), doc->GetMainEntry(doc->m_pCurrentEntry, doc->m_entries)->m_pResult,
        nullptr);
    EXPECT_EQ(legend[0].text, info);
    EXPECT_EQ(legend[1].text, info);
    EXPECT_EQ(legend[0].pen, shown[0].graphic->GetPen());
    EXPECT_EQ(legend[1].pen, shown[2].graphic->highlightPen)
        << "a highlighted trace's line takes its highlight pen";

    // With the legend switched off in the definition there is nothing to print, however many
    // traces are shown.
    definition().legend = false;
    EXPECT_TRUE(plot->PrintLegend().empty());
    definition().legend = true;

    // On paper the curve labels are off; afterwards they are as they were.
    definition().curveLabels = true;
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("traces.pdf");
    std::unique_ptr<CPrinterDevice> pdf =
        CPrinterDevice::CreatePdf(CString(path.toUtf8().constData()), CPageSetup());
    ASSERT_NE(pdf, nullptr);
    CPrintInfo info2;
    // Printing to a PDF runs the whole print job, including the step that switches the labels off
    // and on again.
    ASSERT_EQ(RunPrintJob(*plot, *pdf->GetDC(), info2, "Mass Analysis"), 1);
    ASSERT_TRUE(pdf->Finish(true));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(definition().curveLabels);
}

TEST_F(MassAnalysisWindowTest, AfterPrintingTheSpectraShowEveryKindWhenTheyShowedAny)
{
    struct Case
    {
        const char* name;
        bool uv, ms, peaks;
        bool after;
    };
    // With mass spectra alone shown before printing, all three kinds are on afterwards; with none
    // shown, all three stay off. The earlier choice of kinds is thus not restored, only whether
    // there was any.
    const Case cases[] = {{"mass spectra only", false, true, false, true},
                          {"none", false, false, false, false}};
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        definition().showUv = c.uv;
        definition().showMs = c.ms;
        definition().showPeakSpectra = c.peaks;
        std::unique_ptr<CPrinterDevice> pdf = CPrinterDevice::CreatePdf(
            CString(QDir(dir.path()).filePath("spectra.pdf").toUtf8().constData()), CPageSetup());
        ASSERT_NE(pdf, nullptr);
        CPrintInfo info;
        ASSERT_EQ(RunPrintJob(*spectra, *pdf->GetDC(), info, "Spectra"), 1);
        // The printed pages don't matter here, only the definition after the job.
        pdf->Finish(false);
        EXPECT_EQ(definition().showUv, c.after);
        EXPECT_EQ(definition().showMs, c.after);
        EXPECT_EQ(definition().showPeakSpectra, c.after);
    }
}

TEST_F(MassAnalysisWindowTest, TheSpectraPropertiesApplyLiveAndEveryMassTableFollowsTheirDecimals)
{
    const int before = definition().spectrumDef.msDecimals;
    // Replaces the fixture's hook, which would take the property sheet for a message box.
    AfxSetModalHook([before](CWnd& modal) {
        auto* sheet = dynamic_cast<SpectrumAnalysisPlotPropSheet*>(&modal);
        ASSERT_NE(sheet, nullptr);
        sheet->Definition().msDecimals = before + 2;
        // Apply is sent before Cancel, so the edit must already be in the definition when the
        // sheet is given up.
        sheet->SendMessage(WM_COMMAND, MAKEWPARAM(ID_APPLY_NOW, BN_CLICKED), 0);
        sheet->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    // The call reports the cancelled sheet with false, although the applied change stays.
    EXPECT_FALSE(spectra->EditSpectrumProperties()) << "cancelled";
    EXPECT_EQ(definition().spectrumDef.msDecimals, before + 2)
        << "Apply took the edit before the sheet closed";
    EXPECT_EQ(definition().msDecimals, before + 2) << "the traces' plot followed the spectra's mass decimals";
}

TEST_F(MassAnalysisWindowTest, BackInTheWindowTheCurveOfTheChosenComponentIsOfferedForAnLcCalibrationOnly)
{
    // Lives on the stack and is only lent to the document as a view, so it must be taken out again
    // before the test returns.
    CurveNameListener listener;
    doc->AddView(&listener);
    Calib calibration;
    doc->m_curveName = "Caffeine";
    ProcMethGPC gpc;
    struct Case
    {
        const char* name;
        Calib* calib;
        ProcMeth* method;
        std::vector<CString> offered;
    };
    // The project's own method stands for LC; it is kept to be put back at the end.
    ProcMeth* const lc = doc->m_pProcMeth;
    const Case cases[] = {{"no calibration", nullptr, lc, {}},
                          {"an LC calibration", &calibration, lc, {"Caffeine"}},
                          {"a GPC calibration", &calibration, &gpc, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listener.names.clear();
        doc->m_pCalib = c.calib;
        doc->m_pProcMeth = c.method;
        // Getting the focus is what makes the window offer the curve, so each case sends it once
        // after setting up the document.
        mass->SendMessage(WM_SETFOCUS);
        EXPECT_EQ(listener.names, c.offered);
    }
    // The document still pointed to the calibration and the method of this test, which end with
    // it, while the document lives on until the teardown.
    doc->m_pCalib = nullptr;
    doc->m_pProcMeth = lc;
    doc->RemoveView(&listener);
}

} // namespace
