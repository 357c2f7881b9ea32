// The channels a method set names that its instrument method no longer acquires.
#include <algorithm>
#include <model/data/MethSet.h>

namespace {

bool methSetDanglesListed(const std::vector<CString>& names, const CString& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

// Derived channels are settled first, because the GPC sets are judged by which of them stay. With
// only "A" acquired, a derived channel "D" computed from "A" and "B" dangles, and so does a GPC
// set whose viscometer channel is "D".
MethSet::DanglingNames MethSet::Dangles(const std::vector<CString>& channels) const
{
    DanglingNames dangling;
    const auto acquired = [&](const CString& name) { return methSetDanglesListed(channels, name); };
    for (const ClonePtr<Chan2DDerived>& channel : derivedChannels) {
        if (!channel)
            continue;
        // A channel of 3D data or of GPC detectors is computed from its sources: all must be acquired.
        if (!acquired(channel->firstChannel) || (!channel->secondChannel.IsEmpty() && !acquired(channel->secondChannel)))
            dangling.derived.push_back(channel->name);
    }
    const auto derivedStays = [&](const CString& name) {
        return derivedChannels.Find(name) != nullptr && !methSetDanglesListed(dangling.derived, name);
    };
    // The concentration channel is tested against the acquired names, while viscometer and light
    // scattering channels must be derived ones. An empty viscometer name means the set has none
    // and is no loss.
    for (const GpcChannelSet& set : gpcChannelSets) {
        bool lost = !acquired(set.concentrationChannel);
        lost = lost || (!set.viscometerChannel.IsEmpty() && !derivedStays(set.viscometerChannel));
        for (const LSChannelSetLine& line : set.lightScatteringLines)
            lost = lost || !derivedStays(line.channel);
        if (lost)
            dangling.gpcSets.push_back(set.name);
    }
    for (const MethSetLine& line : lines) {
        // A derived channel or GPC set that dangles itself still counts as naming its line here;
        // RemoveDangling drops that line through the other two lists.
        const bool named = acquired(line.channel) || derivedChannels.Find(line.channel) != nullptr ||
                           gpcChannelSets.Find(line.channel) != nullptr;
        if (!named && !methSetDanglesListed(dangling.lines, line.channel))
            dangling.lines.push_back(line.channel);
    }
    return dangling;
}

// DeleteDerivedChan returns before touching lines when the channel is already gone, so the last
// loop goes through the derived names again to clear leftover lines.
void MethSet::RemoveDangling(const DanglingNames& names)
{
    for (const CString& name : names.derived)
        DeleteDerivedChan(name);
    std::erase_if(gpcChannelSets,
                  [&](const GpcChannelSet& set) { return methSetDanglesListed(names.gpcSets, set.name); });
    for (const std::vector<CString>* listed : {&names.lines, &names.derived, &names.gpcSets})
        for (std::vector<MethSetLine>* list : {&lines, &secondLines})
            std::erase_if(*list, [&](const MethSetLine& line) { return methSetDanglesListed(*listed, line.channel); });
}
