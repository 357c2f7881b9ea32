/*
 * Shows the live plots of a run. Status updates drive it: while the system is acquiring, each one
 * either builds traces from the system's channel list or reads new points into their curves.
 * LayoutTraces puts the traces into panes, and SendPlotSettings tells the system which traces,
 * time windows and pixel widths are wanted. When the system answers that its channels changed,
 * ResetPlots empties the view and a later status builds it again. The user's choices arrive
 * through ApplyChannelSelection and are stored as a preference for each system and node.
 */
#include "CDrummelinView.h"

#include "CCustomizeChansSheet.h"
#include "CMainFrame.h"
#include "CMyPlotControl.h"
#include "PlotDataRecords.h"

#include <QGuiApplication>
#include <QScreen>
#include <base/data/Pref.h>
#include <base/data/SqlStatus.h>
#include <cstdlib>
#include <dialogs/CustomPrograms.h>
#include <dialogs/MSplashWnd.h>
#include <framework/core/CArchive.h>
#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/SysColors.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDialog.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/Input.h>
#include <framework/ui/windows/MessageMap.h>
#include <memory>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/ChromSys.h>
#include <model/ui/ShellApp.h>
#include <model/ui/ShellFrame.h>
#include <resources/Resources.h>
#include <resources/acquisition_ids.h>
#include <resources/common_ids.h>
#include <resources/liveplot_ids.h>
#include <run/CDrummelinDoc.h>
#include <run/RunSamplesHints.h>
#include <set>
#include <views/GrChrom.h>
#include <views/GrStick.h>
#include <views/PlotDrawable2D.h>
#include <views/PlotView2D.h>

IMPLEMENT_DYNCREATE(CDrummelinView, CView)

