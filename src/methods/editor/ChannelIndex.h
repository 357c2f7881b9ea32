// The channel number a channel's label names, as the instrument bars read it: "Channel 3" and "Ch3" name
// the instrument's third channel (2, counted from 0), a multi-channel detector's "RQL SIM-4" its fourth.
// A label that names no number answers 0, the first channel.
#pragma once

#include <framework/core/CString.h>

// The words a label is read by: the marker of a detector that numbers its channels "SIM-n", and the
// short and long channel words.
struct ChannelLabelWords
{
    CString detectorMarker;
    CString shortWord;
    CString longWord;
};

// The tree bar's reading: the detector marker's channels by their "SIM-" number.
int ParseChannelIndex(const CString& label, const ChannelLabelWords& words);
// The tool bar's reading: a detector marker's channel is always the first.
int ParseToolbarChannelIndex(const CString& label, const ChannelLabelWords& words);
