/*
 * Redraws the live traces from scratch on each status: the old curves go, new empty ones are built
 * for the channels present, and the points the client has ready are put into them. New traces are
 * requested when the settings change, when a resend is marked, when the client asks for it or when
 * the requested time span runs out. The drawing settings are kept in m_def, and a change to them
 * is followed by SetDrawDef. The time range depends on both the run length and the newest point,
 * so it is worked out again after the points arrive.
 */
#include "RealTimePlotControl.h"

#include "PlotDataRecords.h"
#include "RealTimePlotTitle.h"

#include <cstdlib>
#include <framework/ui/windows/DialogTemplateBuilder.h>
#include <memory>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/ChromSys.h>
#include <views/GrCurve.h>
#include <views/PlotDrawable2D.h>

namespace {

// The bar's plot has no room for titles, and keeps its axes: they show the span of the time window.
constexpr unsigned kRealTimeDroppedFeatures = PlotDrawable2D::FeatureTitles | PlotDrawable2D::FeatureScreenOnly;
constexpr int kRealTimeFontHeight = 8;

// The run states in which the plot is fed; in any other state UpdateFromStatus does at most a
// refresh.
bool isAcquiring(int state)
{
    return state == SystemStatus::kInjecting || state == SystemStatus::kBaseline ||
           state == SystemStatus::kSingleInjection;
}

} // namespace

IMPLEMENT_DYNAMIC(RealTimePlotControl, PlotControl)

RealTimePlotControl::RealTimePlotControl()
{
    GetDrawable()->SubtractFeature(kRealTimeDroppedFeatures);
    for (const int font : {DrawDef2D::FontTitle, DrawDef2D::FontAxis, DrawDef2D::FontLegend}) {
        LOGFONT logFont = m_def.GetLogFont(font);
        // A positive lfHeight gives the height of the font's cell, a negative one that of its
        // characters.
        logFont.lfHeight = kRealTimeFontHeight;
        m_def.SetLogFont(font, logFont);
    }
    m_def.legend = false;
    m_def.curveLabels = false;
    SetDrawDef(&m_def);
}

void RealTimePlotControl::RegisterWindowClass()
{
    // A control made by this factory has no C++ owner, so it is marked to delete itself in
    // PostNcDestroy. A control held as a member keeps the flag false and is left to its owner.
    AfxRegisterControlClass("MRealTimePlotControl", [] {
        auto* control = new RealTimePlotControl;
        control->m_selfDeleting = true;
        return control;
    });
}

void RealTimePlotControl::PostNcDestroy()
{
    // The base class goes first, because the object may be gone after the next step.
    PlotControl::PostNcDestroy();
    if (m_selfDeleting)
        delete this;
}

int RealTimePlotControl::UpdateFromStatus(const SystemStatus& status, ChromSys& client,
                                          const PlotSettings& settings, int generation, bool refresh)
{
    // Returning here leaves the curves alone, so the finished traces stay visible. The first call
    // without refresh sets m_idle, and from then on refreshes return here too until the system
    // acquires again.
    if (!isAcquiring(status.runState)) {
        // A refresh after the run gives the plot one last full update.
        if (!refresh || m_idle) {
            m_idle = true;
            m_requestedEnd = 0.0;
            return 0;
        }
    }
    m_idle = false;
    // Has to be set before applyRange, which reads it through ShownRange.
    m_runLength = status.runLength;
    clearCurves();
    ChannelInfos channels;
    if (const int rc = client.GetCurrentChannels(channels); rc != ACQ_OK)
        return rc;
    // With new settings this step only sends the request. The plot stays empty until a later step
    // builds the curves and fetches points for them.
    if (generation != m_generation) {
        m_generation = generation;
        RequestPlots(status, client, settings);
        return 0;
    }
    // The curves must exist before the data is read, because the records are assigned to them by
    // index.
    buildCurves(status, settings, channels);
    applyRange();
    if (m_resend) {
        m_resend = false;
        RequestPlots(status, client, settings);
        return 0;
    }
    unsigned char* data = nullptr;
    unsigned long size = 0;
    const int rc = client.GetPlotData(&data, &size);
    // Takes over the buffer straight after the call, so that each return below frees it; freeing
    // null does nothing. ReadPlotRecords gets the shared pointer, not the bare buffer.
    const std::shared_ptr<const unsigned char> reply(data, &std::free);
    // Having no data yet is not an error: the empty curves stay for this step. Of the other codes,
    // two lead to a new request and the rest go back to the caller.
    if (rc == ACQ_PLOT_NO_DATA)
        return 0;
    if (rc == ACQ_PLOT_CHANNELS_CHANGED || rc == ACQ_PLOT_REREQUEST) {
        RequestPlots(status, client, settings);
        return 0;
    }
    if (rc != ACQ_PLOT_DATA)
        return rc;
    PlotDrawable2D& drawable = *GetDrawable();
    // Records go to the curves by position: the plot id is not looked at.
    ReadPlotRecords(reply, size, [&drawable](PlotRecord& record) {
        // Records beyond the last curve are dropped.
        if (record.index >= drawable.GetGrobCount())
            return;
        if (auto* curve = dynamic_cast<GrCurve*>(drawable.GetGrob(record.index)))
            curve->Init(record.Points());
    });
    // Repeated because the newest point, which decides where a scrolling window lies, is known
    // only now.
    applyRange();
    if (liveplot::NeedsRequest(m_requestedEnd, status.elapsed, m_runLength))
        RequestPlots(status, client, settings);
    return 0;
}