namespace {

UINT g_viewLogOnMessage = RegisterWindowMessage("OnLogOn");
const char* const kPlotPrefName = "Plot Settings";
// The bars' plots draw at most this many of the view's traces.
constexpr std::size_t kSharedPlotSettings = 4;

bool plotViewAcquiring(int state)
{
    // In other states OnStatus returns at once, and the plots keep what they last showed.
    return state == SystemStatus::kInjecting || state == SystemStatus::kBaseline ||
           state == SystemStatus::kSingleInjection;
}

bool plotViewButtonHeld()
{
    // The high bit says that the button is down at this moment, whatever messages are still
    // queued.
    return (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0 || (GetAsyncKeyState(VK_RBUTTON) & 0x8000) != 0;
}

} // namespace

BEGIN_MESSAGE_MAP(CDrummelinView, CView)
ON_WM_SIZE()
ON_COMMAND(CMyPlotControl::kCustomizeChannelsCommand, &CDrummelinView::OnCustomizeChannels)
ON_REGISTERED_MESSAGE(g_viewLogOnMessage, &CDrummelinView::OnLogOnMessage)
ON_REGISTERED_MESSAGE(Pref::uSavePrefsNowMsg, &CDrummelinView::OnSavePrefsNow)
END_MESSAGE_MAP()

CDrummelinView::CDrummelinView() : m_panes(this) {}

CDrummelinView::~CDrummelinView() = default;

CDrummelinDoc* CDrummelinView::GetRunDocument() const
{
    return dynamic_cast<CDrummelinDoc*>(GetDocument());
}

CString CDrummelinView::PreferenceOwner(const CString& system, const CString& node)
{
    // Loading and storing both build the preference's owner here; a change of this text would
    // leave choices stored earlier unfound. System "A" and node "B" give "A on B".
    return system + " on " + node;
}

void CDrummelinView::OnInitialUpdate()
{
    ShellApp* app = ShellApp::Get();
    CDrummelinDoc* doc = app != nullptr ? app->GetSampleRunDocument() : nullptr;
    CView::OnInitialUpdate();
    if (doc == nullptr)
        return;
    if (!app->StartedByAnotherProgram()) {
        MSplashWnd::SetSplashText(Resources::string(IDS_CONNECTING_AT_START));
        // The startup claim is made only when no last system is known, because the left side is
        // tested first.
        if (app->LastSystem().IsEmpty() && app->ClaimStartupConnect()) {
            doc->ConnectSystem(this);
        } else {
            doc->OnLogOn();
            doc->SelectSystem(app->LastNode(), app->LastSystem());
        }
        MSplashWnd::HideSplashScreen();
    } else {
        doc->OnLogOn();
        if (ShellFrame* main = ShellFrame::Get())
            main->ShowRunSamples();
        // When another program started this one, ConnectSystem is not called; a system is selected
        // only if a last one is known.
        if (!app->LastSystem().IsEmpty())
            doc->SelectSystem(app->LastNode(), app->LastSystem());
    }
    if (CMainFrame* frame = CMainFrame::Instance())
        frame->OnRunViewReady(app->showAcquisitionBar());
    // Read after the connecting above, so that the custom programs get the names the document
    // holds by then.
    CustomPrograms::SetSystem(doc->systemName);
    CustomPrograms::SetAcqServer(doc->node);
}

void CDrummelinView::OnUpdate(CView*, uint32_t hint, CObject*)
{
    if (hint == runhint::kStatus) {
        // A step under a held button would move the plot from under a zoom or a menu; the next one comes.
        if (!plotViewButtonHeld())
            OnStatus();
    } else if (hint == runhint::kSystemConnected) {
        // Plot choices are kept for each system and node, so a new connection reads its own set.
        LoadPlotPreferences();
    }
}

void CDrummelinView::OnStatus()
{
    CDrummelinDoc* doc = GetRunDocument();
    if (doc == nullptr || !doc->lastStatus || !doc->chromSys || !plotViewAcquiring(doc->lastStatus->runState))
        return;
    const SystemStatus& status = *doc->lastStatus;
    // 1 only while a baseline is monitored; currentWidth chooses between the two widths by it.
    m_running = status.runState == SystemStatus::kBaseline ? 1 : 0;
    // Without a fixed width the time axis follows the run: a run length of 12 makes widthA 12,
    // taken anew from each status.
    if (m_running == 0 && m_prefs.fixedWidth == 0)
        m_prefs.widthA = status.runLength;
    // A reset put off while the properties sheet was open is made up here. It empties m_traces, so
    // the same status goes on to initPlots below; until the sheet closes no data is read.
    if (m_resetPending != 0) {
        if (m_propSheet != nullptr)
            return;
        OnPlotPropertiesClosed();
    }
    if (m_traces.empty())
        initPlots();
    else
        readPlotData();
}

void CDrummelinView::initPlots()
{
    CDrummelinDoc* doc = GetRunDocument();
    if (doc == nullptr || !doc->chromSys)
        return;
    ChannelInfos channels;
    if (const int rc = doc->chromSys->GetCurrentChannels(channels); rc != ACQ_OK) {
        doc->ReportSystemError(rc);
        return;
    }
    InitPlotsFrom(channels);
}

void CDrummelinView::InitPlotsFrom(const ChannelInfos& channels)
{
    m_channels = channels;
    // The layout goes back to separate plots first, so that it does not carry over from before
    // when the load brings no preferences.
    m_prefs.layout = 0;
    LoadPlotPreferences();
    m_prefs.BuildTraces(m_traces, m_channels);
    LayoutTraces(true);
    // Each pane takes the look stored with its trace.
    for (const auto& trace : m_traces) {
        if (trace->shown == 0 || trace->plot == nullptr)
            continue;
        for (const auto& entry : m_prefs.entries) {
            // All four have to match: two traces of one channel at wavelengths 254 and 280 differ
            // only in their value.
            if (entry->channel.kind == trace->channel.kind && entry->plotType == trace->plotType &&
                entry->value == trace->value && entry->channel.name == trace->channel.name) {
                static_cast<const PlotPreference&>(*entry).ApplyTo(*trace);
                break;
            }
        }
    }
    // LayoutTraces sent the settings before the stored looks were applied, so they go once more.
    SendPlotSettings();
    updateTimeWindow();
}

int CDrummelinView::pixelWidth(CMyPlotControl* plot)
{
    if (plot == nullptr)
        return 0;
    if (const int area = plot->GetDrawable()->GetPlotArea().Width(); area > 0)
        return area;
    // Before its first paint a pane has no plot area. The server thins to a point a pixel, and a width of
    // 0 would have it send every point of the run so far, more than a long run's connection carries: the
    // view's width (else the screen's) bounds it until the pane is painted and the settings go again.
    CRect client;
    GetClientRect(&client);
    if (client.Width() > 0)
        return client.Width();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().width() : 0;
}

// A channels-changed answer makes this call ResetPlots, which clears m_traces. Never call it while
// walking m_traces, and do not use a trace pointer taken before it without looking it up again.
bool CDrummelinView::SendPlotSettings()
{
    CDrummelinDoc* doc = GetRunDocument();
    // Identifier 0 marks an empty channel list, as ResetPlots leaves it; there is nothing to ask
    // for then.
    if (doc == nullptr || !doc->chromSys || m_channels.identifier == 0)
        return false;
    PlotSettings settings;
    settings.identifier = m_channels.identifier;
    for (const auto& trace : m_traces) {
        if (trace->shown == 0)
            continue;
        PlotSetting setting = trace->Setting();
        setting.pixelWidth = pixelWidth(trace->plot);
        // A zoomed pane asks for the range it shows, so the points fit the zoom. Otherwise a
        // spectrum takes its channel's low and high and other traces the time window, and the
        // pane's axis is set to the same range.
        if (trace->plot != nullptr && trace->plot->IsZoomed()) {
            setting.windowStart = trace->plot->GetDrawable()->GetVisibleStart();
            setting.windowEnd = trace->plot->GetDrawable()->GetVisibleEnd();
        } else {
            setting.windowStart = trace->IsSpectrum() ? trace->channel.low : m_window.start;
            setting.windowEnd = trace->IsSpectrum() ? trace->channel.high : m_window.end;
            if (trace->plot != nullptr)
                trace->plot->SetXRange(setting.windowStart, setting.windowEnd);
        }
        settings.push_back(setting);
    }
    const int rc = doc->chromSys->SetPlots(settings);
    if (rc == 0) {
        doc->plotSettings.clear();
        doc->plotSettings.identifier = settings.identifier;
        for (const PlotSetting& setting : settings) {
            // Spectra are left out and the order is kept: of six accepted time traces the first
            // four are copied.
            if (setting.plotType != PlotSetting::kSpectrum && doc->plotSettings.size() < kSharedPlotSettings)
                doc->plotSettings.push_back(setting);
        }
        // Raised with each accepted list, even an equal one, so that a reader can notice the
        // rewrite without comparing the settings.
        ++doc->plotSettingsSerial;
        return true;
    }
    if (rc == ACQ_PLOT_CHANNELS_CHANGED)
        ResetPlots();
    else
        doc->ReportSystemError(rc);
    return false;
}

void CDrummelinView::readPlotData()
{
    CDrummelinDoc* doc = GetRunDocument();
    if (doc == nullptr || !doc->chromSys)
        return;
    // Set by OnSize. If sending fails the flag stays set and no data is read, so the next status
    // tries again.
    if (m_resendPending != 0) {
        if (!SendPlotSettings())
            return;
        m_resendPending = 0;
    }
    unsigned char* data = nullptr;
    unsigned long size = 0;
    const int rc = doc->chromSys->GetPlotData(&data, &size);
    // The curves draw from the reply itself: it lives while one of them holds its points.
    const std::shared_ptr<const unsigned char> reply(data, &std::free);
    // Nothing new to draw: the curves keep their points. The reply is already owned at this point,
    // so the early returns free it too.
    if (rc == ACQ_PLOT_NO_DATA || rc == ACQ_PLOT_REREQUEST || rc == ACQ_NOTHING)
        return;
    if (rc == ACQ_PLOT_CHANNELS_CHANGED) {
        ResetPlots();
        return;
    }
    if (rc == ACQ_CONNECTION_LOST) {
        doc->ReportSystemError(rc);
        return;
    }
    const SystemStatus& status = *doc->lastStatus;
    ReadPlotRecords(reply, size, [this, &status](PlotRecord& record) {
        PlotInfo* trace = m_traces.FindById(record.plotId);
        // A record can belong to a trace that has been hidden since the settings were sent; it is
        // passed over.
        if (trace == nullptr || trace->plot == nullptr || trace->curve == nullptr)
            return;
        trace->curve->Init(record.Points());
        // A plain channel's title carries the detector's current wavelength.
        if (trace->plotType == PlotSetting::kChannel)
            trace->curve->SetTitle(trace->GetTitle(status));
        trace->plot->MarkForRecalculation();
    });
    // Panes are recalculated after all records are in: three traces in a shared pane mark it three
    // times but cost one recalculation.
    for (CMyPlotControl* plot : m_panes) {
        if (plot->NeedsRecalculation())
            plot->RecalcKeepingZoom();
    }
    // Comes last because it may send settings and thereby clear the traces used above.
    updateTimeWindow();
}

// widthB is the running width used for baseline monitoring; widthA is the width for injections,
// either fixed by the user or taken from the run length.
double CDrummelinView::currentWidth() const
{
    return m_running != 0 ? m_prefs.widthB : m_prefs.widthA;
}

void CDrummelinView::updateTimeWindow()
{
    const CDrummelinDoc* doc = GetRunDocument();
    if (doc == nullptr || !doc->lastStatus)
        return;
    // Settings go out only when Advance answers true, not with each status.
    if (m_window.Advance(currentWidth(), doc->lastStatus->elapsed, doc->lastStatus->runLength))
        SendPlotSettings();
}

void CDrummelinView::ResetPlots()
{
    // The traces have to stay while the properties sheet is open, so the reset is only noted;
    // OnPlotPropertiesClosed or a later status carries it out.
    if (m_propSheet != nullptr) {
        m_resetPending = 1;
        return;
    }
    // The sheet's choices refer to traces that are about to go, so it is ended as cancelled after
    // the user has been told.
    if (m_chansSheet != nullptr) {
        AfxMessageBox(IDS_LIVEPLOT_CHANNELS_CHANGED, MB_OK | MB_ICONINFORMATION);
        m_chansSheet->EndDialog(IDCANCEL);
    }
    m_channels.clear();
    // Keeps SendPlotSettings from sending anything until InitPlotsFrom has taken a new list.
    m_channels.identifier = 0;
    // Goes before Clear: the panes are found through the traces, so they have to be taken down
    // while the traces still exist.
    HideAllTraces();
    m_traces.Clear();
    m_panes.RecalcLayout(true);
}

void CDrummelinView::OnPlotPropertiesClosed()
{
    // Does nothing unless a reset is waiting and the sheet is gone, so it can be called from
    // OnStatus as well as on closing.
    if (m_resetPending == 0 || m_propSheet != nullptr)
        return;
    m_resetPending = 0;
    ResetPlots();
}

void CDrummelinView::LoadPlotPreferences()
{
    const CDrummelinDoc* doc = GetRunDocument();
    if (doc == nullptr)
        return;
    // Read into an object of its own, so that a load that breaks off halfway leaves m_prefs whole.
    PlotPreferences read;
    const int rc = Pref::Load(PreferenceOwner(doc->systemName, doc->node), kPlotPrefName,
                              [&read](CArchive& ar) { read.Serialize(ar); });
    if (rc == 0)
        m_prefs = std::move(read);
    else if (rc == PREF_CORRUPT)
        m_prefs.Reset();
}

void CDrummelinView::StorePlotPreferences()
{
    const CDrummelinDoc* doc = GetRunDocument();
    if (doc == nullptr || doc->systemName.IsEmpty())
        return;
    try {
        std::unique_ptr<CArchive> archive = Pref::CreateArchive();
        // The entries are brought up to date from the traces before they are written; otherwise
        // changes made on the plots would be missing.
        m_prefs.UpdateFrom(m_traces);
        m_prefs.Serialize(*archive);
        Pref::StorePref(PreferenceOwner(doc->systemName, doc->node), kPlotPrefName, *archive);
    } catch (const CException&) {
        // The choices are a convenience: the plots keep working with the ones they have.
    }
}

LRESULT CDrummelinView::OnSavePrefsNow(WPARAM, LPARAM)
{
    StorePlotPreferences();
    return 0;
}

// ---- traces and panes

void CDrummelinView::createCurve(PlotInfo& trace, CMyPlotControl* plot)
{
    if (plot == nullptr)
        return;
    const CDrummelinDoc* doc = GetRunDocument();
    const SystemStatus status = doc != nullptr && doc->lastStatus ? *doc->lastStatus : SystemStatus();
    std::unique_ptr<GrCurve> curve;
    // A mass spectrum is a set of separate masses: sticks, not a line joining them.
    if (trace.IsSpectrum() && trace.channel.kind == PlotInfo::kMass) {
        curve = std::make_unique<GrStick>();
    } else {
        auto chrom = std::make_unique<GrChrom>();
        chrom->drawPeaks = false;
        curve = std::move(chrom);
    }
    // The pane takes the curve over and the trace keeps a bare pointer, which has to be cleared
    // when the curve or its pane goes, as HideTrace and OnPlotDestroyed do.
    trace.curve = plot->AddCurve(std::move(curve), trace.channel.units, trace.GetTitle(status));
    trace.plot = plot;
}

CMyPlotControl* CDrummelinView::newPlotControl(const PlotInfo& trace)
{
    CMyPlotControl* plot = m_panes.AddControl();
    if (plot == nullptr)
        return nullptr;
    // A spectrum has its own x axis, wavelength or mass, so it gets a pane to itself even when the
    // time traces share one.
    const bool shared = m_prefs.layout != 0 && !trace.IsSpectrum();
    DrawDef2D def = plot->GetDefinition();
    def.SetTraceMode(shared ? m_prefs.layout : 0);
    def.SetSharedAxis(shared);
    plot->SetDefinition(def);
    if (trace.IsSpectrum()) {
        plot->SetXRange(trace.channel.low, trace.channel.high);
        plot->SetXAxisTitle(Resources::string(
            trace.channel.kind == PlotInfo::kMass ? IDS_LIVEPLOT_MASS_AXIS : IDS_LIVEPLOT_WAVELENGTH_AXIS));
    } else {
        plot->SetXRange(m_window.start, m_window.end);
    }
    return plot;
}

void CDrummelinView::LayoutTraces(bool relayout)
{
    int plots = 0;
    CMyPlotControl* shared = nullptr;
    for (const auto& trace : m_traces) {
        if (trace->shown == 0)
            continue;
        CMyPlotControl* plot = nullptr;
        // In a shared layout the time traces count as one plot: three channels and one spectrum
        // make two panes.
        if (m_prefs.layout != 0 && !trace->IsSpectrum()) {
            if (shared == nullptr) {
                shared = newPlotControl(*trace);
                ++plots;
            }
            plot = shared;
        } else if (plots < kMaxPlots) {
            plot = newPlotControl(*trace);
            ++plots;
        } else {
            // A trace beyond the limit is turned off, so that SendPlotSettings does not ask for
            // data nobody draws.
            trace->shown = 0;
            continue;
        }
        createCurve(*trace, plot);
    }
    if (relayout) {
        m_panes.RecalcLayout(true);
        SendPlotSettings();
    }
}

// Answers false when the trace joined the pane of another time trace, and true when it went to a
// new one, so the caller knows whether the layout changed.
bool CDrummelinView::ShowTrace(PlotInfo& trace)
{
    trace.shown = 1;
    if (m_prefs.layout != 0 && !trace.IsSpectrum()) {
        for (const auto& other : m_traces) {
            if (other.get() != &trace && !other->IsSpectrum() && other->plot != nullptr) {
                createCurve(trace, other->plot);
                return false;
            }
        }
    }
    createCurve(trace, newPlotControl(trace));
    return true;
}

// Answers whether a pane was destroyed, which happens when its last curve leaves.
bool CDrummelinView::HideTrace(PlotInfo& trace)
{
    trace.shown = 0;
    bool removed = false;
    if (CMyPlotControl* plot = trace.plot) {
        plot->RemoveCurve(trace.curve);
        trace.curve = nullptr;
        trace.plot = nullptr;
        if (plot->CurveCount() == 0) {
            plot->DestroyWindow();
            removed = true;
        }
    }
    // Traces of type kSpectrum and above are removed, not just hidden, so the caller must not use
    // its reference after this call.
    if (trace.plotType >= PlotSetting::kSpectrum)
        m_traces.Remove(&trace);
    return removed;
}

void CDrummelinView::HideAllTraces()
{
    // Ids are collected first because HideTrace can take traces out of m_traces, which would upset
    // a loop over it.
    std::vector<int> shown;
    for (const auto& trace : m_traces)
        if (trace->shown != 0)
            shown.push_back(trace->id);
    for (const int id : shown) {
        // The id is compared again so that only the trace with exactly this id is hidden.
        if (PlotInfo* trace = m_traces.FindById(id); trace != nullptr && trace->id == id)
            HideTrace(*trace);
    }
}

void CDrummelinView::HidePlot(CMyPlotControl* plot)
{
    std::vector<int> drawn;
    for (const auto& trace : m_traces)
        if (trace->shown != 0 && trace->plot == plot)
            drawn.push_back(trace->id);
    bool removed = false;
    for (const int id : drawn) {
        if (PlotInfo* trace = m_traces.FindById(id); trace != nullptr && trace->id == id)
            removed = HideTrace(*trace) || removed;
    }
    if (removed) {
        m_panes.RecalcLayout(true);
        SendPlotSettings();
    }
}

// Matches the id exactly and answers null otherwise; ApplyChannelSelection takes null to mean that
// the row needs a new trace.
PlotInfo* CDrummelinView::traceWithId(int id) const
{
    for (const auto& trace : m_traces)
        if (trace->id == id)
            return trace.get();
    return nullptr;
}

// Gives each plain channel of the kind one further trace of the type, or takes it away: with two
// mass channels a wanted spectrum makes two traces. Answers whether panes came or went.
bool CDrummelinView::syncSpectralTraces(int kind, int type, bool wanted)
{
    bool changed = false;
    // Collected first, since the loop below appends to and removes from m_traces. The pointers
    // hold because plain channels are not removed there.
    std::vector<PlotInfo*> channels;
    for (const auto& trace : m_traces)
        if (trace->channel.kind == kind && trace->plotType == PlotSetting::kChannel)
            channels.push_back(trace.get());
    for (const PlotInfo* channel : channels) {
        PlotInfo* present = m_traces.Find(kind, type, PlotInfo::kUnsetValue, channel->channel.name);
        if (wanted && present == nullptr) {
            auto trace = PlotInfo::CopyOf(*channel);
            trace->plotType = type;
            changed = ShowTrace(*m_traces.Append(std::move(trace))) || changed;
        } else if (!wanted && present != nullptr) {
            // A shown trace goes through HideTrace, so that its curve leaves the pane first; a
            // hidden one only has to leave the list.
            if (present->shown != 0)
                changed = HideTrace(*present) || changed;
            else
                m_traces.Remove(present);
        }
    }
    return changed;
}

void CDrummelinView::ApplyChannelSelection(ChannelSelection& selection)
{
    // Everything is hidden before the layout changes, so that ShowTrace below builds the panes
    // anew for the new layout.
    HideAllTraces();
    m_prefs.layout = selection.layout;
    std::set<int> listed;
    for (ChannelRow& row : selection.rows) {
        PlotInfo* trace = traceWithId(row.id);
        if (!ChannelSelection::IsPlain(row)) {
            // A row moved to another channel is a new trace of that channel.
            if (trace != nullptr && trace->channel.name != row.name) {
                m_traces.Remove(trace);
                trace = nullptr;
            }
            if (trace == nullptr) {
                const PlotInfo* channel = m_traces.FindChannel(row.name);
                // A row naming a channel the system does not have is skipped, as there is nothing
                // to copy from.
                if (channel == nullptr)
                    continue;
                auto added = PlotInfo::CopyOf(*channel);
                added->plotType = PlotSetting::kAtWavelength;
                added->shown = 0;
                trace = m_traces.Append(std::move(added));
                // The new id goes back into the sheet's row, so that a second Apply finds this
                // trace and does not add another.
                row.id = trace->id;
            }
            trace->value = row.value;
        }
        listed.insert(row.id);
        if (trace != nullptr && row.shown != 0)
            ShowTrace(*trace);
    }
    // Wavelength and mass traces the choices took away.
    std::vector<const PlotInfo*> dropped;
    for (const auto& trace : m_traces) {
        // Only traces with a value from 0 up are candidates, which keeps plain channels out. Those
        // no row listed are gathered first and removed after the walk.
        if (trace->IsSpectralOrMass() && trace->value >= 0.0 && listed.count(trace->id) == 0)
            dropped.push_back(trace.get());
    }
    for (const PlotInfo* trace : dropped)
        m_traces.Remove(trace);

    // HideAllTraces took the shown spectra out of the list, so where they are still wanted these
    // calls create them again, now in the new layout.
    syncSpectralTraces(PlotInfo::kSpectral, PlotSetting::kSpectrum, selection.spectralSpectrum != 0);
    syncSpectralTraces(PlotInfo::kSpectral, PlotSetting::kSpectralTrace, selection.spectralSecond != 0);
    syncSpectralTraces(PlotInfo::kMass, PlotSetting::kSpectrum, selection.massSpectrum != 0);
    syncSpectralTraces(PlotInfo::kMass, PlotSetting::kMassTrace, selection.massSecond != 0);

    m_prefs.widthB = selection.runningWidth;
    m_prefs.fixedWidth = selection.fixedWidth;
    // Without a fixed width widthA is left alone; OnStatus sets it from the run length.
    if (selection.fixedWidth != 0)
        m_prefs.widthA = selection.fixedWidthValue;
    updateTimeWindow();
    m_panes.RecalcLayout(true);
    // Sent after the panes have their new places, so that the pixel widths are those of the new
    // layout.
    SendPlotSettings();
    Invalidate();
}

void CDrummelinView::OnCustomizeChannels()
{
    // Opening the sheet registers it in m_chansSheet, and its destructor clears that when this
    // function returns.
    CCustomizeChansSheet sheet(this);
    sheet.DoModal();
}

void CDrummelinView::OnContextMenu(CWnd* pWnd, CPoint point)
{
    // A plot's own menu has been shown by the plot; its request for a menu ends here.
    for (CWnd* wnd = pWnd; wnd != nullptr && wnd != this; wnd = wnd->GetParent()) {
        if (dynamic_cast<CMyPlotControl*>(wnd) != nullptr)
            return;
    }
    CMenu resource;
    CMenu* menu = resource.LoadMenu(IDR_LIVEPLOT_VIEW_MENU) ? resource.GetSubMenu(0) : nullptr;
    if (menu == nullptr)
        return;
    // No plot lies under the pointer here, so the plot commands are listed but grayed.
    PlotView2D::AppendPlotMenu(*menu, MF_GRAYED);
    // From the keyboard the menu opens at the view's corner.
    if (point.x == -1 && point.y == -1) {
        point = CPoint(0, 0);
        ClientToScreen(&point);
    }
    // With TPM_RETURNCMD the menu returns the chosen id and posts no command, so it is sent below;
    // 0 means that nothing was chosen.
    const UINT chosen =
        UINT(menu->TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, point.x, point.y, this));
    if (chosen != 0)
        SendMessage(WM_COMMAND, chosen, 0);
}

