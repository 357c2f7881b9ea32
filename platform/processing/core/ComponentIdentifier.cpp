/*
 * Matches peaks to a table of components by retention time, greedily and without going back on a
 * choice. The whole table is checked before any matching; then two passes run the same placement
 * step, which shifts the expected time by the reference's found peak, scans the peaks inside the
 * window and records the winner in both directions. The two output lists are also the working
 * state: a later component reads them to see which peaks are taken and where its reference landed,
 * so the order of placement decides the result.
 */
#include "ComponentIdentifier.h"

#include <cmath>
#include <new>

namespace kw::proc {

namespace {

bool valid(const std::vector<Component>& components, std::size_t index)
{
    const Component& c = components[index];
    // -1 means no link; any other index must lie in the table, because the placement step uses it
    // without a further check.
    const auto inRange = [&](int i) { return i == -1 || (i >= 0 && std::size_t(i) < components.size()); };
    return std::isfinite(c.retentionTime) && c.windowAbsolute >= 0.0 && c.windowPercent >= 0.0 &&
           inRange(c.reference) && inRange(c.internalStandard) && c.reference != int(index) &&
           c.internalStandard != int(index);
}

} // namespace

Status ComponentIdentifier::identify(const std::vector<Peak>& peaks, const std::vector<Component>& components,
                                     Identification& out)
{
    try {
        out.componentOfPeak.assign(peaks.size(), -1);
        out.peakOfComponent.assign(components.size(), -1);
        for (std::size_t c = 0; c < components.size(); ++c)
            if (!valid(components, c))
                return Status::InvalidArgument;

        auto place = [&](std::size_t c) {
            const Component& comp = components[c];
            double expected = comp.retentionTime;
            if (comp.reference >= 0) {
                const Component& ref = components[std::size_t(comp.reference)];
                const int refPeak = out.peakOfComponent[std::size_t(comp.reference)];
                // A reference without a peak leaves the table time unscaled. With a reference
                // expected at 5.0 and found at 5.2, a component at 10.0 is looked for at 10.4.
                if (refPeak >= 0 && ref.retentionTime > 0.0)
                    expected *= peaks[std::size_t(refPeak)].retentionTime / ref.retentionTime;
            }
            const double window = comp.windowAbsolute + 0.01 * comp.windowPercent * std::abs(expected);
            int best = -1;
            for (std::size_t k = 0; k < peaks.size(); ++k) {
                const double distance = std::abs(peaks[k].retentionTime - expected);
                if (out.componentOfPeak[k] >= 0 || distance > window)
                    continue;
                // The strict comparisons let the earlier peak in the list win a tie.
                const bool better =
                    best < 0 || (comp.choice == PeakChoice::Nearest
                                     ? distance < std::abs(peaks[std::size_t(best)].retentionTime - expected)
                                     : peaks[k].area > peaks[std::size_t(best)].area);
                if (better)
                    best = int(k);
            }
            if (best >= 0) {
                out.componentOfPeak[std::size_t(best)] = int(c);
                out.peakOfComponent[c] = best;
            }
        };
        // References first, then the components that follow them, each group in table order.
        std::vector<bool> isReference(components.size(), false);
        for (const Component& c : components)
            if (c.reference >= 0)
                isReference[std::size_t(c.reference)] = true;
        for (std::size_t c = 0; c < components.size(); ++c)
            if (isReference[c] && components[c].reference < 0)
                place(c);
        for (std::size_t c = 0; c < components.size(); ++c)
            if (!(isReference[c] && components[c].reference < 0))
                place(c);
        return Status::Ok;
    } catch (const std::bad_alloc&) {
        return Status::OutOfMemory;
    }
}

} // namespace kw::proc
