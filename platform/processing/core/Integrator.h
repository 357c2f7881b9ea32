// Automatic integration of one trace: detection, baselines and results in one call.
#pragma once

#include "IntegrationParams.h"
#include "Peak.h"
#include "Status.h"
#include "Trace.h"

#include <vector>

namespace kw::proc {

class Integrator
{
public:
    // Replaces peaks with the integration of trace under params, in retention order. On an error status
    // peaks is left empty. peaks keeps its capacity, and working memory as long as the trace stays with
    // the calling thread for its next call (ScratchBuffer): a caller that integrates one trace after
    // another and keeps its vector touches no fresh memory once the first call is done.
    static Status integrate(const Trace& trace, const IntegrationParams& params, std::vector<Peak>& peaks);
};

} // namespace kw::proc