void CDrummelinView::OnPlotDestroyed(CMyPlotControl* plot)
{
    m_panes.Remove(plot);
    // The walk goes on after a match because several traces can share the pane. Cleared pointers
    // make readPlotData and SendPlotSettings pass over it.
    for (const auto& trace : m_traces) {
        if (trace->plot == plot) {
            trace->plot = nullptr;
            trace->curve = nullptr;
        }
    }
}

// ---- window

void CDrummelinView::OnDraw(CDC* pDC)
{
    // Behind the plots, and in their place while there are none.
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
}

void CDrummelinView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // A minimized or empty view keeps its last layout, and no widths of 0 are sent to the system.
    if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0)
        return;
    m_panes.Layout(cx, cy, true);
    // The new pixel widths go to the system with the next read.
    if (m_panes.size() > 0)
        m_resendPending = 1;
}

BOOL CDrummelinView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CDocument* doc = GetDocument();
    if (doc == nullptr)
        return FALSE;
    // Commands this view does not handle go to the first other view of the document, whose answer
    // is final.
    for (POSITION pos = doc->GetFirstViewPosition(); pos != nullptr;) {
        CView* view = doc->GetNextView(pos);
        if (view != this)
            return view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    return FALSE;
}

LRESULT CDrummelinView::OnLogOnMessage(WPARAM, LPARAM)
{
    return 0;
}
