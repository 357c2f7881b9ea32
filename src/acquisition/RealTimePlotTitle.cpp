/*
 * Builds the title of a live trace by switching on the plot type of its setting. Channel and
 * spectrum plots go through a helper, the other listed types are put together in LiveTraceTitle
 * itself, and an unlisted type gives an empty title. Fixed words come from string resources, names
 * and numbers from the channel, the setting and the system status.
 */
#include "RealTimePlotTitle.h"

#include <model/data/acquisition/SystemStatus.h>
#include <resources/Resources.h>
#include <resources/expressbar_ids.h>

CString FirstLineOf(const CString& text)
{
    // Whichever of CR and LF comes first ends the line: "UV\r\nleft" gives "UV", and a text that
    // starts with a break gives an empty string.
    const int end = text.FindOneOf("\r\n");
    return end < 0 ? text : text.Left(end);
}

namespace {

CString channelTraceTitle(const ChannelInfo& channel, const SystemStatus& status)
{
    CString title = FirstLineOf(channel.label);
    if (title.IsEmpty())
        title = channel.name;
    const double wavelength = status.CurrentWavelength(channel.instType, channel.detectorChannel);
    // A reading of exactly -50000.0 adds no wavelength, so the title stays the label or name
    // alone.
    if (wavelength != -50000.0)
        title += Resources::format(IDS_LIVE_TITLE_WAVELENGTH, wavelength);
    return title;
}

CString spectrumTraceTitle(const ChannelInfo& channel)
{
    if (channel.kind != 4)
        return channel.name;
    const CString mass = Resources::string(IDS_LIVE_TITLE_MASS_SPECTRUM);
    return channel.name.IsEmpty() ? mass : channel.name + " - " + mass;
}

} // namespace

CString LiveTraceTitle(const PlotSetting& setting, const ChannelInfo& channel, const SystemStatus& status)
{
    switch (setting.plotType) {
    case PlotSetting::kChannel:
        return channelTraceTitle(channel, status);
    case PlotSetting::kAtWavelength: {
        CString title = Resources::format(IDS_LIVE_TITLE_AT_WAVELENGTH, channel.name, setting.value);
        const CString label = FirstLineOf(channel.label);
        return label.IsEmpty() ? title : title + " - " + label;
    }
    case PlotSetting::kSpectrum:
        return spectrumTraceTitle(channel);
    case PlotSetting::kMassTrace:
        if (channel.name.IsEmpty())
            return Resources::format(IDS_LIVE_TITLE_MASS_RANGE, int(channel.low), int(channel.high));
        return channel.name + " " + Resources::string(IDS_LIVE_TITLE_TIC);
    case PlotSetting::kSpectralTrace:
        if (channel.name.IsEmpty())
            return Resources::format(IDS_LIVE_TITLE_SPECTRAL_RANGE, channel.low, channel.high);
        return channel.name + " " + Resources::string(IDS_LIVE_TITLE_MAX_PLOT);
    default:
        return CString();
    }
}
