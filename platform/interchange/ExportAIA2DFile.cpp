#include <interchange/AiaChromFile.h>
#include <interchange/ExportAIA2DFile.h>
#include <interchange/StoredChannel.h>

namespace ExportAIA2DFile {

int Export(IDENT chromId, const CString& path)
{
    AiaChromatogram channel;
    const int rc = StoredChannel::Load(chromId, channel);
    return rc != 0 ? rc : AiaChromFile::Write(path.GetString(), channel);
}

} // namespace ExportAIA2DFile
