/*
 * Turns paired slice weights and molar masses into averages and distribution curves in one pass of
 * steps. The input is first filtered to usable slices, which then feed the averages and, as a
 * separate copy, the curve points. The result is built aside and moved into the output last, so
 * any status other than Ok leaves the caller's object as it was.
 */
#include "MolarMassDistribution.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace kw::proc {

namespace {

struct MassSlice
{
    double weight = 0.0;
    double molarMass = 0.0;
    double log10M = 0.0;
};

std::vector<MassSlice> usableMassSlices(std::span<const double> weights, std::span<const double> molarMasses)
{
    std::vector<MassSlice> slices;
    // A NaN in either value fails these comparisons too, so the logarithm only sees positive
    // finite masses.
    for (std::size_t i = 0; i < weights.size(); ++i)
        if (weights[i] > 0.0 && molarMasses[i] > 0.0 && std::isfinite(molarMasses[i]))
            slices.push_back({weights[i], molarMasses[i], std::log10(molarMasses[i])});
    return slices;
}

// Needs at least one slice, or the divisions are 0/0. Weights need no normalising because their
// total cancels: weights 1 and 1 at masses 100 and 1000 give mn = 2 / 0.011 ≈ 181.8 and mw = 1100
// / 2 = 550.
MolarMassAverages molarMassAveragesOf(const std::vector<MassSlice>& slices)
{
    double w = 0.0, wOverM = 0.0, wM = 0.0, wM2 = 0.0, wM3 = 0.0, highest = -1.0;
    MolarMassAverages a;
    for (const MassSlice& s : slices) {
        const double m = s.molarMass;
        w += s.weight;
        wOverM += s.weight / m;
        wM += s.weight * m;
        wM2 += s.weight * m * m;
        wM3 += s.weight * m * m * m;
        // Strictly greater, so the earliest of equally high slices sets mp.
        if (s.weight > highest) {
            highest = s.weight;
            a.mp = m;
        }
    }
    a.mn = w / wOverM;
    a.mw = wM / w;
    a.mz = wM2 / wM;
    a.mz1 = wM3 / wM2;
    a.polydispersity = a.mw / a.mn;
    return a;
}

// Half the span in log10 M to the two neighbours; an end slice counts its one neighbour twice.
double sliceLog10Width(const std::vector<MassSlice>& slices, std::size_t i)
{
    const std::size_t low = i > 0 ? i - 1 : i, high = i + 1 < slices.size() ? i + 1 : i;
    // For log10 M of 3, 4 and 6 the widths are 1, 1.5 and 2. A single slice gives 0/0, a NaN.
    return (slices[high].log10M - slices[low].log10M) / double(high - low);
}

void massDistributionOf(std::vector<MassSlice> slices, std::vector<DistributionPoint>& points)
{
    const auto ascending = [](const MassSlice& a, const MassSlice& b) { return a.log10M < b.log10M; };
    // Slices come in elution order, so largest first along any calibration: reversing is all it takes.
    std::reverse(slices.begin(), slices.end());
    if (!std::is_sorted(slices.begin(), slices.end(), ascending))
        std::stable_sort(slices.begin(), slices.end(), ascending);
    double total = 0.0;
    for (const MassSlice& s : slices)
        total += s.weight;
    points.resize(slices.size());
    double cumulative = 0.0;
    for (std::size_t i = 0; i < slices.size(); ++i) {
        const double fraction = slices[i].weight / total, width = sliceLog10Width(slices, i);
        cumulative += fraction;
        // The test is false for zero and NaN widths alike, so a lone slice or equal masses get a
        // differential of 0 while still adding to the cumulative.
        points[i] = {slices[i].log10M, width > 0.0 ? fraction / width : 0.0, cumulative};
    }
}

} // namespace

Status MolarMassDistribution::compute(std::span<const double> weights, std::span<const double> molarMasses,
                                      MolarMassDistribution& out)
{
    if (weights.size() != molarMasses.size())
        return Status::InvalidArgument;
    try {
        const std::vector<MassSlice> slices = usableMassSlices(weights, molarMasses);
        if (slices.empty())
            return Status::NoSignal;
        MolarMassDistribution result;
        result.averages = molarMassAveragesOf(slices);
        massDistributionOf(slices, result.points);
        out = std::move(result);
    } catch (const std::bad_alloc&) {
        return Status::OutOfMemory;
    }
    return Status::Ok;
}

} // namespace kw::proc
