// Draws the baselines under detected peaks. Peaks that touch at valleys form a cluster with one straight
// baseline from the cluster's start to its end and drop lines at the valleys; a valley that lies below
// that baseline separates the cluster into baseline-resolved parts; valley-to-valley ranges turn
// valleys into baseline points; forced-baseline ranges put one straight line under every peak they
// hold; small peaks are merged into their larger neighbour or dropped; riders on the front or tail of a
// much larger peak are skimmed off along a tangent.
#pragma once

#include "EventSchedule.h"
#include "Peak.h"
#include "SmoothedSignal.h"

#include <vector>

namespace kw::proc {

class BaselineBuilder
{
public:
    static void build(const SmoothedSignal& signal, const EventSchedule& schedule, std::vector<Peak>& peaks);

    // Tangent skim lines of one rider, given the sample where it leaves the parent.
    static void skimRear(const SmoothedSignal& signal, std::size_t half, Peak& rider);
    static void skimFront(const SmoothedSignal& signal, std::size_t half, Peak& rider);
};

} // namespace kw::proc
