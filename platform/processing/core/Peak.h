// One integrated peak: its geometry (bounds and the straight baseline under it) and the results
// computed from that geometry. Manual edits change only the geometry; PeakMetrics recomputes the rest.
#pragma once

#include <cstddef>
#include <string>

namespace kw::proc {

// How a peak bound was placed; each bound prints as one letter of the baseline code ("BB", "BV", ...).
enum class BoundKind : char
{
    Baseline = 'B',       // the signal returned to baseline
    Drop = 'V',           // a drop line at a valley to the shared baseline
    ValleyBaseline = 'v', // a valley used as a baseline point (valley to valley)
    Tangent = 'T',        // end of a tangential skim line
    Forced = 'F',         // the bound of a forced baseline
    Manual = 'M',         // placed by hand
};

struct Peak
{
    // Geometry.
    std::size_t start = 0; // sample indices, start < end
    std::size_t end = 0;
    double baselineStart = 0.0; // baseline level at start and at end; straight in between
    double baselineEnd = 0.0;
    BoundKind startKind = BoundKind::Baseline;
    BoundKind endKind = BoundKind::Baseline;
    int parent = -1; // index of the peak this one is skimmed from, -1 for a main peak

    // Results.
    std::size_t apex = 0;
    double retentionTime = 0.0; // interpolated apex
    double startTime = 0.0;
    double endTime = 0.0;
    double area = 0.0;
    double height = 0.0;
    double areaPercent = 0.0;
    // The shape figures are NaN where they are not measurable: a level the signal does not reach inside
    // the peak's bounds, as at the half height of a peak that stands on a neighbour's flank.
    double widthHalf = 0.0;  // width at half height
    double widthBase = 0.0;  // between the inflection tangents where they cross the baseline
    double plates = 0.0;     // 5.54 (tR / W½)²
    double tailing = 0.0;    // USP: W(5 %) / 2f
    double resolution = 0.0; // to the preceding peak: 1.18 Δt / (W½₁ + W½₂); 0 for the first

    std::string code() const { return {char(startKind), char(endKind)}; }
    double baselineAt(double index) const
    {
        return end == start ? baselineStart
                            : baselineStart + (baselineEnd - baselineStart) * (index - double(start)) /
                                                  double(end - start);
    }
};

} // namespace kw::proc
