/*
 * Tells whether a chromatogram has or is getting data, and brings one in memory up to its database
 * row as points arrive.
 */
#include "AcquisitionState.h"

#include <model/data/Chrom2D.h>
#include <model/data/Chrom3D.h>
#include <model/data/ChromStatus.h>

namespace AcquisitionState {

bool IsBeingAcquired(const ChromDB& chrom)
{
    return chrom.status == ChromStatus::kBeingAcquired;
}

bool IsAcquired(const ChromDB& chrom)
{
    return chrom.pointCount > 0 || IsBeingAcquired(chrom);
}

bool ReadMoreAcqData(ChromDB& chrom)
{
    ChromDB row;
    // Nothing is done for a null id, a failed fetch or a row with no more points than are held.
    if (ModelDb::IsNull(chrom.id) || row.Fetch(chrom.id) != 0 || row.pointCount <= chrom.pointCount)
        return false;
    const qint64 before = chrom.pointCount;
    const int statusBefore = chrom.status;
    chrom.pointCount = row.pointCount;
    chrom.status = row.status;
    int rc = 0;
    if (auto* spectra = dynamic_cast<Chrom3D*>(&chrom)) {
        std::vector<double> more;
        // Only the new part is loaded: with 100 points held and 150 in the row, 50 from position
        // 100.
        rc = spectra->LoadSpectra(std::size_t(before), std::size_t(row.pointCount - before), more);
        if (rc == 0)
            spectra->values.insert(spectra->values.end(), more.begin(), more.end());
    } else if (auto* channel = dynamic_cast<Chrom2D*>(&chrom)) {
        std::vector<double> kept = channel->values;
        rc = channel->LoadData();
        if (rc != 0)
            channel->values = std::move(kept);
    }
    // Count and status go back together, so they match the kept values and a later call can try
    // again.
    if (rc != 0) {
        chrom.pointCount = before;
        chrom.status = statusBefore;
    }
    return rc == 0;
}

} // namespace AcquisitionState
