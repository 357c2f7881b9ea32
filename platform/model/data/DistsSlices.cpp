/*
 * Derives shorter or evenly spaced slice lists from the stored slices and turns slices into table
 * rows. The list makers copy the averages with sameFigures and interpolate new slices with
 * between: OnlyNSlices goes by time, while the marker and moment lists go by molar mass through
 * atMasses. TableRows works on whichever list it is called on, so its fractions refer to that
 * list.
 */
#include <algorithm>
#include <cmath>
#include <model/data/Dists.h>
#include <processing/core/MolarMassDistribution.h>

namespace {

// The stored slices run in elution order, so the molar mass falls from the first to the last.
GpcSliceRow between(const GpcSliceRow& a, const GpcSliceRow& b, double f)
{
    // A NaN in either neighbour gives NaN, even at f = 0, so a viscosity or radius missing on one
    // side is missing in the result.
    const auto lerp = [f](double x, double y) { return x + f * (y - x); };
    GpcSliceRow row;
    row.time = lerp(a.time, b.time);
    row.height = lerp(a.height, b.height);
    // Halfway between 100000 and 10000 this gives 10^4.5, about 31623, not the 55000 of a linear
    // mean.
    row.molarMass = std::pow(10.0, lerp(std::log10(a.molarMass), std::log10(b.molarMass)));
    row.intrinsicViscosity = lerp(a.intrinsicViscosity, b.intrinsicViscosity);
    row.radius = lerp(a.radius, b.radius);
    return row;
}

std::unique_ptr<Dists> sameFigures(const Dists& d)
{
    auto out = std::make_unique<Dists>();
    out->name = d.name;
    out->mn = d.mn;
    out->mw = d.mw;
    out->mz = d.mz;
    out->mz1 = d.mz1;
    out->mp = d.mp;
    out->polydispersity = d.polydispersity;
    return out;
}

// The slices where the molar mass crosses each of `masses`; a mass outside the slices' range gives none.
std::unique_ptr<Dists> atMasses(const Dists& d, const std::vector<double>& masses)
{
    auto out = sameFigures(d);
    for (const double m : masses) {
        const double logM = std::log10(m);
        for (std::size_t i = 0; i + 1 < d.slices.size(); ++i) {
            const double a = std::log10(d.slices[i].molarMass), b = std::log10(d.slices[i + 1].molarMass);
            // The finite test passes over pairs with a zero, negative or NaN mass, and min and max
            // let the mass rise or fall. For 100000 to 10000, the mass 20000 lies at (4.301 - 5) /
            // (4 - 5) = 0.699 of the way.
            if (std::isfinite(a) && std::isfinite(b) && std::min(a, b) <= logM && logM <= std::max(a, b)) {
                out->slices.push_back(between(d.slices[i], d.slices[i + 1], a == b ? 0.0 : (logM - a) / (b - a)));
                break;
            }
        }
    }
    // The slices were found in the order of `masses`; sorting by time brings them back to elution
    // order.
    std::sort(out->slices.begin(), out->slices.end(),
              [](const GpcSliceRow& x, const GpcSliceRow& y) { return x.time < y.time; });
    return out;
}

} // namespace

std::unique_ptr<Dists> Dists::OnlyNSlices(int count) const
{
    if (count < 2 || slices.size() < 2)
        return nullptr;
    auto out = sameFigures(*this);
    const double first = slices.front().time, last = slices.back().time;
    std::size_t i = 0;
    for (int k = 0; k < count; ++k) {
        // Five slices from 10 to 20 minutes fall at 10, 12.5, 15, 17.5 and 20. The check for count
        // < 2 above keeps the divisor from being zero.
        const double t = first + (last - first) * double(k) / double(count - 1);
        // The times asked for only rise, so the search goes on from the last pair. The bound on i
        // keeps slices[i + 1] valid and leaves the last pair for the end.
        while (i + 2 < slices.size() && slices[i + 1].time < t)
            ++i;
        const double span = slices[i + 1].time - slices[i].time;
        out->slices.push_back(between(slices[i], slices[i + 1], span > 0.0 ? std::clamp((t - slices[i].time) / span, 0.0, 1.0) : 0.0));
    }
    return out;
}

