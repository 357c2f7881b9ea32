/*
 * Searches a library for the spectra nearest to a query, by UV or by mass spectrum. Both searches
 * filter the library by type, convert the parameters, run the core search and turn its hits into
 * match records. The core knows entries only by position, so the entries list must stay parallel
 * to the spans to lead a hit back to its spectrum.
 */
#include "LibrarySearch.h"

#include <algorithm>
#include <cmath>
#include <model/data/ModelStatus.h>
#include <processing/core/Search.h>

namespace {

kw::proc::SearchParams librarySearchParams(const SearchParam& params)
{
    kw::proc::SearchParams out;
    // The whole-spectrum mark is not passed on; the core's default limit stays in force.
    if (params.rangeStart != SearchParam::kWholeSpectrum)
        out.rangeStart = params.rangeStart;
    if (params.rangeEnd != SearchParam::kWholeSpectrum)
        out.rangeEnd = params.rangeEnd;
    out.hitCount = params.hitCount;
    out.threshold = params.matchThreshold;
    out.smoothWidth = params.smoothWidth;
    out.derivative = params.derivative;
    // Only 1 selects correlation; any other value falls back to the contrast angle.
    out.uvMeasure = params.uvMeasure == 1 ? kw::proc::UvMeasure::Correlation : kw::proc::UvMeasure::ContrastAngle;
    out.msReverse = params.msReverse != 0;
    return out;
}

// UV spectra of PDA data are evenly spaced: the grid is read from the ends of the axis.
kw::proc::UvSpectrumSpan librarySearchUvSpan(const Spectrum& spectrum)
{
    const std::size_t n = spectrum.x.size();
    // There is one interval fewer than points: 201 points from 200 to 400 give a step of 1. A
    // single point has no interval and takes 1, which also avoids dividing by zero.
    const double step = n > 1 ? (spectrum.x.back() - spectrum.x.front()) / double(n - 1) : 1.0;
    return {n > 0 ? spectrum.x.front() : 0.0, step, spectrum.raw};
}

double librarySearchLambdaMax(const Spectrum& spectrum)
{
    const auto at = std::max_element(spectrum.raw.begin(), spectrum.raw.end());
    // The first of equal maxima wins, and its index is used in x, so x must be as long as raw.
    // With x 200, 201, 202 and raw 0.1, 0.5, 0.3 the answer is 201.
    return at == spectrum.raw.end() ? FieldDef::kUnsetDouble : spectrum.x[std::size_t(at - spectrum.raw.begin())];
}

int librarySearchStatus(kw::proc::Status status)
{
    // Every failure of the core becomes the same model status.
    return status == kw::proc::Status::Ok ? 0 : MODEL_WRONG_KIND;
}

} // namespace

namespace LibrarySearch {

int Uv(const SearchParam& params, const Spectrum& query, const Library& library, std::vector<UVMatch>& out)
{
    // Cleared before the search, so a failed one leaves no old matches.
    out.clear();
    std::vector<const Spectrum*> entries;
    std::vector<kw::proc::UvSpectrumSpan> spans;
    for (const auto& spectrum : library.spectra)
        if (spectrum->GetType() == Spectrum::kUV && !spectrum->x.empty()) {
            // Both lists grow together: if the library holds an MS and then a UV spectrum, the UV
            // one is entry 0 in both.
            entries.push_back(spectrum.get());
            spans.push_back(librarySearchUvSpan(*spectrum));
        }
    std::vector<kw::proc::SearchHit> hits;
    if (const int rc = librarySearchStatus(
            kw::proc::Search(librarySearchParams(params)).searchUv(librarySearchUvSpan(query), spans, hits)))
        return rc;
    for (std::size_t h = 0; h < hits.size(); ++h) {
        const Spectrum& entry = *entries[hits[h].entry];
        // The rank is the hit's place in the core's order, counted from 1. The threshold is stored
        // with each match, beside the value it was found with.
        UVMatch match;
        match.library = library.name;
        match.name = entry.name;
        match.libraryId = library.id;
        match.entryId = entry.libraryEntryId;
        match.scale = hits[h].scale;
        *match.computed.Of(UVMatch::kFields, 31570) = double(h + 1);
        *match.computed.Of(UVMatch::kFields, 31571) = hits[h].value;
        *match.computed.Of(UVMatch::kFields, 31572) = params.matchThreshold;
        *match.computed.Of(UVMatch::kFields, 31573) = librarySearchLambdaMax(entry);
        out.push_back(std::move(match));
    }
    return 0;
}

int Ms(const SearchParam& params, const Spectrum& query, const Library& library, std::vector<MSMatch>& out)
{
    out.clear();
    std::vector<const Spectrum*> entries;
    std::vector<kw::proc::MsSpectrumSpan> spans;
    // Unlike the UV search, this one also passes on spectra without points.
    for (const auto& spectrum : library.spectra)
        if (spectrum->GetType() == Spectrum::kMS) {
            entries.push_back(spectrum.get());
            spans.push_back({spectrum->x, spectrum->raw});
        }
    std::vector<kw::proc::SearchHit> hits;
    if (const int rc = librarySearchStatus(
            kw::proc::Search(librarySearchParams(params)).searchMs({query.x, query.raw}, spans, hits)))
        return rc;
    for (std::size_t h = 0; h < hits.size(); ++h) {
        const Spectrum& entry = *entries[hits[h].entry];
        // A mass match carries the reverse value beside the forward one, but no scale or
        // threshold.
        MSMatch match;
        match.library = library.name;
        match.compound = entry.name;
        match.libraryId = library.id;
        match.entryId = entry.libraryEntryId;
        *match.computed.Of(MSMatch::kFields, 31580) = double(h + 1);
        *match.computed.Of(MSMatch::kFields, 31581) = hits[h].value;
        *match.computed.Of(MSMatch::kFields, MSMatch::kReverseMatchField) = hits[h].reverse;
        out.push_back(std::move(match));
    }
    return 0;
}

} // namespace LibrarySearch
