/*
 * Offers the channels that may get a line in a method set and then carries the choice back into
 * the set. Channel names link the two steps, so rows and lines need not stand in the same order.
 */
#include "ChannelChoice.h"

#include <algorithm>
#include <dialogs/SpectralChannels.h>
#include <model/data/InstMeth.h>
#include <model/data/MethSet.h>

std::vector<ChooseChannel> ChannelsToChoose(const InstMeth* method, const MethSet& set, bool& spectral)
{
    std::vector<ChooseChannel> rows;
    spectral = false;
    const auto add = [&rows](const CString& name) {
        // A name already listed is not added again, so the first source that has it fixes its
        // place.
        if (std::none_of(rows.begin(), rows.end(), [&](const ChooseChannel& row) { return row.name == name; }))
            rows.push_back({name, 1});
    };
    if (method != nullptr)
        for (const InstSetup& setup : method->setups)
            for (const CString& channel : setup.channels) {
                // Spectral channels only raise the flag and get no row.
                if (IsSpectralChannel(setup, channel))
                    spectral = true;
                else
                    add(channel);
            }
    for (const ClonePtr<Chan2DDerived>& channel : set.derivedChannels)
        if (channel)
            add(channel->name);
    for (const GpcChannelSet& channelSet : set.gpcChannelSets)
        add(channelSet.name);
    return rows;
}

bool ApplyChosenChannels(MethSet& set, const std::vector<ChooseChannel>& rows, const CString& placeholder)
{
    bool changed = false;
    for (const ChooseChannel& row : rows) {
        const auto ofRow = [&](const MethSetLine& line) { return line.channel == row.name; };
        // Only a difference between row and line changes the set, so applying the same rows twice
        // returns false the second time. Lines whose channel has no row stay.
        const bool hasLine = std::any_of(set.lines.begin(), set.lines.end(), ofRow);
        if (row.selected != 0 && !hasLine) {
            set.lines.push_back({row.name, placeholder});
            changed = true;
        } else if (row.selected == 0 && hasLine) {
            // The unchosen row's own line goes, not the one at the row's position.
            std::erase_if(set.lines, ofRow);
            changed = true;
        }
    }
    return changed;
}
