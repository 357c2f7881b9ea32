#include <QFile>
#include <interchange/AiaChromFile.h>
#include <interchange/Ascii2DText.h>
#include <interchange/ImportAsc2DFile.h>
#include <interchange/ImportedInjection.h>
#include <interchange/InterchangeStatus.h>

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
    QFile file(path.toQString());
    if (!file.open(QIODevice::ReadOnly))
        return XFER_CANNOT_OPEN;
    if (file.size() > kMaxFileBytes)
        return XFER_TOO_LARGE;
    const QByteArray text = file.readAll();
    if (text.size() != file.size())
        return XFER_CANNOT_OPEN;
    return Ascii2DText::Parse(std::string_view(text.constData(), std::size_t(text.size())), out);
}

int ImportAsc2DFile::Import(const std::vector<CString>& paths, Ids& injIds, std::vector<ErrRet>* refused)
{
    int imported = 0;
    for (const CString& path : paths) {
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
        injIds.Add(injectionId);
        ++imported;
    }
    return imported;
}