// Works on copies, so the caller's settings keep their own plot ids and windows. The end sent is
// kept in m_requestedEnd, which later steps compare with the elapsed time to see whether to ask
// again. The window starts at 0 each time, as the curves are rebuilt at each step and need the
// trace from its beginning.
int RealTimePlotControl::RequestPlots(const SystemStatus& status, ChromSys& client,
                                      const PlotSettings& settings)
{
    m_sent.clear();
    m_sent.identifier = settings.identifier;
    m_requestedEnd = liveplot::RequestedEnd(status.elapsed, status.runLength);
    const int width = pixelWidth();
    for (std::size_t i = 0; i < settings.size(); ++i) {
        PlotSetting sent = settings[i];
        sent.plotId = int(i);
        sent.windowStart = 0.0;
        sent.windowEnd = m_requestedEnd;
        sent.pixelWidth = width;
        m_sent.push_back(sent);
    }
    return client.SetPlots(m_sent);
}

void RealTimePlotControl::buildCurves(const SystemStatus& status, const PlotSettings& settings,
                                      const ChannelInfos& channels)
{
    for (const PlotSetting& setting : settings) {
        const auto channel = std::find_if(channels.begin(), channels.end(), [&setting](const ChannelInfo& c) {
            return c.channelId == setting.channelId;
        });
        // A setting whose channel the system does not have now gets no curve.
        if (channel == channels.end())
            continue;
        auto curve = std::make_unique<GrCurve>();
        curve->SetTitle(LiveTraceTitle(setting, *channel, status));
        GetDrawable()->AddGrob(std::move(curve));
    }
    renumberCurves();
}

void RealTimePlotControl::renumberCurves()
{
    PlotDrawable2D& drawable = *GetDrawable();
    // The pen follows from the curve's position, so this has to run again whenever curves are
    // added: with several traces curve 2 gets pool pen 2, otherwise all get pen 0.
    for (int i = 0; i < drawable.GetGrobCount(); ++i)
        drawable.GetGrob(i)->SetPen(DrawDef2D::PoolPen(m_multiTrace ? i : 0));
}

void RealTimePlotControl::clearCurves()
{
    GetDrawable()->DeleteAllGrobs();
    Redraw();
}

liveplot::XRange RealTimePlotControl::ShownRange() const
{
    // Stays at -1 when no curve reports an extent. With curves ending at 2.5 and 3.1 minutes it
    // becomes 3.1.
    double last = -1.0;
    const PlotDrawable2D& drawable = *GetDrawable();
    for (int i = 0; i < drawable.GetGrobCount(); ++i) {
        WorldRect extent{};
        extent.left = extent.right = -1.0;
        if (drawable.GetGrob(i)->GetMinMax(drawable.GetDrawDef(), extent))
            last = std::max(last, extent.right);
    }
    // An unset run length is passed on as 0.
    const double runLength = m_runLength == liveplot::kUnset ? 0.0 : m_runLength;
    return liveplot::ShownRange(m_windowWidth, runLength, last);
}

void RealTimePlotControl::applyRange()
{
    const liveplot::XRange range = ShownRange();
    m_def.xMin = range.from;
    // An empty range, such as 0 to 0, would give an axis without width, so its end is left to the
    // automatic scaling.
    m_def.xMax = range.to > range.from ? range.to : DrawDef2D::kAutomatic;
    SetDrawDef(&m_def);
}

int RealTimePlotControl::pixelWidth()
{
    return GetDrawable()->GetPlotArea().Width();
}

void RealTimePlotControl::SetTimeWindow(bool on, double width)
{
    // Only the shown part changes, and no new request is needed, because the traces are requested
    // from 0 whatever the window.
    m_windowWidth = on ? width : liveplot::kUnset;
    applyRange();
}

void RealTimePlotControl::SetMultiTrace(bool on)
{
    m_multiTrace = on;
    // Recolours the curves already shown, without waiting for the next status.
    renumberCurves();
    SetDrawDef(&m_def);
}

void RealTimePlotControl::SetDisplayOption(bool on)
{
    // Both are switched together, since DisplayOption answers true only when both are on.
    m_def.legend = on;
    m_def.curveLabels = on;
    SetDrawDef(&m_def);
}

void RealTimePlotControl::SetWavelength(double wavelength)
{
    m_wavelength = wavelength;
    // Nothing is sent from here, as the client is known only during UpdateFromStatus; the mark
    // makes a later step there send the request and then clears itself.
    m_resend = true;
}

// The plot is not interactive: no zoom, no tracker.
void RealTimePlotControl::OnLButtonDown(UINT, CPoint) {}
void RealTimePlotControl::OnLButtonUp(UINT, CPoint) {}
void RealTimePlotControl::OnMouseMove(UINT, CPoint) {}

void RealTimePlotControl::OnRButtonUp(UINT, CPoint)
{
    Notify(kNotifyRightClick);
}
