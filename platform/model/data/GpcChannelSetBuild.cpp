/*
 * Turns detector setups into a channel set plus the derived channels it refers to, and later
 * checks that set against the channels an injection really has. The two sides meet through names:
 * Build gives a derived channel and its entry in the set the same name, and IsComplete looks the
 * channel up by it and tests its sources. Build appends to the caller's list without clearing it,
 * so a second call adds the channels again.
 */
#include <algorithm>
#include <model/data/Chan2DDeriveds.h>
#include <model/data/GpcChannelSet.h>
#include <model/data/InstSetupGPCV.h>
#include <model/data/InstSetupLS.h>

namespace {

std::unique_ptr<Chan2DDerived> viscometerChannelOf(const InstSetupGPCV& setup, const CString& name)
{
    auto c = std::make_unique<Chan2DDerived>();
    c->name = name;
    c->sourceKind = 0;
    c->firstChannel = setup.firstChannel;
    // In this mode a second channel named in the setup is ignored and combinationKind keeps its
    // default.
    const bool single = setup.modeB == 1;
    if (!single)
        c->secondChannel = setup.secondChannel;
    // Tested on the new channel, not the setup, so it is false in single mode and also when the
    // setup names no second channel.
    const bool twoSources = !c->secondChannel.IsEmpty();
    if (twoSources)
        c->firstFactor = setup.firstFactor;
    // With one source the setup's first factor goes into the second slot, and firstFactor keeps
    // its default.
    c->secondFactor = twoSources ? setup.secondFactor : setup.firstFactor;
    c->timeOffset = c->secondTimeOffset = setup.timeOffset;
    if (!single)
        c->combinationKind = twoSources ? 5 : 2;
    return c;
}

bool acquiredChannel(const std::vector<CString>& channels, const CString& name)
{
    return std::find(channels.begin(), channels.end(), name) != channels.end();
}

} // namespace

CString GpcChannelSet::LightScatteringChannelName(const CString& prefix, const LSCalibChannel& channel)
{
    CString trimmed = channel.name;
    trimmed.TrimRight();
    CString name = prefix + "_" + trimmed;
    // The angle is cut, not rounded: prefix "LS", channel "A " and angle 90.7 give "LS_A_90".
    if (channel.IsValidGeoAngle())
        name.AppendFormat("_%d", int(channel.angle));
    return name;
}

GpcChannelSet GpcChannelSet::Build(const InstSetupGPCV* viscometer, const InstSetupLS* lightScattering,
                                   const GpcChannelSetNames& names, Chan2DDeriveds& derived)
{
    GpcChannelSet set;
    if (viscometer) {
        set.name = names.viscometrySet;
        set.concentrationChannel = viscometer->concentrationChannel;
        set.flagA = viscometer->modeA == 1;
        set.flagB = viscometer->modeB == 1;
        set.viscometerChannel = names.viscometerChannel;
        derived.emplace_back(viscometerChannelOf(*viscometer, names.viscometerChannel));
    }
    // Runs after the viscometer block so that its name, concentration channel and flagA replace
    // the ones set there; flagB stays.
    if (lightScattering) {
        set.name = viscometer ? names.bothSet : names.lightScatteringSet;
        set.concentrationChannel = lightScattering->concentrationChannel;
        set.flagA = lightScattering->modeA == 1;
        for (const LSCalibChannel& channel : lightScattering->calibChannels) {
            auto c = std::make_unique<Chan2DDerived>();
            c->name = LightScatteringChannelName(names.lightScatteringPrefix, channel);
            // The source keeps its untrimmed name, since IsComplete compares it exactly with the
            // acquired names.
            c->firstChannel = channel.name;
            c->timeOffset = c->secondTimeOffset = lightScattering->timeOffset;
            // Must come before the move below, which leaves `c` empty.
            set.lightScatteringLines.push_back({c->name, 1});
            derived.emplace_back(std::move(c));
        }
    }
    return set;
}

bool GpcChannelSet::IsComplete(const Chan2DDeriveds& derived, const std::vector<CString>& injectionChannels,
                               bool viscometry, bool lightScattering) const
{
    // Needed whichever detectors are requested.
    if (!acquiredChannel(injectionChannels, concentrationChannel))
        return false;
    if (viscometry) {
        const Chan2DDerived* c = derived.Find(viscometerChannel);
        // An acquired channel of the same name would make the derived one ambiguous. The second
        // source is tested only if there is one.
        if (acquiredChannel(injectionChannels, viscometerChannel) || !c ||
            !acquiredChannel(injectionChannels, c->firstChannel) ||
            (!c->secondChannel.IsEmpty() && !acquiredChannel(injectionChannels, c->secondChannel)))
            return false;
    }
    // An empty list passes here; HasLightScattering is the test for having lines.
    if (lightScattering)
        for (const LSChannelSetLine& line : lightScatteringLines) {
            const Chan2DDerived* c = derived.Find(line.channel);
            if (!c || !acquiredChannel(injectionChannels, c->firstChannel))
                return false;
        }
    return true;
}
