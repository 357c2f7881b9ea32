// What the run-samples plot view keeps per system: the layout, the time-window widths and, per trace
// the user shaped, its shown flag, type, value, channel and the look of its pane. Stored under
// ("<system> on <node>", "Plot Settings") only when the store asks every window to save now.
#pragma once

#include "PlotInfo.h"

#include <views/DrawDef2D.h>

// A pane's look as an object of the record.
class PlotDrawDef : public CObject, public DrawDef2D
{
    DECLARE_SERIAL(PlotDrawDef)
public:
    PlotDrawDef() = default;
    explicit PlotDrawDef(const DrawDef2D& from) : DrawDef2D(from) {}
    void Serialize(CArchive& ar) override { DrawDef2D::Serialize(ar); }
};

// A stored trace: the trace, with its pane's definition and features when it had a pane.
class PlotPreference : public PlotInfo
{
    DECLARE_SERIAL(PlotPreference)
public:
    PlotPreference() = default;
    // The trace as it is now (no definition when it has no pane).
    explicit PlotPreference(const PlotInfo& trace);
    // A plain stored trace: no definition, no features.
    static std::unique_ptr<PlotPreference> FromPlain(const PlotInfo& plain);

    // Takes the trace's shown flag and, when it has a pane, the pane's look.
    void CopyFrom(const PlotInfo& trace);
    // Gives the trace the stored shown flag (and value and type for spectral and mass channels) and,
    // when it has a pane, the stored look.
    void ApplyTo(PlotInfo& trace) const;

    void Serialize(CArchive& ar) override;

    std::unique_ptr<PlotDrawDef> definition;
    unsigned features = 0;
};

class PlotPreferences : public CObject
{
    DECLARE_SERIAL(PlotPreferences)
public:
    static constexpr double kDefaultWidth = 10.0;

    // Back to what a system without a stored record gets.
    void Reset();
    // The traces of `channels` with the stored entries applied (a spectral channel with no stored
    // entries gets a shown trace at its default wavelength, a mass channel a shown further trace).
    void BuildTraces(PlotInfos& traces, const ChannelInfos& channels) const;
    // Keeps the traces as they are now: plain channels by name, and every wavelength, spectrum and
    // further trace of spectral and mass channels.
    void UpdateFrom(const PlotInfos& traces);

    void Serialize(CArchive& ar) override;

    int layout = 0; // 0: a pane per trace; otherwise one shared pane (1: every title in slot 1)
    int loaded = 0; // entries were taken from traces at least once
    int fixedWidth = 0;
    double widthA = kDefaultWidth; // outside run state 2 (when not fixed: the run length)
    double widthB = kDefaultWidth; // in run state 2
    PlotInfos entries;

private:
    void recreateTraces(PlotInfos& traces, const ChannelInfo& channel) const;
    static PlotPreference* entryOf(const PlotInfo* info);
};
