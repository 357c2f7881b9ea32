// The pump the purge wizard drives: the first pump whose flows run through acquisition channels 31241
// (pump A) and 31242 (pump B), a binary pump. Its two flows are the parts of the pump's total flow that
// its composition gives each channel, so setting them sets the total and the composition together.
#pragma once

#include <model/data/acquisition/Flow.h>

namespace purge {

inline constexpr int kChannelA = 31241;
inline constexpr int kChannelB = 31242;

// The pump entry among the flows, or null.
OneFlow* FindPumpEntry(Flow& flows);
// Pump A's and pump B's flow, mL/min.
double FlowA(const OneFlow& entry);
double FlowB(const OneFlow& entry);
// Sets the entry's total flow and composition for the two flows (negative ones count as 0); both 0 keep
// the composition.
void SetFlows(OneFlow& entry, double flowA, double flowB);
// A flow counts as reached when it equals the requested one to the microlitre, both cut, not rounded.
bool FlowReached(double flow, double requested);

} // namespace purge
