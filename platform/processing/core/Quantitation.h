// From identified peaks to calibration points (standards) and to amounts (every injection).
//
// Units: a calibration curve maps injected amount to response. A standard gives each component's
// concentration in the injected solution, so its injected amount is concentration × injection volume,
// and standards injected at different volumes fall on one curve. For a sample, the injected amount
// comes from the curve; the amount reported is that times the dilution factor (what the undiluted
// sample would have put on the column), and the concentration is the amount over the injection volume.
// With an internal standard the curve maps the ratio of amounts to the ratio of responses, and the
// internal standard's own concentration in the injected solution scales the answer back.
#pragma once

#include "CalibrationCurve.h"
#include "Component.h"
#include "ComponentIdentifier.h"
#include "Peak.h"
#include "Status.h"

#include <vector>

namespace kw::proc {

struct InjectionInfo
{
    double injectionVolume = 1.0;
    double dilution = 1.0;
    // Per component: its concentration in the injected solution where known (standards: every
    // calibrated component; all injections: each internal standard), NaN elsewhere.
    std::vector<double> concentrations;
};

struct PeakAmount
{
    int component = -1;
    Status status = Status::NotCalibrated;
    double injectedAmount = 0.0;
    double amount = 0.0;
    double concentration = 0.0;
    bool extrapolated = false;
};

class Quantitation
{
public:
    // Appends one point per identified component with a known concentration to points[component].
    static Status standardPoints(const std::vector<Peak>& peaks, const Identification& identification,
                                 const std::vector<Component>& components, const InjectionInfo& injection,
                                 std::vector<std::vector<CalibrationPoint>>& points);

    // One entry per peak. Named peaks use their component's curve; unknown peaks use the curve of
    // unknownComponent when it is set (it may not use an internal standard), else they get NotCalibrated.
    static Status quantitate(const std::vector<Peak>& peaks, const Identification& identification,
                             const std::vector<Component>& components,
                             const std::vector<CalibrationCurve>& curves, const InjectionInfo& injection,
                             int unknownComponent, std::vector<PeakAmount>& out);
};

} // namespace kw::proc
