// Names peaks: each component takes one peak inside its retention-time window; a peak serves at most
// one component. Reference components are placed first so that relative windows can follow them.
#pragma once

#include "Component.h"
#include "Peak.h"
#include "Status.h"

#include <vector>

namespace kw::proc {

struct Identification
{
    std::vector<int> componentOfPeak; // per peak: the component index, -1 for an unknown peak
    std::vector<int> peakOfComponent; // per component: the peak index, -1 when not found
};

class ComponentIdentifier
{
public:
    static Status identify(const std::vector<Peak>& peaks, const std::vector<Component>& components,
                           Identification& out);
};

} // namespace kw::proc
