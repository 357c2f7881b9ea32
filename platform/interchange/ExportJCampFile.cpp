/*
 * Loads every chromatogram into memory before the writer is called, so a failed load ends the
 * export with nothing written; channel i belongs to id i.
 */
#include <interchange/ExportJCampFile.h>
#include <interchange/InterchangeStatus.h>
#include <interchange/JCampFile.h>
#include <interchange/StoredChannel.h>
#include <new>

int ExportJCampFile::ExportChroms(const Ids& chromIds) const
{
    std::vector<AiaChromatogram> channels(chromIds.size());
    try {
        for (std::size_t i = 0; i < chromIds.size(); ++i) {
            if (const int rc = StoredChannel::Load(chromIds[i], channels[i]); rc != 0)
                return rc;
        }
    } catch (const std::bad_alloc&) {
        return XFER_OUT_OF_MEMORY;
    }
    return JCampFile::Write(m_path.GetString(), channels);
}
