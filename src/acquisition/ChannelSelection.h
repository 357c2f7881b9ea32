// What the channel choices of the plot view edit: copies of the listed traces (plain channels and the
// wavelength and further traces of spectral and mass channels), the layout and the time-axis widths.
#pragma once

#include <framework/core/CString.h>
#include <vector>

class PlotInfos;
class PlotPreferences;

struct ChannelRow
{
    int shown = 0;
    CString name;
    double value = 0.0;
    int id = 0;
};

struct ChannelSelection
{
    // The rows of the traces the view lists, with its layout and widths.
    static ChannelSelection From(const PlotInfos& traces, const PlotPreferences& prefs);
    // How many plots the choice asks for: one per shown row, or one for all of them in a shared plot, and
    // one per spectrum or further trace kept.
    int PlotsAskedFor() const;

    std::vector<ChannelRow> rows;
    int layout = 0;
    int fixedWidth = 0;
    double fixedWidthValue = 10.0; // width A when fixed
    double runningWidth = 10.0;    // width B
    int spectraPlots = 0;
};
