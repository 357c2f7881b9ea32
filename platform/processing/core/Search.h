// Spectral library search: a query spectrum against the spectra of a library, the best hits first.
//
// UV spectra (PDA data) are compared over the wavelengths both cover, limited by the search range. Each
// spectrum is first smoothed (Savitzky–Golay over `smoothWidth` points; below 3 none) and, with a
// derivative order, differentiated by central differences per nm; the library spectrum is then read at
// the query's wavelengths (linear interpolation when the grids differ). The value is either
//
//   the contrast angle  θ = acos(q·l / (|q|·|l|))              (degrees; 0 for the same shape)
//   or the correlation  r = Σ(q−q̄)(l−l̄) / √(Σ(q−q̄)² Σ(l−l̄)²)
//
// and the quality that ranks the hits and meets the threshold is 1000·cos θ or 1000·r (never below 0).
// The scale is the least-squares factor of the unfiltered spectra over the common wavelengths, the one
// that takes the query onto the library spectrum, s = Σ q·l / Σ q² (0 when the query is flat zero): the
// library spectrum divided by s lies on the query.
//
// Mass spectra are compared at nominal masses (each mass rounded, intensities of one nominal mass
// summed). Each peak weighs w = m·√I, so that the larger masses that tell compounds apart count more
// than the common small fragments, and
//
//   forward match  M = 999 · (Σ wq·wl)² / (Σ wq² · Σ wl²)
//   reverse match  the same with Σ wq² taken only over the masses the library spectrum holds,
//
// so a reverse match ignores peaks of the query the library compound does not have (a co-eluting
// compound). The parameters choose which of the two ranks and meets the threshold; a hit carries both.
#pragma once

#include "Status.h"

#include <cstddef>
#include <limits>
#include <span>
#include <vector>

namespace kw::proc {

enum class UvMeasure : int
{
    ContrastAngle = 0,
    Correlation = 1,
};

struct SearchParams
{
    static constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();
    static constexpr double kBestQuality = 1000.0;

    double rangeStart = kUnset; // nm or m/z; an unset end takes the query's
    double rangeEnd = kUnset;
    int hitCount = 5;            // at least 1
    double threshold = 0.0;      // hits of a lower quality (0 to 1000) are dropped
    int smoothWidth = 0;         // UV: Savitzky–Golay points; below 3 no smoothing
    int derivative = 0;          // UV: 0, 1 or 2
    UvMeasure uvMeasure = UvMeasure::ContrastAngle;
    bool msReverse = false;      // MS: the reverse match ranks
};

// A UV spectrum sampled every `step` nm from `start`.
struct UvSpectrumSpan
{
    double start = 0.0;
    double step = 1.0;
    std::span<const double> values;
};

// A mass spectrum; masses need not be sorted.
struct MsSpectrumSpan
{
    std::span<const double> masses;
    std::span<const double> intensities;
};

struct SearchHit
{
    std::size_t entry = 0; // index into the library searched
    double value = 0.0;    // UV: angle (degrees) or correlation; MS: forward match 0 to 999
    double reverse = 0.0;  // MS: reverse match 0 to 999
    double scale = 0.0;    // UV: library / query; MS: 0
    double quality = 0.0;  // 0 to 1000, what ranks the hits
};

class Search
{
public:
    static constexpr double kMaxNominalMass = 4000.0;
    static constexpr std::size_t kMinCommonPoints = 3;

    explicit Search(const SearchParams& params) : m_params(params) {}

    // hits := the best hits, quality falling (ties: the earlier entry first). InvalidArgument for a
    // hit count below 1, a derivative outside 0 to 2, a range whose start lies after its end, a query
    // with a step not above 0 or unequal mass and intensity counts. A query without signal in the range
    // finds nothing; a library spectrum without signal, without enough wavelengths in common or with
    // values that are not finite is passed over.
    Status searchUv(const UvSpectrumSpan& query, std::span<const UvSpectrumSpan> library,
                    std::vector<SearchHit>& hits) const;
    Status searchMs(const MsSpectrumSpan& query, std::span<const MsSpectrumSpan> library,
                    std::vector<SearchHit>& hits) const;

private:
    Status checkParams() const;
    void keepBest(std::vector<SearchHit>& hits) const;

    SearchParams m_params;
};

} // namespace kw::proc
