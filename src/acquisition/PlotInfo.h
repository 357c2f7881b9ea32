// A live trace of the run-samples plot view: one thing drawn (a plain channel, a spectral channel read at
// one wavelength, a spectrum, a further time trace of a spectral or mass channel), the curve that draws
// it and the pane it is drawn in. `PlotInfos` is the view's list of them, each with an id of its own that
// the acquisition client echoes in the plot data.
#pragma once

#include <framework/core/CObject.h>
#include <framework/core/CString.h>
#include <memory>
#include <model/data/acquisition/PlotSetting.h>
#include <vector>

class CMyPlotControl;
class GrCurve;
class SystemStatus;

class PlotInfo : public CObject
{
    DECLARE_SERIAL(PlotInfo)
public:
    static constexpr double kUnsetValue = -50000.0;
    // Channel kinds.
    static constexpr int kSingleSignal = 2;
    static constexpr int kSpectral = 3;
    static constexpr int kMass = 4;

    PlotInfo() = default;
    // A trace of the channel itself: shown for single-signal channels only.
    explicit PlotInfo(const ChannelInfo& channel);
    // What another trace shows (channel, shown, value and type); no curve, pane or id.
    static std::unique_ptr<PlotInfo> CopyOf(const PlotInfo& other);

    bool IsSpectrum() const { return plotType == PlotSetting::kSpectrum; }
    bool IsSpectralOrMass() const { return channel.kind == kSpectral || channel.kind == kMass; }
    // The setting that asks the client for this trace (without window and pixel width).
    PlotSetting Setting() const;
    // The curve's title; the current wavelength of a plain channel comes from `status`.
    CString GetTitle(const SystemStatus& status) const;

    void Serialize(CArchive& ar) override;

    ChannelInfo channel;
    int shown = 1;
    int plotType = PlotSetting::kChannel;
    double value = kUnsetValue;
    GrCurve* curve = nullptr;       // owned by the pane's plot
    CMyPlotControl* plot = nullptr; // the pane drawing the curve
    int id = 0;
};

// The wavelength a spectral channel's first trace is read at: 254 nm kept within the channel's range;
// false when the range is unusable (negative or empty).
bool DefaultWavelength(const ChannelInfo& channel, double& wavelength);

// An owning list of traces with the counter that gives each appended trace its id.
class PlotInfos
{
public:
    int size() const { return int(m_traces.size()); }
    bool empty() const { return m_traces.empty(); }
    PlotInfo* operator[](int index) const { return m_traces[std::size_t(index)].get(); }
    auto begin() const { return m_traces.begin(); }
    auto end() const { return m_traces.end(); }

    // Appends the trace with the next id; answers it.
    PlotInfo* Append(std::unique_ptr<PlotInfo> trace);
    std::unique_ptr<PlotInfo> Remove(const PlotInfo* trace);
    void Clear();
    int Counter() const { return m_counter; }
    void SetCounter(int counter) { m_counter = counter; }

    // First trace of that kind and type (and for type 1 that value, and with a name that channel name).
    PlotInfo* Find(int kind, int type, double value, const CString& name = CString()) const;
    // First type-0 trace of the channel.
    PlotInfo* FindChannel(const CString& name) const;
    // The trace with the id; with none and a single trace, that one.
    PlotInfo* FindById(int id) const;
    PlotInfo* FindByCurve(const GrCurve* curve) const;

private:
    std::vector<std::unique_ptr<PlotInfo>> m_traces;
    int m_counter = 0;
};
