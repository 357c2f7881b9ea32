// The run-samples plot view: its time window, the traces it makes of a system's channels, how they are
// laid out into plots, the record that keeps them per system, and live traces from kestrawn-acqd.
#include "WindowTestSupport.h"

#include <acquisition/CCustomizeChansSheet.h>
#include <acquisition/CDrummelinView.h>
#include <acquisition/CMyPlotControl.h>
#include <acquisition/CMyPlotPropSheet.h>
#include <acquisition/ChannelTable.h>
#include <acquisition/PlotControls.h>
#include <acquisition/PlotPreferences.h>
#include <acquisition/PlotTimeWindow.h>
#include <base/data/Pref.h>
#include <framework/core/CArchive.h>
#include <framework/core/FrameworkClock.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/ModalHook.h>
#include <functional>
#include <resources/Resources.h>
#include <resources/app_ids.h>
#include <resources/common_ids.h>
#include <resources/liveplot_ids.h>
#include <resources/plots_ids.h>
#include <resources/reviewlayout_ids.h>
#include <set>
#include <views/GrChrom.h>
#include <views/GrCurve.h>
#include <views/GrStick.h>
#include <views/PlotDrawable2D.h>

namespace windowtest {
namespace {

// One window object goes through all the rows in order, so each expectation depends on the range
// the previous row left. Reordering or removing a row changes what the later ones mean.
TEST(LivePlotTimeWindow, JumpsAtNinetyPercentAndStopsAtTheRunsEnd)
{
    struct Step
    {
        double width;
        double elapsed;
        double runLength;
        double start;
        double end;
        bool moved;
    };
    // One window taken through a run, step by step.
    const Step steps[] = {
        {10, 3, 60, 0, 10, true},       // first use
        {10, 8.9, 60, 0, 10, false},    // within 90 %
        {10, 9.5, 60, 8.5, 18.5, true}, // past it: a tenth stays behind the newest point
        {20, 25, 60, 23, 43, true},     // the width changed
        {20, 10, 60, 0, 20, true},      // a new run began
        {20, 19, 25, 5, 25, true},      // the run ends inside the next window
        {20, 24.9, 25, 5, 25, false},   // and there it stays
    };
    // In the third row 9.5 lies past 90 % of 0 to 10, so the start becomes 9.5 - 1 = 8.5. In the
    // sixth row 19 lies past 18, but 17 to 37 would overrun the end at 25, so the window becomes 5
    // to 25. In the last row 24.9 is past 90 % of that window too, yet it reports no move because
    // its end is already the run's end.
    PlotTimeWindow window;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "width " << s.width << " at " << s.elapsed);
        EXPECT_EQ(window.Advance(s.width, s.elapsed, s.runLength), s.moved);
        EXPECT_DOUBLE_EQ(window.start, s.start);
        EXPECT_DOUBLE_EQ(window.end, s.end);
    }
    // The run's end wins over the tenth kept behind the newest point: 8.5 to 18.5 would pass 15,
    // so the window is pushed back to 5 to 15 and keeps its full width of 10.
    PlotTimeWindow shortRun;
    shortRun.Advance(10, 3, 15);
    shortRun.Advance(10, 9.5, 15);
    EXPECT_DOUBLE_EQ(shortRun.start, 5);
    EXPECT_DOUBLE_EQ(shortRun.end, 15);
    // Baseline watching has no run length: the window does not end at 0.
    PlotTimeWindow baseline;
    baseline.Advance(10, 3, 0);
    // Without a run length only the 90 % rule applies: 11 is past 9, so the start is 11 - 1 = 10.
    // Taking the length 0 as an end would have pulled the window back below zero.
    EXPECT_TRUE(baseline.Advance(10, 11, 0));
    EXPECT_DOUBLE_EQ(baseline.start, 10);
    EXPECT_DOUBLE_EQ(baseline.end, 20);
}

// Builds the channel description the tests feed in. Mass channels count in counts and the others
// in AU, which matters where a test adds a curve of other units. Channels made without an id all
// get 1, so tests that mix them must tell them apart by name.
ChannelInfo liveChannel(const char* name, int kind, double low = 0.0, double high = 0.0, int id = 1)
{
    ChannelInfo channel;
    channel.name = name;
    channel.units = kind == PlotInfo::kMass ? "counts" : "AU";
    channel.kind = kind;
    channel.low = low;
    channel.high = high;
    channel.instType = 4;
    channel.channelId = id;
    return channel;
}

// The default is 254, moved to the nearest end of the channel's range when it falls outside:
// 280-400 gives 280 and 200-240 gives 240. A lower limit of -1 marks a range that cannot be used,
// and no wavelength trace is made.
TEST(LivePlotTraces, ASpectralChannelIsReadAtItsDefaultWavelength)
{
    struct Case
    {
        double low;
        double high;
        bool traced;
        double wavelength;
    };
    const Case cases[] = {
        {190, 400, true, 254}, {280, 400, true, 280}, {200, 240, true, 240}, {-1, 400, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << "-" << c.high);
        ChannelInfos channels;
        channels.push_back(liveChannel("PDA", PlotInfo::kSpectral, c.low, c.high));
        PlotInfos traces;
        PlotPreferences().BuildTraces(traces, channels);
        // For the unusable range this looks for wavelength 0, and the result is not examined; the
        // size check below covers that case.
        const PlotInfo* atWavelength =
            traces.Find(PlotInfo::kSpectral, PlotSetting::kAtWavelength, c.wavelength);
        // A usable spectral channel yields two traces, its own at index 0 and the one at a
        // wavelength. They need different ids although they come from the same channel.
        ASSERT_EQ(traces.size(), c.traced ? 2 : 1);
        EXPECT_EQ(traces[0]->shown, 0) << "the channel's own trace stays hidden";
        if (c.traced) {
            ASSERT_NE(atWavelength, nullptr);
            EXPECT_EQ(atWavelength->shown, 1);
            EXPECT_NE(atWavelength->id, traces[0]->id);
        }
    }
}

