// The slices of a GPC run: the concentration trace cut into its samples between the start and the end
// of the polymer peak, each above a straight baseline drawn between the two ends. Every molar-mass,
// viscometry and light-scattering calculation works slice by slice on these.
//
//   height_i        = signal(t_i) - baseline(t_i)            (kept even when negative: noise averages out)
//   concentration_i = m_injected * height_i / (sum(height) * flow * interval)   [g/mL]
//
// The concentration follows from the injected mass rather than from a refractive-index constant, so
// that a detector never calibrated for absolute response still gives absolute concentrations.
#pragma once

#include "Status.h"
#include "Trace.h"

#include <vector>

namespace kw::proc {

struct GpcSlices
{
    double interval = 0.0;              // minutes between two slices
    std::vector<double> times;          // minutes
    std::vector<double> heights;        // baseline-corrected concentration signal
    std::vector<double> concentrations; // g/mL, when computed

    std::size_t size() const { return times.size(); }

    // Cuts trace between startTime and endTime (inclusive, at least three samples).
    static Status cut(const Trace& trace, double startTime, double endTime, GpcSlices& out);
    // Fills concentrations from the mass injected (g) and the flow (mL/min); refuses a window whose
    // heights do not add up to a positive amount.
    Status computeConcentrations(double injectedMassG, double flowMlPerMin);
    // The value of another detector's trace at each slice time, linearly interpolated.
    std::vector<double> sample(const Trace& trace) const;
};

// A trace's value at any time, linearly interpolated and held at the end values outside it.
double interpolate(const Trace& trace, double time);

} // namespace kw::proc
