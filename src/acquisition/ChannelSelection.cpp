#include "ChannelSelection.h"

#include "PlotInfo.h"
#include "PlotPreferences.h"

#include <algorithm>

ChannelSelection ChannelSelection::From(const PlotInfos& traces, const PlotPreferences& prefs)
{
    ChannelSelection selection;
    selection.layout = prefs.layout;
    selection.fixedWidth = prefs.fixedWidth;
    selection.fixedWidthValue = prefs.widthA;
    selection.runningWidth = prefs.widthB;
    for (const auto& trace : traces) {
        // A spectral or mass channel's own trace, its spectrum and its further traces are not rows: the
        // spectra they show are kept as they are.
        if (trace->IsSpectralOrMass() && trace->value == PlotInfo::kUnsetValue) {
            if (trace->plotType != PlotSetting::kChannel && trace->shown != 0)
                ++selection.spectraPlots;
            continue;
        }
        selection.rows.push_back({trace->shown, trace->channel.name, trace->value, trace->id});
    }
    return selection;
}

int ChannelSelection::PlotsAskedFor() const
{
    const int shown =
        int(std::count_if(rows.begin(), rows.end(), [](const ChannelRow& r) { return r.shown != 0; }));
    return (layout != 0 ? std::min(shown, 1) : shown) + spectraPlots;
}