// A record of two entries: a plain channel shaped with a pane's look, and a wavelength trace without.
PlotPreferences shapedPreferences()
{
    PlotPreferences prefs;
    prefs.layout = 2;
    prefs.fixedWidth = 1;
    prefs.widthA = 12.5;
    prefs.widthB = 3.0;
    prefs.loaded = 1;
    // The definition is the optional part of an entry. Setting it here and on the third entry but
    // not on the second lets a round trip show whether a missing look shifts its neighbours'
    // looks.
    auto withLook = std::make_unique<PlotPreference>(PlotInfo(liveChannel("UV", PlotInfo::kSingleSignal)));
    withLook->shown = 0;
    withLook->definition = std::make_unique<PlotDrawDef>();
    withLook->definition->background = RGB(1, 2, 3);
    withLook->features = 0x1201;
    prefs.entries.Append(std::move(withLook));
    auto wavelength =
        std::make_unique<PlotPreference>(PlotInfo(liveChannel("PDA", PlotInfo::kSpectral, 190, 400)));
    wavelength->plotType = PlotSetting::kAtWavelength;
    wavelength->value = 280.0;
    prefs.entries.Append(std::move(wavelength));
    // A second look: each entry keeps its own.
    auto second = std::make_unique<PlotPreference>(PlotInfo(liveChannel("RI", PlotInfo::kSingleSignal)));
    second->definition = std::make_unique<PlotDrawDef>();
    second->definition->background = RGB(4, 5, 6);
    prefs.entries.Append(std::move(second));
    return prefs;
}

// Stores a record in memory and reads it into a fresh object, so whatever the result holds came
// through the archive. Tests that use it check both directions of Serialize at once.
PlotPreferences roundTrip(const PlotPreferences& prefs)
{
    CArchive storing(CArchive::store);
    // Serialize handles storing and loading in one method and so is not const, which makes the
    // cast necessary. The callers pass objects that are not themselves const, so the cast stays
    // within the language's rules.
    const_cast<PlotPreferences&>(prefs).Serialize(storing);
    CArchive loading(storing.GetFile()->GetData());
    PlotPreferences read;
    read.Serialize(loading);
    // Reading has to use up exactly what storing wrote. A field that is written but not read would
    // leave bytes behind here even if the values compared later happened to match.
    EXPECT_EQ(loading.BytesLeft(), 0u);
    return read;
}

TEST(LivePlotRecord, EntriesComeBackEachWithItsOwnLookOrWithoutOne)
{
    const PlotPreferences read = roundTrip(shapedPreferences());
    EXPECT_EQ(read.layout, 2);
    EXPECT_EQ(read.fixedWidth, 1);
    EXPECT_EQ(read.loaded, 1);
    EXPECT_DOUBLE_EQ(read.widthA, 12.5);
    EXPECT_DOUBLE_EQ(read.widthB, 3.0);
    ASSERT_EQ(read.entries.size(), 3);
    // The list hands out its elements as the base type. The cast checks that the archive recreated
    // the derived class, which is what carries the definition and the features.
    const auto* uv = dynamic_cast<const PlotPreference*>(read.entries[0]);
    ASSERT_NE(uv, nullptr);
    EXPECT_EQ(uv->channel.name, CString("UV"));
    EXPECT_EQ(uv->shown, 0);
    ASSERT_TRUE(uv->definition);
    EXPECT_EQ(uv->definition->background, RGB(1, 2, 3));
    EXPECT_EQ(uv->features, 0x1201u);
    const auto* pda = dynamic_cast<const PlotPreference*>(read.entries[1]);
    ASSERT_NE(pda, nullptr);
    // The entry between two entries with looks must come back without one. Its wavelength 280 and
    // its upper limit 400 show that the fields around the missing look are still read from the
    // right place.
    EXPECT_FALSE(pda->definition);
    EXPECT_EQ(pda->plotType, PlotSetting::kAtWavelength);
    EXPECT_DOUBLE_EQ(pda->value, 280.0);
    EXPECT_DOUBLE_EQ(pda->channel.high, 400.0);
    const auto* ri = dynamic_cast<const PlotPreference*>(read.entries[2]);
    ASSERT_NE(ri, nullptr);
    ASSERT_TRUE(ri->definition);
    EXPECT_EQ(ri->definition->background, RGB(4, 5, 6));

    // Loaded entries bring back the spectral channel's wavelength trace, not the default one.
    ChannelInfos channels;
    channels.push_back(liveChannel("UV", PlotInfo::kSingleSignal, 0, 0, 1));
    channels.push_back(liveChannel("PDA", PlotInfo::kSpectral, 190, 400, 2));
    PlotInfos traces;
    // The stored entry replaces the default choice of wavelength. For 190-400 a build without
    // entries gives 254, as the trace test above shows; here only 280 may appear.
    read.BuildTraces(traces, channels);
    EXPECT_EQ(traces.FindChannel("UV")->shown, 0) << "the stored shown flag";
    EXPECT_NE(traces.Find(PlotInfo::kSpectral, PlotSetting::kAtWavelength, 280.0), nullptr);
    EXPECT_EQ(traces.Find(PlotInfo::kSpectral, PlotSetting::kAtWavelength, 254.0), nullptr);
}

// The archive is written by hand because storing a PlotPreferences would not produce plain
// PlotInfo elements. The calls below must follow the order in which Serialize reads: class header,
// the five settings, the element count, then the elements.
TEST(LivePlotRecord, APlainTraceElementLoadsAsAnEntryWithoutLook)
{
    CArchive storing(CArchive::store);
    storing.SerializeClass(RUNTIME_CLASS(PlotPreferences));
    // The int32_t casts and the floating-point literals fix the type of each value and with it the
    // number of bytes written. A different type here would shift everything that follows.
    storing << int32_t(0) << int32_t(0) << 10.0 << 10.0 << int32_t(1);
    // The count covers the elements written, the null one included, so it is 2 although one entry
    // survives loading.
    storing.WriteCount(2);
    PlotInfo plain(liveChannel("UV", PlotInfo::kSingleSignal));
    plain.shown = 0;
    // The object is of the base class, so the archive names PlotInfo and holds no look or
    // features. Loading must turn it into a PlotPreference and leave those parts at null and 0.
    storing.WriteObject(&plain);
    storing.WriteObject(nullptr);
    CArchive loading(storing.GetFile()->GetData());
    PlotPreferences read;
    read.Serialize(loading);
    ASSERT_EQ(read.entries.size(), 1) << "the null element is dropped";
    const auto* entry = dynamic_cast<const PlotPreference*>(read.entries[0]);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->channel.name, CString("UV"));
    EXPECT_EQ(entry->shown, 0);
    EXPECT_FALSE(entry->definition);
    EXPECT_EQ(entry->features, 0u);
}

