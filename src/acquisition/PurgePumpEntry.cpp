#include "PurgePumpEntry.h"

#include <algorithm>
#include <cmath>

namespace purge {

namespace {

// A flow split by the composition carries the division's last-bit error; the pump knows its flows to far
// less than a nanolitre, and the reached test cuts, so the error must not reach it.
double purgeSplitFlow(double total, double percent)
{
    return std::round(total * percent / 100.0 * 1e6) / 1e6;
}

} // namespace

OneFlow* FindPumpEntry(Flow& flows)
{
    const auto it = std::find_if(flows.begin(), flows.end(), [](const OneFlow& pump) {
        return pump.channelIds[0] == kChannelA && pump.channelIds[1] == kChannelB;
    });
    return it != flows.end() ? &*it : nullptr;
}

double FlowA(const OneFlow& entry)
{
    return purgeSplitFlow(entry.flowRate, entry.composition[0]);
}

double FlowB(const OneFlow& entry)
{
    return purgeSplitFlow(entry.flowRate, entry.composition[1]);
}

void SetFlows(OneFlow& entry, double flowA, double flowB)
{
    flowA = std::max(flowA, 0.0);
    flowB = std::max(flowB, 0.0);
    const double total = flowA + flowB;
    entry.flowRate = total;
    if (total <= 0.0)
        return;
    entry.composition[0] = flowA / total * 100.0;
    entry.composition[1] = 100.0 - entry.composition[0];
    entry.composition[2] = 0.0;
    entry.composition[3] = 0.0;
}

bool FlowReached(double flow, double requested)
{
    return static_cast<long long>(flow * 1000.0) == static_cast<long long>(requested * 1000.0);
}

} // namespace purge
