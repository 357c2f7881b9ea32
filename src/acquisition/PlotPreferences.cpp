/*
 * Turns live traces into a stored record and back. UpdateFrom takes the traces into the entries,
 * Serialize writes or reads them, and BuildTraces makes traces for a list of channels.
 * Single-signal channels are matched to their entry by name and updated in place, while spectral
 * and mass entries are replaced as a group. The entries list is typed for PlotInfo but must hold
 * PlotPreference objects, because entryOf casts without a check.
 */
#include "PlotPreferences.h"

#include "CMyPlotControl.h"

#include <framework/core/CArchive.h>
#include <views/PlotDrawable2D.h>

namespace {

constexpr unsigned kStoredFixedYScale = 0x10002;
constexpr unsigned kStoredFixedYScaleLegendBit = 0x0002;

} // namespace

IMPLEMENT_SERIAL(PlotDrawDef, CObject, 1)
IMPLEMENT_SERIAL(PlotPreference, PlotInfo, 1)
IMPLEMENT_SERIAL(PlotPreferences, CObject, 1)

PlotPreference::PlotPreference(const PlotInfo& trace) : PlotInfo(trace.channel)
{
    shown = trace.shown;
    plotType = trace.plotType;
    value = trace.value;
    if (trace.plot != nullptr) {
        definition = std::make_unique<PlotDrawDef>(trace.plot->GetDefinition());
        features = trace.plot->GetFeatures();
    }
}

std::unique_ptr<PlotPreference> PlotPreference::FromPlain(const PlotInfo& plain)
{
    // Wraps a plain PlotInfo so that the entries list keeps to PlotPreference objects. Append
    // later gives the entry a new id in place of the one copied here.
    auto entry = std::make_unique<PlotPreference>();
    entry->channel = plain.channel;
    entry->shown = plain.shown;
    entry->plotType = plain.plotType;
    entry->value = plain.value;
    entry->id = plain.id;
    return entry;
}

void PlotPreference::CopyFrom(const PlotInfo& trace)
{
    shown = trace.shown;
    // Without a pane, the look stored earlier is kept rather than cleared.
    if (trace.plot == nullptr)
        return;
    definition = std::make_unique<PlotDrawDef>(trace.plot->GetDefinition());
    features = trace.plot->GetFeatures();
}

void PlotPreference::ApplyTo(PlotInfo& trace) const
{
    trace.shown = shown;
    if (trace.plot != nullptr) {
        // An entry without a definition leaves the pane's own in place, but its features are still
        // set.
        if (definition)
            trace.plot->SetDefinition(*definition);
        trace.plot->SetFeatures(features);
    }
    if (trace.IsSpectralOrMass()) {
        trace.value = value;
        trace.plotType = plotType;
    }
}

void PlotPreference::Serialize(CArchive& ar)
{
    PlotInfo::Serialize(ar);
    if (ar.IsStoring()) {
        // A null definition is written as a null object and reads back as null, so the features
        // keep their place in the record.
        ar.WriteObject(definition.get());
        ar << int32_t(features);
        return;
    }
    definition.reset(static_cast<PlotDrawDef*>(ar.ReadNewObject(RUNTIME_CLASS(PlotDrawDef))));
    int32_t storedFeatures = 0;
    ar >> storedFeatures;
    // Both bits must be set for the move below: 0x10003 becomes 0x10001 plus FeatureFixedYScale,
    // while 0x0002 alone is left as it is.
    features = unsigned(storedFeatures);
    // Older records carry a fixed y scale as 0x10002, inside the legend styles, which have only style 1:
    // the bit moves to the fixed scale's own.
    if ((features & kStoredFixedYScale) == kStoredFixedYScale)
        features = (features & ~kStoredFixedYScaleLegendBit) | PlotDrawable2D::FeatureFixedYScale;
}

void PlotPreferences::Reset()
{
    layout = 0;
    loaded = 0;
    fixedWidth = 0;
    widthA = kDefaultWidth;
    widthB = kDefaultWidth;
    entries.Clear();
    // Clear keeps the counter, so it is set back separately and ids start at 1 again.
    entries.SetCounter(0);
}

PlotPreference* PlotPreferences::entryOf(const PlotInfo* info)
{
    return static_cast<PlotPreference*>(const_cast<PlotInfo*>(info));
}

