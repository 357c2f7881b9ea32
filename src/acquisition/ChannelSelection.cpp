/*
 * Builds the editable copy of a plot view's traces and answers the questions its table asks. From
 * sorts each trace into a row or into the spectra page's counters and boxes, and keeps every
 * channel in `channels`. NewRow, NamesFor and TakeOverChannel then work from that list alone, so
 * edits leave the view's traces untouched.
 */
#include "ChannelSelection.h"

#include "PlotInfo.h"
#include "PlotPreferences.h"

#include <algorithm>

namespace {

// The new rows of a channel the choices add after the view's own traces: ids well apart from them.
constexpr int kNewRowIdGap = 100;
constexpr double kPreferredWavelength = 254.0;

// A negative lower limit marks a channel without a usable range; such a channel gets no new rows
// and is not counted for the spectra page.
bool usableRange(const ChannelInfo& channel)
{
    return channel.low >= 0.0;
}

} // namespace

ChannelSelection ChannelSelection::From(const PlotInfos& traces, const PlotPreferences& prefs)
{
    ChannelSelection selection;
    selection.layout = prefs.layout;
    selection.fixedWidth = prefs.fixedWidth;
    selection.fixedWidthValue = prefs.widthA;
    selection.runningWidth = prefs.widthB;
    // NewRow increments before use: with a counter of 7 this is 107 and the first new row gets
    // 108.
    selection.nextId = traces.Counter() + kNewRowIdGap;
    // Traces belong to the same channel when both kind and name agree, as one channel may have
    // several traces.
    const auto shownOf = [&traces](const PlotInfo& channel, int type, bool shownOnly) {
        return std::any_of(traces.begin(), traces.end(), [&](const auto& t) {
            return t->channel.kind == channel.channel.kind && t->channel.name == channel.channel.name &&
                   t->plotType == type && (!shownOnly || t->shown != 0);
        });
    };
    for (const auto& trace : traces) {
        if (trace->plotType == PlotSetting::kChannel)
            selection.channels.push_back(trace->channel);
        // A spectral or mass channel's own trace, its spectrum and its further traces are not rows: the
        // spectra page shows them.
        if (trace->IsSpectralOrMass() && trace->value == PlotInfo::kUnsetValue) {
            if (trace->plotType != PlotSetting::kChannel) {
                selection.insertAllowed = true;
            } else if (usableRange(trace->channel)) {
                selection.insertAllowed = true;
                if (trace->channel.kind == PlotInfo::kSpectral) {
                    ++selection.spectralChannels;
                    // The boxes are shared by all channels of a kind, so one channel with a
                    // matching trace sets the box for all.
                    selection.spectralSpectrum |= shownOf(*trace, PlotSetting::kSpectrum, false) ? 1 : 0;
                    selection.spectralSecond |= shownOf(*trace, PlotSetting::kSpectralTrace, true) ? 1 : 0;
                } else {
                    ++selection.massChannels;
                    selection.massSpectrum |= shownOf(*trace, PlotSetting::kSpectrum, true) ? 1 : 0;
                    selection.massSecond |= shownOf(*trace, PlotSetting::kMassTrace, true) ? 1 : 0;
                }
            }
            continue;
        }
        selection.rows.push_back(
            {trace->shown, trace->channel.name, trace->value, trace->id, trace->channel.kind});
    }
    return selection;
}

int ChannelSelection::PlotsAskedFor() const
{
    const int shown =
        int(std::count_if(rows.begin(), rows.end(), [](const ChannelRow& r) { return r.shown != 0; }));
    // Three shown rows and two spectral channels with both boxes set ask for 3 + 2 * 2 = 7 plots,
    // or 1 + 4 = 5 in a shared plot. With no row shown, the shared plot counts as 0.
    return (layout != 0 ? std::min(shown, 1) : shown) + spectralChannels * (spectralSpectrum + spectralSecond) +
           massChannels * (massSpectrum + massSecond);
}

// Only fills `row`; adding it to `rows` is left to the caller. On false, `row` and `nextId` are
// unchanged.
bool ChannelSelection::NewRow(ChannelRow& row)
{
    const auto channel = std::find_if(channels.begin(), channels.end(), [](const ChannelInfo& c) {
        return (c.kind == PlotInfo::kSpectral || c.kind == PlotInfo::kMass) && usableRange(c);
    });
    if (channel == channels.end())
        return false;
    row = ChannelRow{};
    row.shown = 1;
    row.name = channel->name;
    row.kind = channel->kind;
    // A range of 200 to 400 gives 254, one of 300 to 500 gives the middle, 400.
    row.value = kPreferredWavelength >= channel->low && kPreferredWavelength <= channel->high
                    ? kPreferredWavelength
                    : (channel->low + channel->high) / 2.0;
    row.id = ++nextId;
    return true;
}

std::vector<CString> ChannelSelection::NamesFor(const ChannelRow* row) const
{
    // A plain row cannot change its channel, so its own name is the only choice.
    if (row != nullptr && IsPlain(*row))
        return {row->name};
    std::vector<CString> names;
    for (const ChannelInfo& channel : channels) {
        if (row == nullptr || ((channel.kind == PlotInfo::kSpectral || channel.kind == PlotInfo::kMass) &&
                               usableRange(channel)))
            names.push_back(channel.name);
    }
    return names;
}

const ChannelInfo* ChannelSelection::ChannelNamed(const CString& name) const
{
    for (const ChannelInfo& channel : channels)
        if ((channel.kind == PlotInfo::kSpectral || channel.kind == PlotInfo::kMass) && channel.name == name)
            return &channel;
    return nullptr;
}

void ChannelSelection::TakeOverChannel(ChannelRow& row) const
{
    const ChannelInfo* channel = ChannelNamed(row.name);
    if (channel == nullptr || IsPlain(row) || row.value < 0.0)
        return;
    row.kind = channel->kind;
    // std::clamp needs low <= high; the max keeps that true for a reversed range, where the value
    // becomes `low`. In a range of 200 to 400, 450 becomes 400.
    row.value = std::clamp(row.value, channel->low, std::max(channel->low, channel->high));
}
