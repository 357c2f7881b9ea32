// The spectral purity of a PDA result's peaks, measured by processing/core's PeakPurity on the PDA data
// the result's channel was taken from.
#include <algorithm>
#include <cmath>
#include <limits>
#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3D.h>
#include <model/data/ResultPDA.h>
#include <numeric>
#include <processing/Proc.h>
#include <processing/ProcStatus.h>
#include <processing/core/PeakPurity.h>

namespace {

ResultPDA::PeakPurity toModel(const kw::proc::PeakPurityResult& measured)
{
    ResultPDA::PeakPurity peak;
    peak.angle = measured.angle;
    peak.threshold = measured.threshold;
    peak.spectra.reserve(measured.spectra.size());
    const auto unsetIfNan = [](double v) { return std::isnan(v) ? FieldDef::kUnsetDouble : v; };
    for (const kw::proc::PuritySpectrum& s : measured.spectra) {
        Purity row;
        row.Set(Purity::kTime, s.time);
        row.Set(Purity::kAngle, unsetIfNan(s.angle));
        row.Set(Purity::kThreshold, unsetIfNan(s.threshold));
        row.Set(Purity::kNoiseThreshold, unsetIfNan(s.noiseThreshold));
        row.Set(Purity::kSpectrum, double(s.index + 1));
        peak.spectra.push_back(row);
    }
    return peak;
}

// Each peak with the bounds of the run of touching peaks it belongs to (a cluster parted by drop lines,
// with its riders): the noise is measured before that, not on a neighbour's spectra, and its baseline is
// the cluster's.
std::vector<kw::proc::PurityPeak> purityPeaks(const Peaks& peaks, double interval)
{
    std::vector<std::size_t> order(peaks.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::sort(order.begin(), order.end(),
              [&peaks](std::size_t a, std::size_t b) { return peaks[a].startTime < peaks[b].startTime; });
    std::vector<kw::proc::PurityPeak> out(peaks.size());
    std::size_t clusterBegin = 0; // in `order`
    double clusterEnd = -std::numeric_limits<double>::infinity();
    const auto closeCluster = [&](std::size_t clusterStop) {
        for (std::size_t k = clusterBegin; k < clusterStop; ++k) {
            out[order[k]].clusterStart = peaks[order[clusterBegin]].startTime;
            out[order[k]].clusterEnd = clusterEnd;
        }
    };
    for (std::size_t k = 0; k < order.size(); ++k) {
        const Peak& peak = peaks[order[k]];
        if (peak.startTime > clusterEnd + 0.5 * interval) {
            closeCluster(k);
            clusterBegin = k;
            clusterEnd = peak.endTime;
        }
        clusterEnd = std::max(clusterEnd, peak.endTime);
        out[order[k]].start = peak.startTime;
        out[order[k]].apex = peak.retentionTime;
        out[order[k]].end = peak.endTime;
    }
    closeCluster(order.size());
    return out;
}

} // namespace

int Proc::CalcPdaPurity(ResultPDA& result, const Chrom3D& data)
{
    result.purity.clear();
    if (data.dataType != ChromDB::kPDA || data.wavelengthCount < 2 || data.SpectrumCount() == 0)
        return PROC_NO_DATA;
    // Peak times are on the channel's grid, which is the data's (Chrom2DDerived::ReCompute).
    const kw::proc::SpectraSpan span{data.values, std::size_t(data.wavelengthCount), data.startTime,
                                     data.sampleInterval};
    const std::vector<kw::proc::PurityPeak> peaks = purityPeaks(result.peaks, data.sampleInterval);
    result.purity.reserve(peaks.size());
    for (const kw::proc::PurityPeak& peak : peaks) {
        kw::proc::PeakPurityResult measured;
        // A peak too near the start of the run, or without signal, simply has no purity to show.
        if (kw::proc::PeakPurity::compute(span, peak, measured) == kw::proc::Status::Ok)
            result.purity.push_back(toModel(measured));
        else
            result.purity.emplace_back();
    }
    return 0;
}

const Chrom3D* Proc::PdaSource(const ChromDB* chrom, const Chrom3D* data)
{
    if (data == nullptr)
        if (const auto* derived = dynamic_cast<const Chrom2DDerived*>(chrom))
            data = derived->GetChromL3D();
    return data != nullptr && data->dataType == ChromDB::kPDA ? data : nullptr;
}

void Proc::RefreshPdaPurity(Result& result, const ChromDB* chrom, const Chrom3D* data)
{
    auto* pda = dynamic_cast<ResultPDA*>(&result);
    if (pda == nullptr)
        return;
    if (const Chrom3D* source = PdaSource(chrom, data))
        CalcPdaPurity(*pda, *source);
    else
        pda->purity.clear();
}
