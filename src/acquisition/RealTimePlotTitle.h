// The title of a live-plot trace: what the setting asks of its channel, in the words of the plot type.
#pragma once

#include <framework/core/CString.h>
#include <model/data/acquisition/PlotSetting.h>

class SystemStatus;

// The text up to the first line break.
CString FirstLineOf(const CString& text);
CString LiveTraceTitle(const PlotSetting& setting, const ChannelInfo& channel, const SystemStatus& status);
