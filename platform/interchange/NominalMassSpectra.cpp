/*
 * Sums the peaks of each scan into a grid of whole-number masses, one row per scan, and describes
 * it to Chrom3D as evenly sampled spectra with a step of 1. The time axis and the limits are
 * settled first, so those failures leave the output untouched.
 */
#include <algorithm>
#include <cmath>
#include <interchange/AiaChromFile.h>
#include <interchange/EvenTimes.h>
#include <interchange/InterchangeStatus.h>
#include <interchange/NominalMassSpectra.h>
#include <model/data/Chrom3D.h>
#include <new>

namespace NominalMassSpectra {

int Fill(const AiaMsData& data, Chrom3D& out)
{
    double start = 0.0;
    double interval = 0.0;
    if (data.ScanCount() == 1) {
        // One scan is data too; its interval is how long it took, else a second.
        start = data.scanMinutes.front();
        interval =
            data.scanDurationMinutes > 0.0 ? data.scanDurationMinutes : 1.0 / AiaChromFile::kSecondsPerMinute;
    } else if (const int rc = EvenTimes::Fit(data.scanMinutes, start, interval); rc != 0) {
        return rc;
    }
    const auto [low, high] = std::minmax_element(data.masses.begin(), data.masses.end());
    if (low == data.masses.end() || *low < 0.0 || *high - *low > kMaxMassRange)
        return XFER_MALFORMED;
    // Masses from 50.2 to 52.7 round to 50 and 53, which gives a width of 4 columns.
    const long first = std::lround(*low);
    const std::size_t width = std::size_t(std::lround(*high) - first + 1);
    if (width * data.ScanCount() > AiaChromFile::kMaxPoints)
        return XFER_TOO_LARGE;
    try {
        out.values.assign(width * data.ScanCount(), 0.0);
    } catch (const std::bad_alloc&) {
        return XFER_OUT_OF_MEMORY;
    }
    for (std::size_t s = 0; s < data.ScanCount(); ++s) {
        for (std::int32_t p = 0; p < data.pointCount[s]; ++p) {
            const std::size_t point = std::size_t(data.scanIndex[s] + p);
            // Peaks rounding to the same mass are added together: 99.8 and 100.2 both land in
            // column 100. Each scan's index and count must stay within the masses and intensities.
            out.values[s * width + std::size_t(std::lround(data.masses[point]) - first)] +=
                data.intensities[point];
        }
    }
    out.dataType = ChromDB::kMS;
    out.startTime = start;
    out.sampleInterval = interval;
    out.wavelengthStart = double(first);
    out.wavelengthStep = 1.0;
    out.wavelengthCount = int(width);
    return 0;
}

} // namespace NominalMassSpectra
