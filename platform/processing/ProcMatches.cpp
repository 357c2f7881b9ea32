// The library hits of a PDA result's peaks: each peak's apex spectrum searched in the UV library that the
// PDA processing method's search parameters name.
#include <model/data/Chrom3D.h>
#include <model/data/Library.h>
#include <model/data/ProcMethPDA.h>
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
