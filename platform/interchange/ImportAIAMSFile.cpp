/*
 * Carries each path from a parsed file to a 3D chromatogram and on to a stored injection, each
 * step running only while the code is still 0. The shared selection helper calls this for the
 * paths and collects the ids.
 */
#include <interchange/AiaMsFile.h>
#include <interchange/ImportAIAMSFile.h>
#include <interchange/ImportedInjection.h>
#include <interchange/NominalMassSpectra.h>
#include <interchange/WholeSelection.h>
#include <model/data/Chrom3D.h>

namespace {

int importFile(const CString& path, IDENT& chromId)
{
    AiaMsData data;
    int rc = AiaMsFile::Read(path.GetString(), data);
    Chrom3D spectra;
    if (rc == 0)
        rc = NominalMassSpectra::Fill(data, spectra);
    IDENT injectionId = GetNULL_IDENT();
    if (rc == 0)
        rc = ImportedInjection::StoreSpectra(path, data, spectra, injectionId);
    chromId = spectra.id;
    return rc;
}

} // namespace

ErrRet ImportAIAMSFile::ImportChroms(const std::vector<CString>& paths, Ids& chromIds)
{
    return ImportWholeSelection(paths, chromIds, [](const CString& path, Ids& imported) {
        IDENT chromId = GetNULL_IDENT();
        const int rc = importFile(path, chromId);
        // Added whatever the code is, so the returned code tells success, not the list.
        imported.Add(chromId);
        return rc;
    });
}