// With layout 0 every shown row asks for its own plot; with layouts 1 and 2 the shown rows share
// one, and none is needed when no row is shown. Checked spectrum boxes add plots on top: four rows
// and one box give 5 in layout 0, while six rows and one box give 1 + 1 = 2 in layout 1.
TEST(LivePlotChoices, TheChoiceCountsAPlotPerShownTraceOrOneForAll)
{
    struct Case
    {
        int layout;
        int shown;
        int hidden;
        int spectra;
        int plots;
    };
    // `spectra`: one spectral channel with that many of its boxes checked.
    const Case cases[] = {{0, 4, 1, 1, 5}, {1, 6, 0, 1, 2}, {0, 0, 3, 0, 0}, {2, 0, 2, 0, 0},
                          {2, 3, 0, 0, 1}, {0, 1, 0, 2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "layout " << c.layout << ", " << c.shown << " shown");
        ChannelSelection selection;
        selection.layout = c.layout;
        selection.spectralChannels = 1;
        // The two boxes are separate flags. With one spectral channel each checked box adds one
        // plot, so the last case asks for 1 + 2 = 3.
        selection.spectralSpectrum = c.spectra > 0 ? 1 : 0;
        selection.spectralSecond = c.spectra > 1 ? 1 : 0;
        for (int i = 0; i < c.shown + c.hidden; ++i)
            selection.rows.push_back({i < c.shown ? 1 : 0, CString("Ch"), 0.0, i + 1});
        EXPECT_EQ(selection.PlotsAskedFor(), c.plots);
    }
}

// A new row starts at 254 if the channel's range holds it and otherwise in the middle of the
// range: 280-400 gives 340 and 100-200 gives 150. This differs from the default trace, which goes
// to the nearest end and would take 280 in the first of these.
TEST(LivePlotChoices, ANewRowTakesTheFirstUsableSpectralChannelAndKeepsItsValueInRange)
{
    struct Case
    {
        double low;
        double high;
        double value;
    };
    for (const Case& c : {Case{190, 400, 254.0}, Case{280, 400, 340.0}, Case{100, 200, 150.0}}) {
        SCOPED_TRACE(testing::Message() << c.low << "-" << c.high);
        ChannelSelection selection;
        // The id is counted up before it is handed out, so 120 here gives the row 121.
        selection.nextId = 120;
        selection.channels = {liveChannel("UV", PlotInfo::kSingleSignal),
                              liveChannel("Bad", PlotInfo::kSpectral, -1, 400),
                              liveChannel("PDA", PlotInfo::kSpectral, c.low, c.high)};
        ChannelRow row;
        ASSERT_TRUE(selection.NewRow(row));
        EXPECT_EQ(row.name, CString("PDA")) << "a channel without a usable range is passed over";
        EXPECT_DOUBLE_EQ(row.value, c.value);
        EXPECT_EQ(row.shown, 1);
        EXPECT_EQ(row.id, 121);
    }

    // The names offered depend on the row. A plain row gets just its own channel, a spectral row
    // gets the spectral and mass channels, and no row at all gets the full list.
    ChannelSelection selection;
    selection.channels = {liveChannel("UV", PlotInfo::kSingleSignal), liveChannel("PDA", PlotInfo::kSpectral, 190, 400),
                          liveChannel("MS", PlotInfo::kMass, 50, 1000)};
    const ChannelRow plain{1, "UV", 0.0, 1, PlotInfo::kSingleSignal};
    EXPECT_EQ(selection.NamesFor(&plain), std::vector<CString>{CString("UV")}) << "a plain row keeps its channel";
    ChannelRow spectral{1, "PDA", 254.0, 2, PlotInfo::kSpectral};
    EXPECT_EQ(selection.NamesFor(&spectral), (std::vector<CString>{"PDA", "MS"}));
    EXPECT_EQ(selection.NamesFor(nullptr).size(), 3u);
    // Moved to the mass channel: the value is taken into its range.
    spectral.name = "MS";
    // The channel is looked up by the row's new name, and the row takes over its kind. The value
    // is limited to the channel's range of 50 to 1000, so 254 stays and 1200 below becomes 1000.
    selection.TakeOverChannel(spectral);
    EXPECT_EQ(spectral.kind, PlotInfo::kMass);
    EXPECT_DOUBLE_EQ(spectral.value, 254.0);
    spectral.value = 1200.0;
    selection.TakeOverChannel(spectral);
    EXPECT_DOUBLE_EQ(spectral.value, 1000.0);

    // Only spectral and mass channels can carry added rows. With a plain channel alone NewRow
    // reports failure, so callers must check the result before using the row.
    ChannelSelection plainOnly;
    plainOnly.channels = {liveChannel("UV", PlotInfo::kSingleSignal)};
    ChannelRow none;
    EXPECT_FALSE(plainOnly.NewRow(none));
}

// The old fixed scale is the bit 0x2 in the stored features. After a round trip that bit is gone
// and FeatureFixedYScale is set instead, with the remaining bits 0x11201 untouched. The second
// entry lacks the bit and must not gain a fixed scale.
TEST(LivePlotRecord, AStoredFixedScaleInsideTheLegendStylesMovesToItsOwnFeature)
{
    PlotPreferences prefs;
    auto entry = std::make_unique<PlotPreference>(PlotInfo(liveChannel("UV", PlotInfo::kSingleSignal)));
    entry->features = 0x11203; // text legend, titles, axes, screen marks and the old fixed scale
    prefs.entries.Append(std::move(entry));
    auto plain = std::make_unique<PlotPreference>(PlotInfo(liveChannel("RI", PlotInfo::kSingleSignal)));
    plain->features = 0x11201;
    prefs.entries.Append(std::move(plain));
    const PlotPreferences read = roundTrip(prefs);
    ASSERT_EQ(read.entries.size(), 2);
    EXPECT_EQ(static_cast<const PlotPreference*>(read.entries[0])->features,
              0x11201u | PlotDrawable2D::FeatureFixedYScale);
    EXPECT_EQ(static_cast<const PlotPreference*>(read.entries[1])->features, 0x11201u) << "no fixed scale";
}

// Three rows have two gaps between them, and the total is reduced for both edges and gaps before
// it is divided: 282 / 3 = 94.
TEST(LivePlotPanes, RowsShareTheHeightAndOnePlotCannotBeResized)
{
    PlotSplitter splitter;
    EXPECT_EQ(splitter.GetRowHeight(300, 3), 94) << "(300 - 2 x 2 - 2 x 7) / 3";
}

