// A GPC channel set of a method set: the concentration channel with the viscometer channel and the
// light-scattering channels processed together with it. A method-set line names a channel set by its name.
#pragma once

#include <framework/core/CString.h>
#include <vector>

class Chan2DDeriveds;
class InstSetupGPCV;
class InstSetupLS;
class LSCalibChannel;

// The names a built channel set and its derived channels take; the review gives its resource texts.
struct GpcChannelSetNames
{
    CString viscometrySet;
    CString lightScatteringSet;
    CString bothSet;
    CString viscometerChannel;
    CString lightScatteringPrefix;
};

struct LSChannelSetLine
{
    CString channel;
    int use = 1;
    friend bool operator==(const LSChannelSetLine&, const LSChannelSetLine&) = default;
};

struct GpcChannelSet
{
    CString name;
    CString concentrationChannel;
    CString viscometerChannel; // the derived viscometer channel
    bool flagA = false;        // the detector setup's mode A is 1
    bool flagB = false;        // the viscometer has a single source
    std::vector<LSChannelSetLine> lightScatteringLines;

    bool HasViscometry() const { return !concentrationChannel.IsEmpty() && !viscometerChannel.IsEmpty(); }
    bool HasLightScattering() const
    {
        return !concentrationChannel.IsEmpty() && !lightScatteringLines.empty();
    }
    friend bool operator==(const GpcChannelSet&, const GpcChannelSet&) = default;

    // The set for the detectors whose setups are given (one or both), from the instrument method: the
    // viscometer's derived channel combines its one or two sources (kind 2 or 5; as it is when the
    // setup's mode B is 1), each light-scattering calibration channel becomes a derived channel and a
    // line. The derived channels are appended to `derived`. With both setups the light-scattering
    // setup's concentration channel and mode A win (GpcChannelSetBuild.cpp).
    static GpcChannelSet Build(const InstSetupGPCV* viscometer, const InstSetupLS* lightScattering,
                               const GpcChannelSetNames& names, Chan2DDeriveds& derived);
    // prefix + "_" + the channel's name without trailing blanks, then "_<whole degrees>" for a valid angle.
    static CString LightScatteringChannelName(const CString& prefix, const LSCalibChannel& channel);
    // Whether the injection's 2D channels hold every channel the set needs for the request: the
    // concentration channel; for viscometry a viscometer channel that is no acquired channel's name and
    // names a derived channel whose sources were acquired; for light scattering lines that each name a
    // derived channel whose first source was acquired.
    bool IsComplete(const Chan2DDeriveds& derived, const std::vector<CString>& injectionChannels,
                    bool viscometry, bool lightScattering) const;
};

class GpcChannelSets : public std::vector<GpcChannelSet>
{
public:
    // The channel set of that name, or null.
    const GpcChannelSet* Find(const CString& name) const;
};
