// The library hits of a PDA or MS result's peaks: each peak's apex spectrum searched in the UV library
// that the PDA processing method's search parameters name, or in the MS libraries the method names.
#include <algorithm>
#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3D.h>
#include <model/data/Library.h>
#include <model/data/MSSpectrum.h>
#include <model/data/ProcMethPDA.h>
#include <model/data/ResultMS.h>
#include <model/data/ResultPDA.h>
#include <model/data/UVSpectrum.h>
#include <processing/LibrarySearch.h>
#include <processing/Proc.h>

namespace {

// The libraries of `type` by name, in that order; a name no library has any more is passed over.
int matchesFetchLibraries(int type, const std::vector<CString>& names,
                          std::vector<std::unique_ptr<Library>>& out)
{
    for (const CString& name : names) {
        quint32 id = GetNULL_IDENT();
        std::unique_ptr<Library> library;
        if (const int rc = Library::GetLibId(type, name, id))
            return rc;
        if (id == GetNULL_IDENT())
            continue; // deleted since the method named it
        if (const int rc = Library::Fetch(id, library))
            return rc;
        out.push_back(std::move(library));
    }
    return 0;
}

// The hits of several libraries ranked together (the higher `rank`, the better), as many kept as one
// search keeps, numbered again.
template <class Match, class Rank>
void matchesKeepBest(std::vector<Match>& hits, int count, int numberField, const Rank& rank)
{
    std::stable_sort(hits.begin(), hits.end(),
                     [&rank](const Match& a, const Match& b) { return rank(a) > rank(b); });
    if (int(hits.size()) > count)
        hits.resize(std::size_t(std::max(count, 0)));
    for (std::size_t h = 0; h < hits.size(); ++h)
        *hits[h].computed.Of(Match::kFields, numberField) = double(h + 1);
}

// The MS data a result's channel comes from: `data` when it is MS data, else the source of a derived
// `chrom`.
const Chrom3D* msMatchesSource(const ChromDB* chrom, const Chrom3D* data)
{
    if (data == nullptr)
        if (const auto* derived = dynamic_cast<const Chrom2DDerived*>(chrom))
            data = derived->GetChromL3D();
    return data != nullptr && data->dataType == ChromDB::kMS ? data : nullptr;
}

} // namespace

int Proc::RefreshPdaMatches(Result& result, const ProcMeth* method, const ChromDB* chrom, const Chrom3D* data)
{
    auto* pda = dynamic_cast<ResultPDA*>(&result);
    if (pda == nullptr)
        return 0;
    pda->matches.clear();
    const auto* pdaMethod = dynamic_cast<const ProcMethPDA*>(method);
    const Chrom3D* source = PdaSource(chrom, data);
    if (pdaMethod == nullptr || source == nullptr)
        return 0;
    // The search parameters' own library, then those the method names (stored with it).
    std::vector<CString> names;
    if (!pdaMethod->m_uvSearch.library.IsEmpty())
        names.push_back(pdaMethod->m_uvSearch.library);
    for (const CString& name : pdaMethod->spectral.libraries)
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    std::vector<std::unique_ptr<Library>> libraries;
    if (const int rc = matchesFetchLibraries(Library::kUV, names, libraries))
        return rc;
    if (libraries.empty())
        return 0;
    const SearchParam& params = pdaMethod->m_uvSearch;
    // A contrast angle is better the smaller it is, a correlation the larger.
    const double sign = params.uvMeasure == 0 ? -1.0 : 1.0;
    pda->matches.resize(pda->peaks.size());
    for (std::size_t p = 0; p < pda->peaks.size(); ++p) {
        const std::unique_ptr<UVSpectrum> apex = UVSpectrum::Extract(*source, pda->peaks[p].retentionTime, 0.0);
        if (apex == nullptr)
            continue;
        std::vector<UVMatch>& hits = pda->matches[p];
        for (const auto& library : libraries) {
            std::vector<UVMatch> found;
            if (LibrarySearch::Uv(params, *apex, *library, found) == 0)
                hits.insert(hits.end(), found.begin(), found.end());
        }
        matchesKeepBest(hits, params.hitCount, 31570, [sign](const UVMatch& hit) {
            return sign * *const_cast<UVMatch&>(hit).computed.Of(UVMatch::kFields, 31571);
        });
    }
    return 0;
}

int Proc::RefreshMsMatches(Result& result, const ProcMeth* method, const ChromDB* chrom, const Chrom3D* data)
{
    auto* ms = dynamic_cast<ResultMS*>(&result);
    if (ms == nullptr)
        return 0;
    ms->matches.clear();
    const Chrom3D* source = msMatchesSource(chrom, data);
    if (method == nullptr || source == nullptr || method->msLibraries.empty())
        return 0;
    // A PDA method carries its own MS search parameters; an MS method searches with the defaults.
    const auto* pdaMethod = dynamic_cast<const ProcMethPDA*>(method);
    const SearchParam params = pdaMethod != nullptr ? pdaMethod->m_msSearch : SearchParam();
    std::vector<std::unique_ptr<Library>> libraries;
    if (const int rc = matchesFetchLibraries(Library::kMS, method->msLibraries, libraries))
        return rc;
    if (libraries.empty())
        return 0;
    ms->matches.resize(ms->peaks.size());
    for (std::size_t p = 0; p < ms->peaks.size(); ++p) {
        const std::unique_ptr<MSSpectrum> apex =
            MSSpectrum::Extract(*source, ms->peaks[p].retentionTime, 0.0);
        if (apex == nullptr)
            continue;
        std::vector<MSMatch>& hits = ms->matches[p];
        for (const auto& library : libraries) {
            std::vector<MSMatch> found;
            if (LibrarySearch::Ms(params, *apex, *library, found) == 0)
                hits.insert(hits.end(), found.begin(), found.end());
        }
        const int field = params.msReverse != 0 ? MSMatch::kReverseMatchField : MSMatch::kMatchField;
        matchesKeepBest(hits, params.hitCount, 31580, [field](const MSMatch& hit) {
            return *const_cast<MSMatch&>(hit).computed.Of(MSMatch::kFields, field);
        });
    }
    return 0;
}
