// Peaks that are named after their number can also carry their channel, so that the components a method
// finds on several channels stay apart. Whoever names them asks the person once.
#pragma once

// Asks whether names made from numbers carry the channel; true for Yes (No is the default button).
bool AskChannelInNames();