void PlotPreferences::BuildTraces(PlotInfos& traces, const ChannelInfos& channels) const
{
    for (const ChannelInfo& channel : channels) {
        // Each channel first gets a plain trace, hidden unless the kind is single-signal. With
        // `loaded` at 0, a spectral channel of 190 to 400 yields two traces: this hidden one and a
        // shown one at 254. New traces have no pane, so ApplyTo sets no look here.
        PlotInfo* trace = traces.Append(std::make_unique<PlotInfo>(channel));
        switch (channel.kind) {
        case PlotInfo::kSingleSignal:
            if (const PlotInfo* entry = entries.Find(PlotInfo::kSingleSignal, PlotSetting::kChannel,
                                                     PlotInfo::kUnsetValue, channel.name))
                entryOf(entry)->ApplyTo(*trace);
            break;
        case PlotInfo::kSpectral:
            // The flag decides, not a matching entry: once it is set, a channel without entries
            // gets no default trace.
            if (loaded != 0) {
                recreateTraces(traces, channel);
            } else if (double wavelength = 0.0; DefaultWavelength(channel, wavelength)) {
                auto atWavelength = std::make_unique<PlotInfo>(channel);
                atWavelength->plotType = PlotSetting::kAtWavelength;
                atWavelength->shown = 1;
                atWavelength->value = wavelength;
                traces.Append(std::move(atWavelength));
            }
            break;
        case PlotInfo::kMass:
            if (loaded != 0) {
                recreateTraces(traces, channel);
            } else {
                auto massTrace = std::make_unique<PlotInfo>(channel);
                massTrace->plotType = PlotSetting::kMassTrace;
                massTrace->shown = 1;
                traces.Append(std::move(massTrace));
            }
            break;
        default:
            break;
        }
    }
}

void PlotPreferences::recreateTraces(PlotInfos& traces, const ChannelInfo& channel) const
{
    for (const auto& entry : entries) {
        if (entry->channel.kind != channel.kind || entry->channel.name != channel.name)
            continue;
        auto trace = std::make_unique<PlotInfo>(channel);
        entryOf(entry.get())->ApplyTo(*trace);
        trace->value = entry->value;
        trace->plotType = entry->plotType;
        trace->shown = entry->shown;
        traces.Append(std::move(trace));
    }
}

void PlotPreferences::UpdateFrom(const PlotInfos& traces)
{
    // Spectral and mass entries are stored afresh from the traces of their kind.
    for (const auto& trace : traces) {
        if (!trace->IsSpectralOrMass())
            continue;
        // Collected first, because removing from the list while iterating over it would invalidate
        // the iteration. Entries of the kind go whatever their channel name; a kind with no live
        // trace keeps its entries.
        std::vector<const PlotInfo*> ofKind;
        for (const auto& entry : entries)
            if (entry->channel.kind == trace->channel.kind)
                ofKind.push_back(entry.get());
        for (const PlotInfo* entry : ofKind)
            entries.Remove(entry);
    }
    // Needs a pass of its own: removing and storing in one loop would drop the entry just stored
    // for an earlier trace of the same kind.
    for (const auto& trace : traces) {
        if (trace->channel.kind == PlotInfo::kSingleSignal) {
            if (PlotInfo* entry = entries.Find(PlotInfo::kSingleSignal, PlotSetting::kChannel,
                                               PlotInfo::kUnsetValue, trace->channel.name))
                entryOf(entry)->CopyFrom(*trace);
            else
                entries.Append(std::make_unique<PlotPreference>(*trace));
        } else if (trace->IsSpectralOrMass() && trace->plotType >= PlotSetting::kAtWavelength &&
                   trace->plotType <= PlotSetting::kSpectralTrace) {
            // The plain trace of a spectral or mass channel is not stored; BuildTraces makes it
            // anew.
            entries.Append(std::make_unique<PlotPreference>(*trace));
        }
    }
    loaded = 1;
}

void PlotPreferences::Serialize(CArchive& ar)
{
    ar.SerializeClass(RUNTIME_CLASS(PlotPreferences));
    if (ar.IsStoring()) {
        ar << int32_t(layout) << int32_t(fixedWidth) << widthA << widthB << int32_t(loaded);
        ar.WriteCount(std::size_t(entries.size()));
        for (const auto& entry : entries)
            ar.WriteObject(entry.get());
        return;
    }
    int32_t storedLayout = 0, storedFixed = 0, storedLoaded = 0;
    ar >> storedLayout >> storedFixed >> widthA >> widthB >> storedLoaded;
    layout = storedLayout;
    fixedWidth = storedFixed;
    loaded = storedLoaded;
    entries.Clear();
    try {
        const std::size_t count = ar.ReadCount();
        for (std::size_t i = 0; i < count; ++i) {
            // Asking for PlotInfo accepts plain records and the derived PlotPreference alike. A
            // PlotPreference is released to the list, while a plain object is copied by FromPlain
            // and then deleted with `read`.
            std::unique_ptr<CObject> read(ar.ReadNewObject(RUNTIME_CLASS(PlotInfo)));
            if (read == nullptr)
                continue;
            if (read->IsKindOf(RUNTIME_CLASS(PlotPreference)))
                entries.Append(std::unique_ptr<PlotInfo>(static_cast<PlotInfo*>(read.release())));
            else
                entries.Append(PlotPreference::FromPlain(*static_cast<PlotInfo*>(read.get())));
        }
    } catch (...) {
        // A failed read leaves no partial list, but the layout, widths and flags read before it
        // stay.
        entries.Clear();
        throw;
    }
}
