/*
 * Computes a derived signal point by point on the first trace's time grid, after checking the
 * arguments and sizing the output. Each source is read by interpolation at its own shifted time,
 * then passed through, scaled or combined into a specific viscosity.
 */
#include "DerivedChannel.h"

#include "GpcSlices.h"

#include <cmath>
#include <limits>
#include <new>

namespace kw::proc {

namespace {

double bridgeSpecificViscosity(double differential, double inlet)
{
    // With a differential of 1 and an inlet of 10 the result is 4 / (10 - 2) = 0.5.
    const double denominator = inlet - 2.0 * differential;
    return denominator > 0.0 ? 4.0 * differential / denominator : std::numeric_limits<double>::quiet_NaN();
}

} // namespace

Status deriveChannel(const Trace& first, const Trace* second, const DerivedChannelParams& params,
                     std::vector<double>& out)
{
    if (!(first.interval > 0.0) || !std::isfinite(params.firstOffset) || !std::isfinite(params.secondOffset))
        return Status::InvalidArgument;
    const bool bridge = params.kind == CombinationKind::Bridge;
    // The second trace is dereferenced for a bridge alone, so the other kinds may pass null.
    if (bridge && (!second || !(second->interval > 0.0) || second->values.empty()))
        return Status::InvalidArgument;
    try {
        out.resize(first.size());
    } catch (const std::bad_alloc&) {
        return Status::OutOfMemory;
    }
    for (std::size_t i = 0; i < first.size(); ++i) {
        const double t = first.timeAt(double(i));
        const double s1 = interpolate(first, t + params.firstOffset);
        switch (params.kind) {
        case CombinationKind::None:
            out[i] = s1;
            break;
        case CombinationKind::Scaled:
            out[i] = params.secondFactor * s1;
            break;
        case CombinationKind::Bridge:
            out[i] = bridgeSpecificViscosity(
                params.firstFactor * s1, params.secondFactor * interpolate(*second, t + params.secondOffset));
            break;
        }
    }
    return Status::Ok;
}

} // namespace kw::proc
