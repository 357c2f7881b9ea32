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

int Proc::RefreshPdaMatches(Result& result, const ProcMeth* method, const ChromDB* chrom, const Chrom3D* data)
{
    auto* pda = dynamic_cast<ResultPDA*>(&result);
    if (pda == nullptr)
        return 0;
    pda->matches.clear();
    const auto* pdaMethod = dynamic_cast<const ProcMethPDA*>(method);
    const Chrom3D* source = PdaSource(chrom, data);
    if (pdaMethod == nullptr || source == nullptr || pdaMethod->m_uvSearch.library.IsEmpty())
        return 0;
    quint32 id = GetNULL_IDENT();
    std::unique_ptr<Library> library;
    if (const int rc = Library::GetLibId(Library::kUV, pdaMethod->m_uvSearch.library, id))
        return rc;
    if (id == GetNULL_IDENT())
        return 0; // the library was deleted since the method named it: nothing to find
    if (const int rc = Library::Fetch(id, library))
        return rc;
    pda->matches.resize(pda->peaks.size());
    for (std::size_t p = 0; p < pda->peaks.size(); ++p) {
        const std::unique_ptr<UVSpectrum> apex = UVSpectrum::Extract(*source, pda->peaks[p].retentionTime, 0.0);
        if (apex != nullptr)
            LibrarySearch::Uv(pdaMethod->m_uvSearch, *apex, *library, pda->matches[p]);
    }
    return 0;
}

namespace {

// The MS data a result's channel comes from: `data` when it is MS data, else the source of a derived
// `chrom`.
const Chrom3D* msMatchesSource(const ChromDB* chrom, const Chrom3D* data)
{
    if (data == nullptr)
        if (const auto* derived = dynamic_cast<const Chrom2DDerived*>(chrom))
            data = derived->GetChromL3D();
    return data != nullptr && data->dataType == ChromDB::kMS ? data : nullptr;
}

double msMatchesRank(const MSMatch& hit, bool reverse)
{
    return *const_cast<MSMatch&>(hit).computed.Of(MSMatch::kFields, reverse ? 31582 : 31581);
}

} // namespace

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
    for (const CString& name : method->msLibraries) {
        quint32 id = GetNULL_IDENT();
        std::unique_ptr<Library> library;
        if (const int rc = Library::GetLibId(Library::kMS, name, id))
            return rc;
        if (id == GetNULL_IDENT())
            continue; // deleted since the method named it
        if (const int rc = Library::Fetch(id, library))
            return rc;
        libraries.push_back(std::move(library));
    }
    if (libraries.empty())
        return 0;
    ms->matches.resize(ms->peaks.size());
    for (std::size_t p = 0; p < ms->peaks.size(); ++p) {
        const std::unique_ptr<MSSpectrum> apex = MSSpectrum::Extract(*source, ms->peaks[p].retentionTime, 0.0);
        if (apex == nullptr)
            continue;
        std::vector<MSMatch>& hits = ms->matches[p];
        for (const auto& library : libraries) {
            std::vector<MSMatch> found;
            if (LibrarySearch::Ms(params, *apex, *library, found) == 0)
                hits.insert(hits.end(), found.begin(), found.end());
        }
        // Several libraries: their hits ranked together, as many kept as one search keeps.
        const bool reverse = params.msReverse != 0;
        std::stable_sort(hits.begin(), hits.end(), [reverse](const MSMatch& a, const MSMatch& b) {
            return msMatchesRank(a, reverse) > msMatchesRank(b, reverse);
        });
        if (int(hits.size()) > params.hitCount)
            hits.resize(std::size_t(std::max(params.hitCount, 0)));
        for (std::size_t h = 0; h < hits.size(); ++h)
            *hits[h].computed.Of(MSMatch::kFields, 31580) = double(h + 1);
    }
    return 0;
}