// Tests first call plotView and then give the view its channels through InitPlotsFrom. Stored
// choices must be written before that call, since the traces are built from them. Windows that
// open on the way are driven through withWindows.
class LivePlotViewTest : public RunWindowTest
{
protected:
    CDrummelinView* plotView()
    {
        openWindow();
        connect();
        // The view is opened with the same command the menu sends and is then looked up in the
        // document by class, so the test works on the view the frame itself created.
        frame->SendMessage(WM_COMMAND, ID_RUN_SAMPLES_PLOTS, 0);
        auto* view = dynamic_cast<CDrummelinView*>(doc->FindViewOfClass(RUNTIME_CLASS(CDrummelinView)));
        // A fatal assertion cannot be used in a function that returns a value. The view may
        // therefore be null here, and each test checks it before going on.
        EXPECT_NE(view, nullptr);
        if (view != nullptr)
            view->MoveWindow(0, 0, 600, 300);
        return view;
    }
    // Five is one more than the number of separate plots allowed, so this set also exercises the
    // limit. The channels have distinct names and ids, and no range because they are plain
    // signals.
    static ChannelInfos fiveSignals()
    {
        ChannelInfos channels;
        channels.identifier = 7;
        for (int i = 1; i <= 5; ++i)
            channels.push_back(
                liveChannel(QString("Ch%1").arg(i).toUtf8().constData(), PlotInfo::kSingleSignal, 0, 0, i));
        return channels;
    }
    // Runs `action` with its windows going to `handle`; message boxes are answered OK and their texts kept.
    // Afterwards any window is a failure.
    static void withWindows(std::vector<CString>& messages, const std::function<void(CWnd&)>& handle,
                            const std::function<void()>& action)
    {
        // The handler runs while the action is still inside the window's modal call. A message box
        // raised by something the handler does comes back through this same hook, so its text is
        // already in the list when that step returns.
        AfxSetModalHook([&](CWnd& modal) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                messages.push_back(box->GetText());
                box->Answer(IDOK);
                return;
            }
            handle(modal);
        });
        action();
        // The first hook refers to the caller's variables by reference, so it has to be replaced
        // before this function returns.
        AfxSetModalHook([](CWnd&) { ADD_FAILURE() << "no window expected"; });
    }
    // The stored choices show the spectrum of `channel` only; the view's traces are then built.
    void showSpectrumOnly(CDrummelinView* view, const ChannelInfo& channel, int identifier)
    {
        // The record is written first because InitPlotsFrom below takes the stored choices into
        // account. The channel may be captured by reference, as store calls the function before it
        // returns.
        store([&channel](PlotPreferences& prefs) {
            // A record saved by the view carries this flag set to 1, so the hand-made one does the
            // same.
            prefs.loaded = 1;
            auto spectrum = std::make_unique<PlotPreference>(PlotInfo(channel));
            spectrum->plotType = PlotSetting::kSpectrum;
            spectrum->shown = 1;
            prefs.entries.Append(std::move(spectrum));
        });
        ChannelInfos channels;
        channels.identifier = identifier;
        channels.push_back(channel);
        view->InitPlotsFrom(channels);
    }
    void storeLayout(int layout)
    {
        store([layout](PlotPreferences& prefs) { prefs.layout = layout; });
    }
    void store(const std::function<void(PlotPreferences&)>& shape)
    {
        // Starts from a default record, not from the one in the store, so anything stored earlier
        // for this system, such as hidden traces, is replaced.
        PlotPreferences prefs;
        shape(prefs);
        std::unique_ptr<CArchive> archive = Pref::CreateArchive();
        prefs.Serialize(*archive);
        // A failure here leaves only this helper; the calling test goes on, with the failure
        // recorded.
        ASSERT_EQ(Pref::StorePref("LC1 on N1", "Plot Settings", *archive), 0);
    }
};

TEST_P(LivePlotViewTest, FourPlotsAtMostOrOneSharedPlot)
{
    CDrummelinView* view = plotView();
    ASSERT_NE(view, nullptr);
    view->InitPlotsFrom(fiveSignals());
    ASSERT_EQ(view->Panes().size(), 4);
    EXPECT_EQ(view->Traces()[4]->shown, 0) << "the fifth is switched off";
    EXPECT_EQ(view->Traces()[4]->plot, nullptr);
    // With separate plots the panes stand in trace order, so the pane and the trace of the same
    // index belong together until a plot is hidden.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(view->Traces()[i]->plot, view->Panes()[i]);
    PlotSplitter* splitter = view->Panes().Splitter();
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(splitter->GetRowCount(), 4);
    EXPECT_FALSE(splitter->IsFixed()) << "the bars between plots can be dragged";

    // Hiding a plot's only curve takes its pane away.
    view->HidePlot(view->Panes()[0]);
    EXPECT_EQ(view->Panes().size(), 3);
    EXPECT_EQ(view->Traces()[0]->shown, 0);
    EXPECT_EQ(splitter->GetRowCount(), 3);
    // The remaining panes move up after each removal, so index 0 names a different plot every
    // time. Together with the first hide this removes Ch1, Ch2 and Ch3 and leaves Ch4.
    view->HidePlot(view->Panes()[0]);
    view->HidePlot(view->Panes()[0]);
    ASSERT_EQ(view->Panes().size(), 1);
    EXPECT_TRUE(splitter->IsFixed()) << "one plot cannot be resized";
    CRect pane;
    view->Panes()[0]->GetWindowRect(&pane);
    // The point lies 3 pixels below the pane, where a draggable bar could be hit. A fixed splitter
    // must report nothing there.
    EXPECT_EQ(splitter->HitTest(CPoint(10, pane.Height() + 3)), CSplitterWnd::noHit);

    view->ResetPlots();
    EXPECT_EQ(view->Panes().size(), 0);
    EXPECT_TRUE(view->Traces().empty());

    // The new record holds no entries, so the traces hidden above come back. All five curves fit
    // because the limit counts plots, not traces.
    storeLayout(2);
    view->InitPlotsFrom(fiveSignals());
    ASSERT_EQ(view->Panes().size(), 1) << "one plot holds them all";
    EXPECT_EQ(view->Panes()[0]->CurveCount(), 5);
}

