// The engine as the review calls it: the long argument lists of the review's contract, the member
// peaks the review asks about, and the smoothing-and-offset copy of a channel.
#include <algorithm>
#include <cmath>
#include <model/data/Chrom2D.h>
#include <model/data/ProcMethParams.h>
#include <processing/Proc.h>
#include <processing/ProcConvert.h>
#include <processing/ProcStatus.h>
#include <processing/core/ComponentIdentifier.h>
#include <processing/core/EventSchedule.h>
#include <processing/core/PeakMetrics.h>
#include <processing/core/Smoothing.h>

namespace {

constexpr double kUnsetTime = -50000.0;

const Chrom2D* reviewChrom2D(const ChromDB* chrom)
{
    return chrom != nullptr && chrom->IsKindOf(RUNTIME_CLASS(Chrom2D)) ? static_cast<const Chrom2D*>(chrom)
                                                                       : nullptr;
}

// The peaks left after the review took one out, measured again on the trace and named again.
int remeasureAfterDelete(const Chrom2D& chrom, Result& result, const ProcMeth& method, int peakIndex)
{
    const int count = int(result.peaks.size());
    if (count == 0 ? peakIndex != -1 : (peakIndex < 0 || peakIndex >= count))
        return int(kw::proc::Status::PeakIndexOutOfRange);
    kw::proc::Trace trace;
    if (int s = ProcConvert::ToTrace(chrom, trace))
        return s;
    ProcMethParams params;
    std::vector<kw::proc::Component> components;
    if (ProcMethParams::Decode(method, params) != 0 ||
        ProcConvert::ToCore(params.components, components) != 0)
        return PROC_BAD_METHOD;
    std::vector<kw::proc::Peak> peaks;
    ProcConvert::ToCore(result.peaks, trace, peaks);
    kw::proc::PeakMetrics::compute(trace, peaks);
    kw::proc::Identification identification;
    if (auto s = kw::proc::ComponentIdentifier::identify(peaks, components, identification);
        s != kw::proc::Status::Ok)
        return int(s);
    ProcConvert::ToModel(peaks, identification, params.components, result.peaks);
    return 0;
}

} // namespace

int Proc::Integrate(ChromDB* chrom, Result* result, ProcMeth* method, VialDB*, Chroms& subChroms, Chroms*,
                    bool, Chrom3D* chrom3D, Chrom2D*, Chrom2D*, Chroms*, bool, ProcSrvStatus*, bool,
                    ResultBuffer*)
{
    const Chrom2D* chrom2D = reviewChrom2D(chrom);
    if (chrom2D == nullptr)
        return PROC_NO_DATA;
    if (result == nullptr || method == nullptr)
        return PROC_BAD_METHOD;
    if (int s = Integrate(*chrom2D, *result, *method))
        return s;
    RefreshPdaPurity(*result, chrom, chrom3D);
    // Hits are a finding beside the integration: a library that cannot be read leaves the peaks without.
    RefreshPdaMatches(*result, method, chrom, chrom3D);
    RefreshMsMatches(*result, method, chrom, chrom3D);
    // Each sub-result is integrated on its own channel with the components measured there.
    for (Result* sub : result->subResults) {
        const auto found = std::find_if(subChroms.begin(), subChroms.end(), [sub](const ChromDB* c) {
            return c != nullptr && c->id == sub->chromId;
        });
        const Chrom2D* subChrom = found != subChroms.end() ? reviewChrom2D(*found) : nullptr;
        if (subChrom == nullptr)
            continue;
        if (int s = Integrate(*subChrom, *sub, *method))
            return s;
    }
    return 0;
}

