/*
 * Describes live traces, stores them and looks them up. PlotInfos owns its traces and numbers them
 * as they are appended; its lookups return borrowed pointers that hold until the trace is removed
 * or the list is cleared. Curve, pane and id belong to the running view and are left out by both
 * CopyOf and Serialize.
 */
#include "PlotInfo.h"

#include "RealTimePlotTitle.h"

#include <algorithm>
#include <framework/core/CArchive.h>
#include <model/data/acquisition/ChannelInfoArchive.h>

IMPLEMENT_SERIAL(PlotInfo, CObject, 1)

namespace {

constexpr double kPreferredWavelength = 254.0;

} // namespace

PlotInfo::PlotInfo(const ChannelInfo& info) : channel(info), shown(info.kind == kSingleSignal ? 1 : 0) {}

std::unique_ptr<PlotInfo> PlotInfo::CopyOf(const PlotInfo& other)
{
    auto copy = std::make_unique<PlotInfo>(other.channel);
    // The constructor has derived `shown` from the channel kind; the other trace's own flag
    // replaces it.
    copy->shown = other.shown;
    copy->plotType = other.plotType;
    copy->value = other.value;
    return copy;
}

PlotSetting PlotInfo::Setting() const
{
    PlotSetting setting;
    setting.instType = channel.instType;
    setting.channelId = channel.channelId;
    setting.plotId = id;
    setting.plotType = plotType;
    setting.value = value;
    return setting;
}

CString PlotInfo::GetTitle(const SystemStatus& status) const
{
    return LiveTraceTitle(Setting(), channel, status);
}

void PlotInfo::Serialize(CArchive& ar)
{
    ar.SerializeClass(RUNTIME_CLASS(PlotInfo));
    if (ar.IsStoring()) {
        // Loading must follow this same order, with the channel last. The int fields pass through
        // int32_t, so their stored width does not depend on the platform's int.
        ar << int32_t(shown) << int32_t(plotType) << value;
    } else {
        int32_t storedShown = 0, storedType = 0;
        ar >> storedShown >> storedType >> value;
        shown = storedShown;
        plotType = storedType;
    }
    SerializeChannelInfo(ar, channel);
}

bool DefaultWavelength(const ChannelInfo& channel, double& wavelength)
{
    if (channel.low < 0.0 || channel.low >= channel.high)
        return false;
    // Gives 254 for a range of 190 to 400, 300 for 300 to 700 and 240 for 190 to 240.
    wavelength = std::min(std::max(kPreferredWavelength, channel.low), channel.high);
    return true;
}

PlotInfo* PlotInfos::Append(std::unique_ptr<PlotInfo> trace)
{
    // Replaces whatever id the trace came with. Clear leaves the counter alone, so ids are not
    // reused unless SetCounter turns it back.
    trace->id = ++m_counter;
    m_traces.push_back(std::move(trace));
    return m_traces.back().get();
}

std::unique_ptr<PlotInfo> PlotInfos::Remove(const PlotInfo* trace)
{
    const auto it =
        std::find_if(m_traces.begin(), m_traces.end(), [trace](const auto& t) { return t.get() == trace; });
    if (it == m_traces.end())
        return nullptr;
    std::unique_ptr<PlotInfo> removed = std::move(*it);
    m_traces.erase(it);
    return removed;
}

void PlotInfos::Clear()
{
    m_traces.clear();
}

PlotInfo* PlotInfos::Find(int kind, int type, double value, const CString& name) const
{
    for (const auto& t : m_traces) {
        // The value matters only for kAtWavelength, where it is compared exactly; for other types
        // the caller's value is ignored.
        if (t->channel.kind == kind && t->plotType == type &&
            (type != PlotSetting::kAtWavelength || t->value == value) &&
            (name.IsEmpty() || t->channel.name == name))
            return t.get();
    }
    return nullptr;
}

PlotInfo* PlotInfos::FindChannel(const CString& name) const
{
    for (const auto& t : m_traces) {
        if (t->plotType == PlotSetting::kChannel && t->channel.name == name)
            return t.get();
    }
    return nullptr;
}

PlotInfo* PlotInfos::FindById(int id) const
{
    for (const auto& t : m_traces) {
        if (t->id == id)
            return t.get();
    }
    return m_traces.size() == 1 ? m_traces.front().get() : nullptr;
}

PlotInfo* PlotInfos::FindByCurve(const GrCurve* curve) const
{
    for (const auto& t : m_traces) {
        if (t->curve == curve)
            return t.get();
    }
    return nullptr;
}