TEST_P(LivePlotViewTest, AnUnreadableRecordGivesTheDefaultsAndTheChoicesAreStoredOnRequest)
{
    CDrummelinView* view = plotView();
    ASSERT_NE(view, nullptr);
    // The two bytes go into the store directly and do not form a complete record. The view is
    // already open by then, so it has to be told to load again.
    ASSERT_EQ(Pref::Store("LC1 on N1", "Plot Settings", QByteArray("\x01\x02", 2)), 0);
    view->LoadPlotPreferences();
    EXPECT_EQ(view->Preferences().layout, 0);
    EXPECT_DOUBLE_EQ(view->Preferences().widthA, 10.0);
    EXPECT_DOUBLE_EQ(view->Preferences().widthB, 10.0);

    view->InitPlotsFrom(fiveSignals());
    view->HidePlot(view->Panes()[1]);
    // SendMessage returns after the view has handled the request, so the record can be read back
    // at once. It is read into a separate object, which checks what was stored and not what the
    // view still remembers.
    view->SendMessage(Pref::uSavePrefsNowMsg, 0, 0);
    PlotPreferences stored;
    ASSERT_EQ(Pref::Load("LC1 on N1", "Plot Settings", [&stored](CArchive& ar) { stored.Serialize(ar); }), 0);
    EXPECT_EQ(stored.loaded, 1);
    // Switched-off traces are stored as well: Ch2, hidden by hand, and Ch5, turned off by the
    // limit on plots. Without their entries the choice to hide them would be lost.
    ASSERT_EQ(stored.entries.size(), 5);
    EXPECT_EQ(stored.entries.FindChannel("Ch2")->shown, 0);
    EXPECT_EQ(stored.entries.FindChannel("Ch1")->shown, 1);
    EXPECT_TRUE(static_cast<const PlotPreference*>(stored.entries.FindChannel("Ch1"))->definition);
}

TEST_P(LivePlotViewTest, ANearlyFlatSpectrumIsShownOverALeastSpan)
{
    CDrummelinView* view = plotView();
    ASSERT_NE(view, nullptr);
    const ChannelInfo pda = liveChannel("PDA", PlotInfo::kSpectral, 190, 400);
    showSpectrumOnly(view, pda, 3);
    // A spectrum is not tied to one wavelength, so it is looked up with the value 0.
    PlotInfo* spectrum = view->Traces().Find(PlotInfo::kSpectral, PlotSetting::kSpectrum, 0.0);
    ASSERT_NE(spectrum, nullptr);
    ASSERT_NE(spectrum->curve, nullptr);
    // The values span only 0.003 around the middle 0.1015. The expected limits lie 0.004 to either
    // side of that middle, at 0.0975 and 0.1055, so the data stay centred in the widened range.
    spectrum->curve->Init({190.0, 250.0, 400.0}, {0.100, 0.103, 0.101});
    spectrum->plot->RecalcKeepingZoom();
    // This is a copy, so the later recalculation does not change the limits checked here.
    const WorldRect shown = spectrum->plot->GetDrawable()->GetWorld();
    EXPECT_NEAR(shown.bottom, 0.0975, 1e-7);
    EXPECT_NEAR(shown.top, 0.1055, 1e-7);
    EXPECT_DOUBLE_EQ(shown.left, 190.0) << "a spectrum spans its channel's range";
    EXPECT_DOUBLE_EQ(shown.right, 400.0);

    // A spectrum of more contrast is shown as it is.
    spectrum->curve->Init({190.0, 250.0, 400.0}, {0.1, 0.5, 0.2});
    spectrum->plot->RecalcKeepingZoom();
    EXPECT_GT(spectrum->plot->GetDrawable()->GetWorld().top, 0.5);
    EXPECT_LE(spectrum->plot->GetDrawable()->GetWorld().bottom, 0.1);
}

TEST_P(LivePlotViewTest, AMassSpectrumIsDrawnAsSticksStandingOnZero)
{
    CDrummelinView* view = plotView();
    ASSERT_NE(view, nullptr);
    const ChannelInfo ms = liveChannel("MS", PlotInfo::kMass, 50, 1000);
    showSpectrumOnly(view, ms, 4);
    PlotInfo* spectrum = view->Traces().Find(PlotInfo::kMass, PlotSetting::kSpectrum, 0.0);
    ASSERT_NE(spectrum, nullptr);
    // The cast also fails for a missing curve, so this one check covers both the curve's existence
    // and its class.
    ASSERT_NE(dynamic_cast<GrStick*>(spectrum->curve), nullptr);
    // The lowest value is 40, so limits fitted to the data alone could start above zero. The
    // sticks need zero inside the range.
    spectrum->curve->Init({120.0, 250.0, 400.0}, {40.0, 90.0, 55.0});
    spectrum->plot->RecalcKeepingZoom();
    EXPECT_LE(spectrum->plot->GetDrawable()->GetWorld().bottom, 0.0) << "the sticks' feet show";
    EXPECT_GE(spectrum->plot->GetDrawable()->GetWorld().top, 90.0);
}

TEST_P(LivePlotViewTest, TheChannelChoicesShowATraceAgainAndRefuseAFifthPlot)
{
    CDrummelinView* view = plotView();
    ASSERT_NE(view, nullptr);
    view->InitPlotsFrom(fiveSignals());
    // This hides Ch1 while Ch5 is already off because of the limit. Three plots are left, which
    // gives room for exactly one more.
    view->HidePlot(view->Panes()[0]);
    ASSERT_EQ(view->Panes().size(), 3);

    // All five shown in separate plots: refused, and nothing changes.
    std::vector<CString> messages;
    int sheets = 0;
    withWindows(
        messages,
        [&](CWnd& modal) {
            auto* sheet = dynamic_cast<CCustomizeChansSheet*>(&modal);
            ASSERT_NE(sheet, nullptr);
            ++sheets;
            EXPECT_EQ(view->m_chansSheet, sheet) << "the view knows its open sheet";
            ASSERT_EQ(sheet->Selection().rows.size(), 5u);
            EXPECT_EQ(sheet->GetPageCount(), 2) << "no spectra page without spectral or mass channels";
            EXPECT_FALSE(sheet->Selection().insertAllowed);
            EXPECT_FALSE(sheet->ChannelPage().IsModified()) << "showing the choices changes nothing";
            // Only the click notification is sent; the button itself is not checked. The page
            // counts as modified, but the layout stays at separate plots, so the five rows below
            // still ask for five.
            sheet->ChannelPage().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LIVEPLOT_LAYOUT_SHARED, BN_CLICKED),
                                             0);
            EXPECT_TRUE(sheet->ChannelPage().IsModified()) << "a click on the page enables Apply";
            for (ChannelRow& row : sheet->Selection().rows)
                row.shown = 1;
            sheet->PressApply();
            EXPECT_TRUE(sheet->ContinueModal()) << "the sheet stays open";
            EXPECT_EQ(view->Panes().size(), 3) << "nothing changes";
            // Ch1 back, Ch5 still off: four plots, accepted.
            sheet->Selection().rows[4].shown = 0;
            sheet->SendMessage(WM_COMMAND, IDOK, 0);
        },
        [&] { view->OnCustomizeChannels(); });
    EXPECT_EQ(sheets, 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], Resources::string(IDS_LIVEPLOT_TOO_MANY_PLOTS));
    EXPECT_EQ(view->m_chansSheet, nullptr);
    ASSERT_EQ(view->Panes().size(), 4);
    EXPECT_EQ(view->Traces()[0]->shown, 1);
    EXPECT_NE(view->Traces()[0]->plot, nullptr) << "the trace shown again is drawn";
    EXPECT_EQ(view->Traces()[4]->shown, 0);
}