int Proc::ManIntegrate(ChromDB* chrom, Result* result, ProcMeth* method, VialDB*, bool, bool, ManualType type,
                       int& peakIndex, Result*, Chroms&, Chroms*, int, double time1, double time2,
                       Chrom3D* chrom3D, ResultBuffer*)
{
    const Chrom2D* chrom2D = reviewChrom2D(chrom);
    if (chrom2D == nullptr)
        return PROC_NO_DATA;
    if (result == nullptr || method == nullptr)
        return PROC_BAD_METHOD;
    if (type == kDeletePeak || type == kDeleteMemberPeak) {
        // Measured on a copy: a refusal leaves the result as the caller handed it.
        Result measured = *result;
        if (int s = remeasureAfterDelete(*chrom2D, measured, *method, peakIndex))
            return s;
        result->peaks = std::move(measured.peaks);
        RefreshPdaPurity(*result, chrom, chrom3D);
        RefreshPdaMatches(*result, method, chrom, chrom3D);
        RefreshMsMatches(*result, method, chrom, chrom3D);
        return 0;
    }
    // An unset time reaches the edit as no time at all, which it refuses where it needs one.
    const auto given = [](double t) { return t == kUnsetTime ? std::nan("") : t; };
    const int s = ManIntegrate(*chrom2D, *result, *method, type, peakIndex, given(time1), given(time2));
    if (s == 0) {
        RefreshPdaPurity(*result, chrom, chrom3D);
        RefreshPdaMatches(*result, method, chrom, chrom3D);
        RefreshMsMatches(*result, method, chrom, chrom3D);
    }
    return s;
}

int Proc::CheckEvents(const IntParam& params, int& badEvent)
{
    badEvent = -1;
    kw::proc::IntegrationParams core;
    if (int s = ProcConvert::ToCore(params, core))
        return s;
    std::size_t bad = 0;
    if (auto s = kw::proc::EventSchedule::checkEvents(core.events, &bad); s != kw::proc::Status::Ok) {
        badEvent = int(bad);
        return int(s);
    }
    return 0;
}

int Proc::PeakOwner(const Peaks& peaks, int index)
{
    if (index < 0 || index >= int(peaks.size()))
        return -1;
    const Peak& p = peaks[std::size_t(index)];
    for (int j = 0; j < int(peaks.size()); ++j) {
        const Peak& o = peaks[std::size_t(j)];
        if (j != index && o.startTime <= p.startTime && p.endTime <= o.endTime &&
            o.endTime - o.startTime > p.endTime - p.startTime)
            return j;
    }
    return -1;
}

std::vector<int> Proc::MemberPeaks(const Peaks& peaks, int owner)
{
    std::vector<int> members;
    for (int i = 0; i < int(peaks.size()); ++i)
        if (PeakOwner(peaks, i) == owner && owner >= 0)
            members.push_back(i);
    return members;
}

int Proc::SmoothAndOffset(const Chrom2D& chrom, const SmoothAndOffsetParams& params, Chrom2D& out)
{
    if (params.kind < 0 || params.kind > 2)
        return PROC_BAD_METHOD;
    const auto filter = params.kind == 2 ? kw::proc::SmoothingFilter::SavitzkyGolay
                                         : kw::proc::SmoothingFilter::MovingAverage;
    // The copy's own buffer is reused when it has one: a channel's worth of fresh memory costs more
    // than the filter.
    std::vector<double> values = &out == &chrom ? std::vector<double>() : std::move(out.values);
    if (auto s = kw::proc::Smoothing::smooth(chrom.values, filter, params.width, values);
        s != kw::proc::Status::Ok)
        return int(s);
    out.id = GetNULL_IDENT();
    out.injId = chrom.injId;
    out.sampleSetId = chrom.sampleSetId;
    out.instMethId = chrom.instMethId;
    out.channel = chrom.channel;
    out.label = chrom.label;
    out.units = chrom.units;
    out.derived = 1;
    out.temporary = true;
    out.sampleInterval = chrom.sampleInterval;
    out.pointCount = qint64(values.size());
    out.timeOffset = params.offset;
    out.startTime = chrom.startTime + params.offset;
    out.values = std::move(values);
    return 0;
}
