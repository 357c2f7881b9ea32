/*
 * Looks up a setup's channels in the instrument catalogue and keeps those that record spectra or
 * mass spectra. Both public functions rest on one lookup, which answers null alike for an unknown
 * instrument type, an unknown channel name and a channel of another kind. A channel the catalogue
 * does not know is therefore treated as not spectral.
 */
#include "SpectralChannels.h"

#include <algorithm>
#include <instruments/InstrumentCatalogue.h>
#include <model/data/InstMeth.h>

namespace {

// The kinds of catalogue channel whose data are spectra and mass spectra (InstrumentChannel::kind).
constexpr int kSpectralChannelKind = 3;
constexpr int kMassChannelKind = 4;

const InstrumentChannel* spectralChannelOf(const InstSetup& setup, const CString& channel)
{
    const InstrumentType* type = InstrumentCatalogue::Instance().Find(setup.GetType(), setup.model.toQString());
    if (type == nullptr)
        return nullptr;
    const auto known = std::find_if(type->channels.begin(), type->channels.end(), [&](const InstrumentChannel& c) {
        return c.name == channel.toQString() && (c.kind == kSpectralChannelKind || c.kind == kMassChannelKind);
    });
    return known != type->channels.end() ? &*known : nullptr;
}

} // namespace

bool IsSpectralChannel(const InstSetup& setup, const CString& channel)
{
    return spectralChannelOf(setup, channel) != nullptr;
}

std::vector<SpectralChannel> SpectralChannelsOf(const InstMeth& method)
{
    std::vector<SpectralChannel> found;
    for (const InstSetup& setup : method.setups)
        for (const CString& name : setup.channels) {
            const InstrumentChannel* channel = spectralChannelOf(setup, name);
            // The first setup in which a name is spectral decides its kind and range; the same
            // name in a later setup adds nothing.
            const bool listed = std::any_of(found.begin(), found.end(),
                                            [&](const SpectralChannel& c) { return c.name == name; });
            if (channel != nullptr && !listed)
                found.push_back({name, channel->kind == kMassChannelKind, channel->low, channel->high});
        }
    return found;
}