TEST_P(LivePlotViewTest, AChannelSetChangeEndsTheChoicesAndTheTraces)
{
    CDrummelinView* view = plotView();
    ASSERT_NE(view, nullptr);
    view->InitPlotsFrom(fiveSignals());
    std::vector<CString> messages;
    // Starts as true so that the test also fails if the handler is not reached. The result is kept
    // outside because the sheet may not be used after the action returns.
    bool sheetOpenAfterReset = true;
    withWindows(
        messages,
        [&](CWnd& modal) {
            auto* sheet = dynamic_cast<CCustomizeChansSheet*>(&modal);
            ASSERT_NE(sheet, nullptr);
            // These edits are left unapplied on purpose. The reset must end the sheet and report
            // it, since the rows describe traces that no longer exist.
            for (ChannelRow& row : sheet->Selection().rows)
                row.shown = 0;
            view->ResetPlots();
            sheetOpenAfterReset = sheet->ContinueModal() != FALSE;
        },
        [&] { view->OnCustomizeChannels(); });
    EXPECT_FALSE(sheetOpenAfterReset);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], Resources::string(IDS_LIVEPLOT_CHANNELS_CHANGED));
    EXPECT_TRUE(view->Traces().empty());
    EXPECT_EQ(view->Panes().size(), 0);
    EXPECT_EQ(view->m_chansSheet, nullptr);
}

// The channel's range starts at 280, so its default trace lies at 280 and not at 254. With four
// plain signals ahead of it the limit on plots switches it off, which leaves four panes.
TEST_P(LivePlotViewTest, TheSpectraPageCountsItsBoxesAndANewWavelengthRowIsDrawn)
{
    CDrummelinView* view = plotView();
    ASSERT_NE(view, nullptr);
    ChannelInfos channels;
    channels.identifier = 9;
    for (const char* name : {"Ch1", "Ch2", "Ch3", "Ch4"})
        channels.push_back(liveChannel(name, PlotInfo::kSingleSignal));
    channels.push_back(liveChannel("PDA", PlotInfo::kSpectral, 280, 400));
    view->InitPlotsFrom(channels);
    ASSERT_EQ(view->Panes().size(), 4) << "the wavelength trace at 280 is the fifth";

    std::vector<CString> messages;
    withWindows(
        messages,
        [&](CWnd& modal) {
            auto* sheet = dynamic_cast<CCustomizeChansSheet*>(&modal);
            ASSERT_NE(sheet, nullptr);
            ASSERT_EQ(sheet->GetPageCount(), 3);
            ChannelSelection& selection = sheet->Selection();
            // The spectral channel's own hidden trace gets no row; it is represented by the
            // spectra page instead.
            ASSERT_EQ(selection.rows.size(), 5u) << "four plain rows and the wavelength row";
            EXPECT_TRUE(selection.insertAllowed);
            EXPECT_EQ(selection.spectralChannels, 1);
            // Four plots and a spectrum: refused.
            selection.rows[4].shown = 0;
            sheet->SetActivePage(&sheet->SpectraPage());
            sheet->SpectraPage().CheckDlgButton(IDC_LIVEPLOT_SPECTRAL_SPECTRUM, BST_CHECKED);
            // The channel set holds no mass channel, so the mass box has nothing to act on and is
            // disabled.
            EXPECT_FALSE(sheet->SpectraPage().GetDlgItem(IDC_LIVEPLOT_MASS_SPECTRUM)->IsWindowEnabled());
            // The boxes count towards the limit together with the rows: four shown signals and one
            // spectrum make five. The message is recorded before PressApply returns, which the
            // next check relies on.
            sheet->PressApply();
            EXPECT_EQ(messages.size(), 1u);
            EXPECT_EQ(view->Panes().size(), 4) << "nothing changes";
            sheet->SetActivePage(&sheet->SpectraPage());
            sheet->SpectraPage().CheckDlgButton(IDC_LIVEPLOT_SPECTRAL_SPECTRUM, BST_UNCHECKED);

            // A new row on 280-400 starts mid-range; two plain channels go.
            sheet->SetActivePage(&sheet->ChannelPage());
            // 254 is outside 280-400, so the row starts at (280 + 400) / 2 = 340. The table on the
            // page and the selection behind it must both grow to six rows.
            sheet->ChannelPage().InsertRow();
            ASSERT_EQ(selection.rows.size(), 6u);
            EXPECT_DOUBLE_EQ(selection.rows[5].value, 340.0);
            EXPECT_EQ(sheet->ChannelPage().GetTable()->Table().NumRows(), 6);
            EXPECT_FALSE(sheet->ChannelPage().GetTable()->OkToDeleteRow(0)) << "plain rows stay";
            EXPECT_FALSE(sheet->ChannelPage().GetTable()->OkToEditCell(IDS_LIVEPLOT_FIELD_CHANNEL, 0));
            EXPECT_TRUE(sheet->ChannelPage().GetTable()->OkToEditCell(IDS_LIVEPLOT_WAVELENGTH_AXIS, 5));
            // Ch1, Ch2 and the new row at 340 stay shown, while the row at 280 was turned off
            // above. That asks for three plots and is accepted without another message.
            selection.rows[2].shown = 0;
            selection.rows[3].shown = 0;
            sheet->PressApply();
            ASSERT_EQ(messages.size(), 1u);
            // The second apply meets a trace that the first one already created. It must be
            // matched to its row, not added again, and the OK that follows must not add it either.
            sheet->PressApply();
            sheet->SendMessage(WM_COMMAND, IDOK, 0);
        },
        [&] { view->OnCustomizeChannels(); });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], Resources::string(IDS_LIVEPLOT_TOO_MANY_PLOTS));
    int at340 = 0;
    for (const auto& trace : view->Traces()) {
        // Exact comparison is fine here, since 340 is the midpoint of two whole numbers and has an
        // exact binary form.
        if (trace->plotType == PlotSetting::kAtWavelength && trace->value == 340.0) {
            ++at340;
            EXPECT_NE(trace->plot, nullptr) << "the new wavelength trace is drawn";
        }
    }
    EXPECT_EQ(at340, 1) << "applying twice adds the new trace once";
    EXPECT_EQ(view->Panes().size(), 3);
    EXPECT_EQ(view->Traces().Find(PlotInfo::kSpectral, PlotSetting::kSpectrum, 0.0), nullptr);
}

