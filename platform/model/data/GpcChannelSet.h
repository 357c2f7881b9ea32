// A GPC channel set of a method set: the concentration channel with the viscometer channel and the
// light-scattering channels processed together with it. A method-set line names a channel set by its name.
#pragma once

#include <framework/core/CString.h>
#include <vector>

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
};

class GpcChannelSets : public std::vector<GpcChannelSet>
{
public:
    // The channel set of that name, or null.
    const GpcChannelSet* Find(const CString& name) const;
};
