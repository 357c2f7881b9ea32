#include <interchange/AiaChromFile.h>
#include <interchange/ImportAIA2DFile.h>
#include <interchange/ImportedInjection.h>
#include <interchange/WholeSelection.h>

ErrRet ImportAIA2DFile::Import(const std::vector<CString>& paths, Ids& chromIds)
{
    return ImportWholeSelection(paths, chromIds, [](const CString& path, Ids& imported) {
        std::vector<AiaChromatogram> channels(1);
        if (const int rc = AiaChromFile::Read(path.GetString(), channels.front()); rc != 0)
            return rc;
        IDENT injectionId = GetNULL_IDENT();
        Ids ids;
        const int rc = ImportedInjection::Store(path, channels, injectionId, ids);
        imported.Append(ids);
        return rc;
    });
}