TEST_P(LivePlotViewTest, ThePropertiesFixTheYScaleAndRefuseEqualLimits)
{
    CDrummelinView* view = plotView();
    ASSERT_NE(view, nullptr);
    view->InitPlotsFrom(fiveSignals());
    CMyPlotControl* plot = view->Panes()[0];
    // The autoscale setting and the feature flag describe the same state from opposite sides. The
    // checks in this test keep them in step: one is on exactly when the other is off.
    EXPECT_TRUE(plot->GetDefinition().YAutoscale());
    EXPECT_EQ(plot->GetFeatures() & PlotDrawable2D::FeatureFixedYScale, 0u);

    std::vector<CString> messages;
    withWindows(
        messages,
        [&](CWnd& modal) {
            auto* sheet = dynamic_cast<CMyPlotPropSheet*>(&modal);
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(view->m_propSheet, sheet);
            EXPECT_FALSE(sheet->HasPageOfClass<PlotPropertiesScalePage>()) << "the time range is the view's";
            EXPECT_FALSE(sheet->HasPageOfClass<PlotPropertiesDisplayPage>());
            EXPECT_TRUE(sheet->HasPageOfClass<PlotPropertiesColourPage>());
            sheet->SetActivePage(&sheet->ScalePage());
            PgScale& page = sheet->ScalePage();
            EXPECT_TRUE(page.GetDlgItem(IDC_LIVEPLOT_AUTOSCALE)->IsWindowEnabled());
            EXPECT_FALSE(page.GetDlgItem(IDC_LIVEPLOT_UPPER_LIMIT)->IsWindowEnabled());
            // CheckDlgButton changes the box without sending a notification. The click message
            // after it makes the page react, enabling the limits and marking itself as modified.
            page.CheckDlgButton(IDC_LIVEPLOT_AUTOSCALE, BST_UNCHECKED);
            page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LIVEPLOT_AUTOSCALE, BN_CLICKED), 0);
            EXPECT_TRUE(page.GetDlgItem(IDC_LIVEPLOT_UPPER_LIMIT)->IsWindowEnabled());
            EXPECT_TRUE(page.IsModified());
            // Both limits are 5, which leaves no range to draw. The first OK must raise the
            // message and keep the sheet open, so the lower limit can then be corrected to 1 in
            // the same sheet.
            page.SetDlgItemText(IDC_LIVEPLOT_UPPER_LIMIT, "5.0");
            page.SetDlgItemText(IDC_LIVEPLOT_LOWER_LIMIT, "5.0");
            sheet->SendMessage(WM_COMMAND, IDOK, 0);
            EXPECT_TRUE(sheet->ContinueModal()) << "equal limits are refused";
            page.SetDlgItemText(IDC_LIVEPLOT_LOWER_LIMIT, "1.0");
            sheet->SendMessage(WM_COMMAND, IDOK, 0);
        },
        [&] { plot->OpenProperties(); });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], Resources::string(IDS_LIVEPLOT_SCALE_ORDER));
    EXPECT_EQ(view->m_propSheet, nullptr);
    EXPECT_FALSE(plot->GetDefinition().YAutoscale());
    EXPECT_NE(plot->GetFeatures() & PlotDrawable2D::FeatureFixedYScale, 0u);
    // The data run from 20 to 30, wholly outside the limits 1 to 5. An autoscale still at work
    // would therefore show at once.
    view->Traces()[0]->curve->Init({0.0, 1.0, 2.0}, {20.0, 30.0, 25.0});
    plot->RecalcKeepingZoom();
    EXPECT_DOUBLE_EQ(plot->GetDrawable()->GetWorld().bottom, 1.0) << "the fixed scale holds";
    EXPECT_DOUBLE_EQ(plot->GetDrawable()->GetWorld().top, 5.0);

    // A curve of other units forces the autoscale; the page shows it and cannot change it.
    auto other = std::make_unique<GrChrom>();
    // The plot's own curve is in AU, so a curve in mV cannot share one fixed scale with it. The
    // plot takes ownership of the curve; the returned pointer serves only to remove it again.
    GrCurve* curve = plot->AddCurve(std::move(other), "mV", "Other");
    EXPECT_TRUE(plot->IsAutoscaleForced());
    EXPECT_TRUE(plot->GetDefinition().YAutoscale());
    EXPECT_EQ(plot->GetFeatures() & PlotDrawable2D::FeatureFixedYScale, 0u);
    withWindows(
        messages,
        [&](CWnd& modal) {
            auto* sheet = dynamic_cast<CMyPlotPropSheet*>(&modal);
            ASSERT_NE(sheet, nullptr);
            sheet->SetActivePage(&sheet->ScalePage());
            PgScale& page = sheet->ScalePage();
            EXPECT_EQ(page.IsDlgButtonChecked(IDC_LIVEPLOT_AUTOSCALE), UINT(BST_CHECKED));
            EXPECT_FALSE(page.GetDlgItem(IDC_LIVEPLOT_AUTOSCALE)->IsWindowEnabled());
            EXPECT_FALSE(page.GetDlgItem(IDC_LIVEPLOT_LOWER_LIMIT)->IsWindowEnabled());
            sheet->SendMessage(WM_COMMAND, IDCANCEL, 0);
        },
        [&] { plot->OpenProperties(); });
    EXPECT_EQ(messages.size(), 1u);
    // The fixed setting was overridden, not lost. Once the units agree again the plot returns to
    // it without the user setting it a second time.
    plot->RemoveCurve(curve);
    EXPECT_FALSE(plot->IsAutoscaleForced());
    EXPECT_FALSE(plot->GetDefinition().YAutoscale()) << "the fixed scale comes back";
    EXPECT_NE(plot->GetFeatures() & PlotDrawable2D::FeatureFixedYScale, 0u);
}

