// The spectral purity of a PDA result's peaks, measured by processing/core's PeakPurity on the PDA data
// the result's channel was taken from.
#include <cmath>
#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3D.h>
#include <model/data/ResultPDA.h>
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

// The PDA data a result's channel comes from: the data given, else the source of a derived channel.
const Chrom3D* pdaSource(const ChromDB* chrom, const Chrom3D* data)
{
    if (data == nullptr)
        if (const auto* derived = dynamic_cast<const Chrom2DDerived*>(chrom))
            data = derived->GetChromL3D();
    return data != nullptr && data->dataType == ChromDB::kPDA ? data : nullptr;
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
    result.purity.reserve(result.peaks.size());
    for (const Peak& peak : result.peaks) {
        kw::proc::PeakPurityResult measured;
        // A peak too near the start of the run, or without signal, simply has no purity to show.
        if (kw::proc::PeakPurity::compute(span, peak.startTime, peak.retentionTime, peak.endTime, measured) ==
            kw::proc::Status::Ok)
            result.purity.push_back(toModel(measured));
        else
            result.purity.emplace_back();
    }
    return 0;
}

void Proc::RefreshPdaPurity(Result& result, const ChromDB* chrom, const Chrom3D* data)
{
    auto* pda = dynamic_cast<ResultPDA*>(&result);
    if (pda == nullptr)
        return;
    if (const Chrom3D* source = pdaSource(chrom, data))
        CalcPdaPurity(*pda, *source);
    else
        pda->purity.clear();
}
