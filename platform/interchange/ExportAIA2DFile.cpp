/*
 * Loads the stored channel, adds the peaks when a result is given, and calls the writer only when
 * each load returned 0.
 */
#include <interchange/AiaChromFile.h>
#include <interchange/ExportAIA2DFile.h>
#include <interchange/StoredChannel.h>

namespace ExportAIA2DFile {

int Export(IDENT chromId, const CString& path, IDENT resultId)
{
    AiaChromatogram channel;
    int rc = StoredChannel::Load(chromId, channel);
    if (rc == 0 && resultId != GetNULL_IDENT())
        rc = StoredChannel::LoadPeaks(resultId, channel.peaks);
    return rc != 0 ? rc : AiaChromFile::Write(path.GetString(), channel);
}

} // namespace ExportAIA2DFile