TEST_P(LivePlotViewTest, AZoomedPlotKeepsItsRangeWhileNewPointsArrive)
{
    CDrummelinView* view = plotView();
    ASSERT_NE(view, nullptr);
    view->InitPlotsFrom(fiveSignals());
    CMyPlotControl* plot = view->Panes()[0];
    GrCurve* curve = view->Traces()[0]->curve;
    curve->Init({0.0, 1.0, 2.0}, {20.0, 30.0, 25.0});
    plot->RecalcKeepingZoom();
    ASSERT_FALSE(plot->GetDrawable()->IsZoomed());

    // The range covers x from 0.5 to 1.5 and y from 22 to 28, inside the data on every side, so it
    // differs from any full view of them.
    const WorldRect zoomed{0.5, 28.0, 1.5, 22.0};
    plot->GetDrawable()->SetWorld(zoomed);
    // The added point at x = 3 with height 900 lies outside the zoomed range both ways.
    // Recalculating the limits from the data would pull it in and lose the user's zoom.
    curve->Init({0.0, 1.0, 2.0, 3.0}, {20.0, 30.0, 25.0, 900.0});
    plot->RecalcKeepingZoom();
    EXPECT_TRUE(plot->GetDrawable()->IsZoomed());
    EXPECT_EQ(plot->GetDrawable()->GetWorld(), zoomed) << "a taller new point leaves the zoomed y range";
}

// Unlike the channel sheet, which a reset closes with a message, open plot properties make the
// reset wait. The sheet was opened by the pane, and that pane must last until its call returns.
TEST_P(LivePlotViewTest, AChannelSetChangeWaitsForOpenPlotProperties)
{
    CDrummelinView* view = plotView();
    ASSERT_NE(view, nullptr);
    view->InitPlotsFrom(fiveSignals());
    std::vector<CString> messages;
    withWindows(
        messages,
        [&](CWnd& modal) {
            ASSERT_NE(dynamic_cast<CMyPlotPropSheet*>(&modal), nullptr);
            view->ResetPlots();
            EXPECT_EQ(view->Panes().size(), 4) << "the pane under the open properties stays";
            modal.SendMessage(WM_COMMAND, IDCANCEL, 0);
        },
        [&] { view->Panes()[0]->OpenProperties(); });
    EXPECT_TRUE(messages.empty());
    // The postponed reset has run by the time OpenProperties returns, so code after that call must
    // not use the pane any more.
    EXPECT_EQ(view->Panes().size(), 0) << "the reset runs once the properties closed";
    EXPECT_TRUE(view->Traces().empty());
}

TEST_P(LivePlotViewTest, OutsideThePlotsTheViewsMenuComesWithThePlotItemsGrayed)
{
    CDrummelinView* view = plotView();
    ASSERT_NE(view, nullptr);
    view->InitPlotsFrom(fiveSignals());
    std::vector<MenuItem> shown;
    UINT pick = ID_LIVEPLOT_CUSTOMIZE_CHANNELS;
    // The hook stands in for the user: it receives the finished menu and returns the id of the
    // chosen item. The texts and states are copied out because the checks run after the menu is
    // gone.
    AfxSetPopupMenuHook([&](CMenu& menu) {
        shown.clear();
        for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
            const UINT id = menu.GetMenuItemID(int(i));
            shown.push_back({menu.GetMenuString(i, MF_BYPOSITION), id, false,
                             (menu.GetMenuState(i, MF_BYPOSITION) & MF_GRAYED) != 0});
        }
        return pick;
    });
    std::vector<CString> messages;
    int sheets = 0;
    // For this message wParam is the window under the pointer and lParam the position. Both
    // right-clicks go to the view and differ only in that window, which is what the view must
    // decide by.
    const auto rightClick = [view](CWnd* on) {
        view->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(on->m_hWnd), MAKELPARAM(20, 20));
    };
    withWindows(
        messages,
        [&](CWnd& modal) {
            ASSERT_NE(dynamic_cast<CCustomizeChansSheet*>(&modal), nullptr);
            ++sheets;
            modal.SendMessage(WM_COMMAND, IDCANCEL, 0);
        },
        [&] { rightClick(view->Panes().Splitter()); });
    EXPECT_EQ(sheets, 1) << "the view's item opens the channel choices";
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0].id, UINT(ID_LIVEPLOT_CUSTOMIZE_CHANNELS));
    EXPECT_FALSE(shown[0].grayed);
    std::set<UINT> plotItems;
    // The first item belongs to the view and is checked above, so the loop starts at 1. Separators
    // have the id 0 and are skipped.
    for (std::size_t i = 1; i < shown.size(); ++i) {
        if (shown[i].id == 0)
            continue;
        plotItems.insert(shown[i].id);
        EXPECT_TRUE(shown[i].grayed) << shown[i].text.GetString();
    }
    // Comparing sets ignores the order of the items, but a missing or additional plot command
    // still fails.
    EXPECT_EQ(plotItems, (std::set<UINT>{ID_PLOTMENU_ZOOM_OUT, ID_PLOTMENU_FULL_VIEW, ID_PLOTMENU_COPY,
                                         ID_PLOTMENU_PRINT, ID_CHROM_PLOT_PROPERTIES}));

    // A plot's request for a menu is the plot's: the view adds none of its own.
    shown.clear();
    pick = 0;
    rightClick(view->Panes()[1]);
    EXPECT_TRUE(shown.empty());
    // The hook refers to local variables of this test, so it must be removed before they go out of
    // scope.
    AfxSetPopupMenuHook({});
}

// Every LivePlotViewTest case runs once on each database backend, because these tests open a
// connected window and use stored preferences. The plain tests above run a single time.
INSTANTIATE_TEST_SUITE_P(Backends, LivePlotViewTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         BackendName);

} // namespace
} // namespace windowtest
