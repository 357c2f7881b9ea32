/*
 * Turns each path into one checked channel and then a stored injection of its own. A read or
 * database code goes to the caller's list and the loop moves on, so one refused file does not stop
 * the files after it.
 */
#include <interchange/AiaChromFile.h>
#include <interchange/Ascii2DText.h>
#include <interchange/ImportAsc2DFile.h>
#include <interchange/ImportedInjection.h>
#include <interchange/InterchangeStatus.h>
#include <interchange/MappedFile.h>

namespace {

// 64 bytes for each line of the longest channel: no text file of a chromatogram is larger.
constexpr qint64 kMaxFileBytes = qint64(AiaChromFile::kMaxPoints) * 64;

} // namespace

bool ImportAsc2DFile::IsAsciiFileType(const CString& extension)
{
    for (const char* known : {".txt", ".asc", ".csv", ".dat"}) {
        if (extension.CompareNoCase(known) == 0)
            return true;
    }
    return false;
}

int ImportAsc2DFile::Read(const CString& path, AiaChromatogram& out)
{
    MappedFile file;
    if (!file.Open(path.GetString()))
        return XFER_CANNOT_OPEN;
    // Checked before parsing, which bounds the text the parser is given.
    if (file.Size() > std::size_t(kMaxFileBytes))
        return XFER_TOO_LARGE;
    return Ascii2DText::Parse(file.Text(), out);
}

int ImportAsc2DFile::Import(const std::vector<CString>& paths, Ids& injIds, std::vector<ErrRet>* refused)
{
    int imported = 0;
    for (const CString& path : paths) {
        // Store takes a list of channels; an ASCII file gives exactly one.
        std::vector<AiaChromatogram> channels(1);
        int rc = Read(path, channels.front());
        IDENT injectionId = GetNULL_IDENT();
        Ids chromIds;
        if (rc == 0)
            rc = ImportedInjection::Store(path, channels, injectionId, chromIds);
        if (rc != 0) {
            if (refused)
                refused->push_back(ErrRet::Failed(rc, path));
            continue;
        }
        // Appended only after the store succeeded, and `injIds` is not cleared first: ids from an
        // earlier call stay in it.
        injIds.Add(injectionId);
        ++imported;
    }
    return imported;
}
