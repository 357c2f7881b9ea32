/*
 * Ranks library spectra by their likeness to a query, for UV and for mass spectra. Both searches
 * clear the hits, check the parameters, reduce the query once and then walk the library, scoring
 * an entry from sums gathered in one pass over what the two have in common. Entries that cannot be
 * scored are skipped, and the rest must reach the threshold before the list is sorted and cut. The
 * UV path smooths and differentiates whole spectra before summing; the mass path adds intensities
 * into tables indexed by nominal mass. Working buffers live outside the library loops and are
 * reused from entry to entry.
 */
#include "Search.h"

#include "Smoothing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kw::proc {

namespace {

// A spectrum smoothed and differentiated as the parameters ask, on its own wavelength grid.
struct SearchPreparedUv
{
    double start = 0.0;
    double step = 1.0;
    std::vector<double> values;
    // A view of the caller's samples, not a copy, so it is valid only as long as the spectrum it
    // was prepared from. The scale is computed from it.
    std::span<const double> raw;
};

bool searchAllFinite(std::span<const double> values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Central differences per nm, one-sided at the ends.
void searchDifferentiate(std::vector<double>& values, double step, std::vector<double>& scratch)
{
    const std::size_t n = values.size();
    scratch.resize(n);
    if (n < 2) {
        std::fill(scratch.begin(), scratch.end(), 0.0);
    } else {
        // With step 1, the values 1, 4, 9 give 3 and 5 at the ends and (9 - 1) / 2 = 4 in the
        // middle.
        scratch[0] = (values[1] - values[0]) / step;
        scratch[n - 1] = (values[n - 1] - values[n - 2]) / step;
        for (std::size_t i = 1; i + 1 < n; ++i)
            scratch[i] = (values[i + 1] - values[i - 1]) / (2.0 * step);
    }
    // The result was built apart because each difference needs unmodified neighbours. Swapping
    // leaves the old storage in scratch for the next pass.
    values.swap(scratch);
}

void searchPrepare(const UvSpectrumSpan& spectrum, const SearchParams& params, SearchPreparedUv& out,
                   std::vector<double>& scratch)
{
    out.start = spectrum.start;
    out.step = spectrum.step;
    out.raw = spectrum.values;
    if (params.smoothWidth >= 3)
        (void)Smoothing::smooth(spectrum.values, SmoothingFilter::SavitzkyGolay, params.smoothWidth, out.values);
    else
        out.values.assign(spectrum.values.begin(), spectrum.values.end());
    // Order 2 is the first difference applied twice, so away from the ends it spans two points to
    // either side. Smoothing has to come first, as differencing amplifies noise.
    for (int d = 0; d < params.derivative; ++d)
        searchDifferentiate(out.values, spectrum.step, scratch);
}

// The value of a prepared spectrum at wavelength x, which lies within its grid.
double searchValueAt(std::span<const double> values, double start, double step, double x)
{
    const double position = (x - start) / step;
    const double below = std::floor(position);
    const std::size_t i = std::size_t(std::max(0.0, below));
    // Covers the last grid point and a spectrum of a single value, where there is no right-hand
    // neighbour to interpolate with.
    if (i + 1 >= values.size())
        return values.back();
    // On a grid from 200 with step 2, x = 203 gives position 1.5, so the result lies halfway
    // between values[1] and values[2].
    const double t = position - below;
    return values[i] + t * (values[i + 1] - values[i]);
}

struct SearchUvSums
{
    std::size_t n = 0;
    double qq = 0.0, ll = 0.0, ql = 0.0, q = 0.0, l = 0.0; // of the prepared spectra
    double rawQq = 0.0, rawQl = 0.0;                         // of the unfiltered ones
};

SearchUvSums searchUvSums(const SearchPreparedUv& query, std::size_t first, std::size_t last,
                          const SearchPreparedUv& entry)
{
    SearchUvSums sums;
    // Distance between the two starts in entry steps. With steps of 2, a query from 210 and an
    // entry from 200 give 5, so query point i pairs with entry point i + 5 and needs no
    // interpolation.
    const double offset = (query.start - entry.start) / entry.step;
    const bool aligned = std::abs(query.step - entry.step) <= 1e-9 * entry.step &&
                         std::abs(offset - std::round(offset)) <= 1e-6;
    for (std::size_t i = first; i <= last; ++i) {
        const double x = query.start + double(i) * query.step;
        double l = 0.0;
        double rawL = 0.0;
        if (aligned) {
            // Added as signed numbers because the offset is negative when the entry starts after
            // the query; first is then large enough to bring the index back to 0 or above.
            const auto k = std::size_t(std::llround(offset) + std::ptrdiff_t(i));
            l = entry.values[k];
            rawL = entry.raw[k];
        } else {
            l = searchValueAt(entry.values, entry.start, entry.step, x);
            rawL = searchValueAt(entry.raw, entry.start, entry.step, x);
        }
        const double q = query.values[i];
        sums.qq += q * q;
        sums.ll += l * l;
        sums.ql += q * l;
        sums.q += q;
        sums.l += l;
        sums.rawQq += query.raw[i] * query.raw[i];
        sums.rawQl += query.raw[i] * rawL;
        ++sums.n;
    }
    return sums;
}

constexpr double kSearchMsBest = 999.0;

// Weights of a mass spectrum by nominal mass: w = m·√I, intensities of one nominal mass summed first.
void searchMsWeights(const MsSpectrumSpan& spectrum, std::vector<double>& intensities, std::vector<int>& masses)
{
    // Only the mass list is reset; the intensity table must arrive all zero. The table receives
    // plain sums, and the callers apply the root and the mass factor.
    masses.clear();
    for (std::size_t p = 0; p < spectrum.masses.size(); ++p) {
        const double mass = spectrum.masses[p];
        const double intensity = spectrum.intensities[p];
        // Rounded by truncation of mass + 0.5 (masses are positive): a library's millions of peaks make
        // a call to round() show.
        if (!(mass >= 0.5 && mass < Search::kMaxNominalMass + 0.5) || !(intensity > 0.0) ||
            intensity == std::numeric_limits<double>::infinity())
            continue;
        // A mass of 57.6 goes to slot 58. The bounds above keep the slot between 1 and 4000, and
        // their negated form also drops NaN.
        const auto m = std::size_t(mass + 0.5);
        // An empty slot means the mass is new. Since only positive intensities get this far, each
        // mass is listed once however many peaks share it.
        if (intensities[m] == 0.0)
            masses.push_back(int(m));
        intensities[m] += intensity;
    }
}

} // namespace

// An unset range end is NaN, which makes the range comparison false, so half-open and open ranges
// pass.
Status Search::checkParams() const
{
    if (m_params.hitCount < 1 || m_params.derivative < 0 || m_params.derivative > 2 ||
        m_params.rangeStart > m_params.rangeEnd)
        return Status::InvalidArgument;
    return Status::Ok;
}

void Search::keepBest(std::vector<SearchHit>& hits) const
{
    // Breaking ties by entry index makes the order independent of how partial_sort treats equals.
    const auto better = [](const SearchHit& a, const SearchHit& b) {
        return a.quality != b.quality ? a.quality > b.quality : a.entry < b.entry;
    };
    const std::size_t kept = std::min(hits.size(), std::size_t(m_params.hitCount));
    std::partial_sort(hits.begin(), hits.begin() + std::ptrdiff_t(kept), hits.end(), better);
    hits.resize(kept);
}

Status Search::searchUv(const UvSpectrumSpan& query, std::span<const UvSpectrumSpan> library,
                        std::vector<SearchHit>& hits) const
{
    hits.clear();
    if (Status status = checkParams(); status != Status::Ok)
        return status;
    if (!(query.step > 0.0) || !std::isfinite(query.start))
        return Status::InvalidArgument;
    if (query.values.empty() || !searchAllFinite(query.values))
        return Status::Ok;

    std::vector<double> scratch;
    SearchPreparedUv preparedQuery;
    // Prepared over its full length, so smoothing windows narrow at the ends of the spectrum and
    // not at the limits of the search range.
    searchPrepare(query, m_params, preparedQuery, scratch);
    const double queryEnd = query.start + double(query.values.size() - 1) * query.step;
    const double low = std::isnan(m_params.rangeStart) ? query.start : std::max(query.start, m_params.rangeStart);
    const double high = std::isnan(m_params.rangeEnd) ? queryEnd : std::min(queryEnd, m_params.rangeEnd);

    SearchPreparedUv entry;
    for (std::size_t e = 0; e < library.size(); ++e) {
        const UvSpectrumSpan& spectrum = library[e];
        if (spectrum.values.empty() || !(spectrum.step > 0.0))
            continue;
        const double entryEnd = spectrum.start + double(spectrum.values.size() - 1) * spectrum.step;
        const double from = std::max(low, spectrum.start);
        const double to = std::min(high, entryEnd);
        // Must precede the index arithmetic: from is never below the query's start, so once from
        // <= to holds, neither quotient below is truly negative when converted to an unsigned
        // index.
        if (from > to)
            continue;
        // The query's wavelengths inside [from, to]; a small tolerance keeps a grid point that rounding
        // puts a hair outside.
        const double tolerance = 1e-9 * query.step;
        // For a query from 200 with step 2 and the range 205 to 215, 2.5 rounds up to 3 and 7.5
        // down to 7: the five points 206 to 214.
        const auto first = std::size_t(std::max(0.0, std::ceil((from - query.start) / query.step - tolerance)));
        const auto last = std::size_t(std::floor((to - query.start) / query.step + tolerance));
        if (last >= query.values.size() || first > last || last - first + 1 < kMinCommonPoints)
            continue;
        searchPrepare(spectrum, m_params, entry, scratch);
        const SearchUvSums s = searchUvSums(preparedQuery, first, last, entry);
        // Values that are not finite anywhere in common show in the sums.
        if (!std::isfinite(s.qq + s.ll + s.ql + s.l + s.rawQl))
            continue;
        SearchHit hit;
        hit.entry = e;
        hit.scale = s.rawQq > 0.0 ? s.rawQl / s.rawQq : 0.0;
        if (m_params.uvMeasure == UvMeasure::ContrastAngle) {
            if (!(s.qq > 0.0) || !(s.ll > 0.0))
                continue;
            // Rounding can carry the ratio just past 1, where acos returns NaN. A cosine of 0.5
            // gives 60 degrees and quality 500.
            const double cosine = std::clamp(s.ql / std::sqrt(s.qq * s.ll), -1.0, 1.0);
            hit.value = std::acos(cosine) * 180.0 / std::numbers::pi;
            // Derivative spectra can give a negative cosine. The quality then stops at 0, which
            // still meets a threshold of 0, while the value keeps the angle above 90.
            hit.quality = std::max(0.0, SearchParams::kBestQuality * cosine);
        } else {
            const double n = double(s.n);
            // Centred sums come from the plain ones without a second pass: for 1, 2, 3 this is 14
            // - 36 / 3 = 2. A flat spectrum leaves nothing and is skipped.
            const double sqq = s.qq - s.q * s.q / n;
            const double sll = s.ll - s.l * s.l / n;
            if (!(sqq > 0.0) || !(sll > 0.0))
                continue;
            const double r = std::clamp((s.ql - s.q * s.l / n) / std::sqrt(sqq * sll), -1.0, 1.0);
            hit.value = r;
            hit.quality = std::max(0.0, SearchParams::kBestQuality * r);
        }
        if (hit.quality >= m_params.threshold)
            hits.push_back(hit);
    }
    keepBest(hits);
    return Status::Ok;
}

Status Search::searchMs(const MsSpectrumSpan& query, std::span<const MsSpectrumSpan> library,
                        std::vector<SearchHit>& hits) const
{
    hits.clear();
    if (Status status = checkParams(); status != Status::Ok)
        return status;
    if (query.masses.size() != query.intensities.size())
        return Status::InvalidArgument;

    const auto slots = std::size_t(kMaxNominalMass) + 1;
    std::vector<double> queryWeights(slots, 0.0);
    std::vector<int> queryMasses;
    searchMsWeights(query, queryWeights, queryMasses);
    const double low = std::isnan(m_params.rangeStart) ? 0.0 : m_params.rangeStart;
    const double high = std::isnan(m_params.rangeEnd) ? kMaxNominalMass : m_params.rangeEnd;
    double queryNorm = 0.0;
    for (int m : queryMasses) {
        if (m < low || m > high) {
            // Zeroed so that the table holds weights for masses inside the range only.
            queryWeights[std::size_t(m)] = 0.0;
            continue;
        }
        // Replaces the summed intensity by its weight in place, which relies on each mass being
        // listed once. Mass 100 with intensity 4 becomes 200.
        queryWeights[std::size_t(m)] = double(m) * std::sqrt(queryWeights[std::size_t(m)]);
        queryNorm += queryWeights[std::size_t(m)] * queryWeights[std::size_t(m)];
    }
    if (!(queryNorm > 0.0))
        return Status::Ok;

    // The entry's intensities by nominal mass, cleared again after each entry through its mass list.
    std::vector<double> entryIntensities(slots, 0.0);
    std::vector<int> entryMasses;
    for (std::size_t e = 0; e < library.size(); ++e) {
        const MsSpectrumSpan& spectrum = library[e];
        if (spectrum.masses.size() != spectrum.intensities.size())
            continue;
        searchMsWeights(spectrum, entryIntensities, entryMasses);
        double product = 0.0, entryNorm = 0.0, sharedQueryNorm = 0.0;
        for (int m : entryMasses) {
            const auto slot = std::size_t(m);
            if (m >= low && m <= high) {
                const double w = double(m) * std::sqrt(entryIntensities[slot]);
                const double wq = queryWeights[slot];
                product += wq * w;
                entryNorm += w * w;
                sharedQueryNorm += wq * wq;
            }
            // Done for masses outside the range too, otherwise their intensity would leak into the
            // next entry and hide the mass from its list.
            entryIntensities[slot] = 0.0;
        }
        if (!(entryNorm > 0.0))
            continue;
        SearchHit hit;
        hit.entry = e;
        // Query weights 200 and 100 against an entry holding only the first mass with weight 100
        // give 999 · 20000² / (50000 · 10000), rounded to 799. The reverse match uses 40000 for
        // the query and reaches 999.
        hit.value = std::round(kSearchMsBest * product * product / (queryNorm * entryNorm));
        hit.reverse = sharedQueryNorm > 0.0
                          ? std::round(kSearchMsBest * product * product / (sharedQueryNorm * entryNorm))
                          : 0.0;
        hit.quality = m_params.msReverse ? hit.reverse : hit.value;
        if (hit.quality >= m_params.threshold)
            hits.push_back(hit);
    }
    keepBest(hits);
    return Status::Ok;
}

} // namespace kw::proc
