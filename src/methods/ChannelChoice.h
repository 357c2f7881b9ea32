// The channels of a method set that may get a line, as the channel chooser offers them, and the lines
// that a choice makes or removes.
#pragma once

#include <framework/core/CString.h>
#include <vector>

class InstMeth;
class MethSet;

// A row of the chooser: a channel and whether it gets a line.
struct ChooseChannel
{
    CString name;
    int selected = 0;
};

// The instrument method's active channels that a line processes as they are, then the set's derived
// channels and GPC channel sets, each chosen. Channels of PDA and MS data get no row (their lines are
// derived channels): `spectral` tells whether the method acquires any.
std::vector<ChooseChannel> ChannelsToChoose(const InstMeth* method, const MethSet& set, bool& spectral);

// A chosen row's channel without a line gets one that names `placeholder`; the line of an unchosen row's
// own channel goes, wherever it stands in the set. True when the set changed.
bool ApplyChosenChannels(MethSet& set, const std::vector<ChooseChannel>& rows, const CString& placeholder);
