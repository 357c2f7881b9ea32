// What the channel choices of the plot view edit: copies of the listed traces (plain channels and the
// wavelength and mass traces of spectral and mass channels), the layout, the time-axis widths and
// which spectra and further traces the spectral and mass channels show.
#pragma once

#include <framework/core/CString.h>
#include <model/data/acquisition/PlotSetting.h>
#include <vector>

class PlotInfos;
class PlotPreferences;

struct ChannelRow
{
    int shown = 0;
    CString name;
    double value = 0.0;
    int id = 0;
    int kind = 2; // the channel's kind: plain rows carry no value
};

struct ChannelSelection
{
    // The rows of the traces the view lists, with its layout, widths and spectra.
    static ChannelSelection From(const PlotInfos& traces, const PlotPreferences& prefs);
    // How many plots the choice asks for: one per shown row, or one for all of them in a shared plot, and
    // one per spectrum or further trace of each spectral and mass channel.
    int PlotsAskedFor() const;

    static bool IsPlain(const ChannelRow& row) { return row.kind != 3 && row.kind != 4; }
    // A new row (shown, at 254 nm kept within range or else mid-range) for the first spectral or mass
    // channel whose range is usable; false when there is none.
    bool NewRow(ChannelRow& row);
    // The names the row's channel drop-down offers (null: no row).
    std::vector<CString> NamesFor(const ChannelRow* row) const;
    // The spectral or mass channel of that name, or null.
    const ChannelInfo* ChannelNamed(const CString& name) const;
    // After the row's channel name changed: the row's kind follows the channel and its value is moved
    // into the channel's range.
    void TakeOverChannel(ChannelRow& row) const;

    std::vector<ChannelRow> rows;
    std::vector<ChannelInfo> channels; // every channel, in the view's order
    int layout = 0;
    int fixedWidth = 0;
    double fixedWidthValue = 10.0; // width A when fixed
    double runningWidth = 10.0;    // width B
    bool insertAllowed = false;
    int nextId = 0;
    // The spectra page: how many channels of each kind, and its four boxes.
    int spectralChannels = 0;
    int massChannels = 0;
    int spectralSpectrum = 0;
    int spectralSecond = 0;
    int massSpectrum = 0;
    int massSecond = 0;
};