std::unique_ptr<Dists> Dists::OnlyMWMarkerSlices() const
{
    if (slices.size() < 2)
        return nullptr;
    double lo = INFINITY, hi = 0.0;
    for (const GpcSliceRow& s : slices)
        if (std::isfinite(s.molarMass) && s.molarMass > 0.0) {
            lo = std::min(lo, s.molarMass);
            hi = std::max(hi, s.molarMass);
        }
    std::vector<double> markers;
    // Masses from 30000 to 400000 cover decades 4 to 6 and give the markers 50000, 100000 and
    // 200000; the range test drops the rest.
    for (int decade = int(std::floor(std::log10(lo))); hi > 0.0 && decade <= int(std::ceil(std::log10(hi))); ++decade)
        for (const double step : {1.0, 2.0, 5.0})
            if (const double m = step * std::pow(10.0, decade); m >= lo && m <= hi)
                markers.push_back(m);
    return atMasses(*this, markers);
}

std::unique_ptr<Dists> Dists::OnlyMomentSlices() const
{
    std::vector<double> weights, masses;
    for (const GpcSliceRow& s : slices) {
        weights.push_back(s.height);
        masses.push_back(s.molarMass);
    }
    kw::proc::MolarMassDistribution distribution;
    if (kw::proc::MolarMassDistribution::compute(weights, masses, distribution) != kw::proc::Status::Ok)
        return nullptr;
    // These averages are computed afresh from the slices; the stored ones are only copied into the
    // result.
    const kw::proc::MolarMassAverages& m = distribution.averages;
    return atMasses(*this, {m.mn, m.mw, m.mz, m.mz1});
}

std::vector<Dist> Dists::TableRows() const
{
    std::vector<double> weights, masses;
    for (const GpcSliceRow& s : slices) {
        weights.push_back(s.height);
        masses.push_back(s.molarMass);
    }
    kw::proc::MolarMassDistribution distribution;
    const bool computed = kw::proc::MolarMassDistribution::compute(weights, masses, distribution) == kw::proc::Status::Ok;
    double total = 0.0;
    // Negative heights stay out of the total and get no fraction below: heights 3, -1 and 1 give
    // 0.75, none and 0.25.
    for (const double w : weights)
        total += w > 0.0 ? w : 0.0;

    std::vector<Dist> rows(slices.size());
    for (std::size_t i = 0; i < slices.size(); ++i) {
        const GpcSliceRow& s = slices[i];
        Dist& row = rows[i];
        // Values that are not finite are skipped, which covers missing measurements and the
        // logarithm of zero or of a negative number.
        const auto set = [&row](int id, double v) {
            if (std::isfinite(v))
                *row.computed.Of(Dist::kFields, id) = v;
        };
        set(31772, double(i + 1));
        set(31773, s.time);
        set(31774, s.height);
        set(31783, s.height);
        set(31777, s.molarMass);
        set(31776, std::log10(s.molarMass));
        set(31780, s.intrinsicViscosity);
        set(31791, std::log10(s.intrinsicViscosity));
        set(31785, s.radius);
        set(31790, std::log10(s.radius));
        if (total > 0.0 && s.height > 0.0)
            set(31781, s.height / total);
        // The distribution's points are the slices that take part, by ascending molar mass.
        if (computed) {
            const double logM = std::log10(s.molarMass);
            const auto it = std::lower_bound(distribution.points.begin(), distribution.points.end(), logM,
                                             [](const kw::proc::DistributionPoint& p, double v) { return p.log10M < v; });
            // The match must be exact, so a slice left out of the computation gets neither value.
            // Slices of equal mass all take the first point at that mass.
            if (it != distribution.points.end() && it->log10M == logM) {
                set(31778, it->differential);
                set(31779, 100.0 * it->cumulative);
            }
        }
    }
    return rows;
}
