/*
 * Turns the responses of identified peaks into calibration points, and into amounts by way of
 * calibration curves. standardPoints and quantitate both validate the injection and the index
 * tables first, since everything after that indexes without checks. Both get the internal
 * standard's values from the same helper, so the ratios put on a curve and those read from it are
 * formed alike. A curve passed to quantitate must therefore come from points made with the same
 * component settings.
 */
#include "Quantitation.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace kw::proc {

namespace {

double responseOf(const Peak& peak, const Component& component)
{
    return component.useHeight ? peak.height : peak.area;
}

bool validInjection(const InjectionInfo& injection, std::size_t components)
{
    // The volume must be positive because quantitate divides by it. NaN already fails the > 0
    // tests, and isfinite rules out infinity. The concentrations are checked only for their
    // number, as NaN is a valid entry for an unknown one.
    return injection.injectionVolume > 0.0 && injection.dilution > 0.0 &&
           std::isfinite(injection.injectionVolume) && std::isfinite(injection.dilution) &&
           injection.concentrations.size() == components;
}

bool indexIn(int index, std::size_t size)
{
    // -1 stands for none, so a size of 3 accepts -1 to 2.
    return index >= -1 && index < int(size);
}

// Every index the identification and the components hold names an existing peak or component, or none.
bool consistent(const std::vector<Peak>& peaks, const Identification& identification,
                const std::vector<Component>& components)
{
    // The sizes must match because the callers walk these tables in step with peaks and
    // components. Only sizes and ranges are tested, not whether the two tables agree with each
    // other.
    if (identification.componentOfPeak.size() != peaks.size() ||
        identification.peakOfComponent.size() != components.size())
        return false;
    const auto inComponents = [&](int c) { return indexIn(c, components.size()); };
    const auto inPeaks = [&](int p) { return indexIn(p, peaks.size()); };
    return std::all_of(identification.componentOfPeak.begin(), identification.componentOfPeak.end(),
                       inComponents) &&
           std::all_of(identification.peakOfComponent.begin(), identification.peakOfComponent.end(),
                       inPeaks) &&
           std::all_of(components.begin(), components.end(),
                       [&](const Component& c) { return inComponents(c.internalStandard); });
}

// The internal standard's response and injected amount, when the component uses one.
Status internalStandard(const std::vector<Peak>& peaks, const Identification& identification,
                        const std::vector<Component>& components, const InjectionInfo& injection,
                        const Component& component, double& response, double& amount)
{
    // Callers must have checked that the index is not negative; -1 would become a huge index here.
    const std::size_t is = std::size_t(component.internalStandard);
    const int peak = identification.peakOfComponent[is];
    const double concentration = injection.concentrations[is];
    // The negated comparison treats a NaN concentration, meaning unknown, like zero.
    if (peak < 0 || !(concentration > 0.0))
        return Status::NoInternalStandard;
    response = responseOf(peaks[std::size_t(peak)], components[is]);
    amount = concentration * injection.injectionVolume;
    // Ok guarantees that both response and amount are above zero, so that the callers can divide
    // by them.
    return response > 0.0 ? Status::Ok : Status::NoInternalStandard;
}

} // namespace

Status Quantitation::standardPoints(const std::vector<Peak>& peaks, const Identification& identification,
                                    const std::vector<Component>& components, const InjectionInfo& injection,
                                    std::vector<std::vector<CalibrationPoint>>& points)
{
    try {
        if (!validInjection(injection, components.size()) || !consistent(peaks, identification, components))
            return Status::InvalidArgument;
        // Resizing keeps the points already there, so calling this once per standard injection
        // with the same points gathers all levels.
        points.resize(components.size());
        for (std::size_t c = 0; c < components.size(); ++c) {
            const int peak = identification.peakOfComponent[c];
            const double concentration = injection.concentrations[c];
            // A concentration of zero is finite and still gives a point, provided the component
            // has a peak.
            if (peak < 0 || !std::isfinite(concentration))
                continue;
            double response = responseOf(peaks[std::size_t(peak)], components[c]);
            double amount = concentration * injection.injectionVolume;
            if (components[c].internalStandard >= 0) {
                double isResponse = 0.0, isAmount = 0.0;
                if (internalStandard(peaks, identification, components, injection, components[c], isResponse,
                                     isAmount) != Status::Ok)
                    continue; // this standard cannot place the component on a ratio curve
                // A response of 500 against 250 and an amount of 5 against 10 give the point (0.5,
                // 2). The volume cancels out of the amount ratio.
                response /= isResponse;
                amount /= isAmount;
            }
            points[c].push_back({amount, response});
        }
        return Status::Ok;
    } catch (const std::bad_alloc&) {
        return Status::OutOfMemory;
    }
}

Status Quantitation::quantitate(const std::vector<Peak>& peaks, const Identification& identification,
                                const std::vector<Component>& components,
                                const std::vector<CalibrationCurve>& curves, const InjectionInfo& injection,
                                int unknownComponent, std::vector<PeakAmount>& out)
{
    try {
        // Filled before the checks, so even after InvalidArgument there is one entry per peak,
        // each with component -1 and NotCalibrated.
        out.assign(peaks.size(), PeakAmount());
        // A negative unknownComponent means that no curve is set for unknown peaks.
        if (!validInjection(injection, components.size()) || !consistent(peaks, identification, components) ||
            curves.size() != components.size() || unknownComponent >= int(components.size()) ||
            (unknownComponent >= 0 && components[std::size_t(unknownComponent)].internalStandard >= 0))
            return Status::InvalidArgument;
        for (std::size_t k = 0; k < peaks.size(); ++k) {
            PeakAmount& result = out[k];
            result.component = identification.componentOfPeak[k];
            // Only the choice of curve falls back to unknownComponent; result.component stays -1,
            // so the peak is still reported as unknown.
            const int curveOf = result.component >= 0 ? result.component : unknownComponent;
            if (curveOf < 0)
                continue;
            const Component& component = components[std::size_t(curveOf)];
            double response = responseOf(peaks[k], component);
            double scale = 1.0;
            if (result.component >= 0 && component.internalStandard >= 0) {
                double isResponse = 0.0, isAmount = 0.0;
                // A failure here or in the curve marks this peak alone and the loop goes on. The
                // function still returns Ok, so callers have to look at each entry's status before
                // using its amounts.
                result.status = internalStandard(peaks, identification, components, injection, component,
                                                 isResponse, isAmount);
                if (result.status != Status::Ok)
                    continue;
                response /= isResponse;
                // The curve will answer with a ratio of amounts, and this turns it back: a ratio
                // of 0.5 with 10 of the standard is an amount of 5. Without an internal standard
                // the scale stays 1.
                scale = isAmount;
            }
            double x = 0.0;
            result.status = curves[std::size_t(curveOf)].amount(response, x, &result.extrapolated);
            if (result.status != Status::Ok)
                continue;
            result.injectedAmount = x * scale;
            // With an injected amount of 5, dilution 2 and volume 10, the amount is 10 and the
            // concentration 1. The concentration thus already includes the dilution and must not
            // be multiplied by it again.
            result.amount = result.injectedAmount * injection.dilution;
            result.concentration = result.amount / injection.injectionVolume;
        }
        return Status::Ok;
    } catch (const std::bad_alloc&) {
        return Status::OutOfMemory;
    }
}

} // namespace kw::proc
