/*
 * Translates between the stored model types and the engine's structs. Method parameters,
 * components and sample amounts go in, the engine's peaks come out, and stored peaks can be turned
 * back into engine peaks. Areas change unit on the way: divided by 60 going in, multiplied by 60
 * coming out. The engine refers to components by their position in the list, so one injection's
 * calls must share the same list in the same order. Where a conversion returns a status, 0 means
 * success and the output should not be used otherwise.
 */
#include <cmath>
#include <limits>
#include <model/data/Chrom2D.h>
#include <processing/ProcConvert.h>
#include <processing/ProcStatus.h>
#include <processing/SampleAmounts.h>

namespace ProcConvert {

namespace {

// Areas are kept and shown in signal units times seconds, as the peak tables head them; the engine
// integrates over the trace's time axis, which is in minutes.
constexpr double kSecondsPerMinute = 60.0;

} // namespace

int ToTrace(const Chrom2D& chrom, kw::proc::Trace& trace)
{
    // Written as !(x > 0.0) so that a NaN interval is refused along with zero and negative ones.
    if (chrom.values.empty() || !(chrom.sampleInterval > 0.0) || !std::isfinite(chrom.startTime))
        return PROC_NO_DATA;
    trace.startTime = chrom.startTime;
    trace.interval = chrom.sampleInterval;
    trace.values = chrom.values;
    return 0;
}

kw::proc::TarnwickParams ToCore(const TarnwickIntParam& in)
{
    // A minimum area of 120 in signal units times seconds becomes 2 in the engine's minutes.
    return {in.peakWidth, in.threshold,   in.minArea / kSecondsPerMinute,
            in.minHeight, in.windowStart, in.windowEnd};
}

// Events are cleared first, so a reused out does not accumulate them. On a bad event, out already
// holds the scalar settings and the events before it.
int ToCore(const IntParam& in, kw::proc::IntegrationParams& out)
{
    out.peakWidth = in.peakWidth;
    out.threshold = in.threshold;
    out.minArea = in.minArea / kSecondsPerMinute;
    out.minHeight = in.minHeight;
    out.valleyToValley = in.valleyToValley;
    out.skim = in.skim;
    out.skimRatio = in.skimRatio;
    out.events.clear();
    out.events.reserve(in.events.size());
    for (const IntEvent& e : in.events) {
        // Kinds are cast by number below, so both enums must keep the same values; the range check
        // has to come before the cast.
        if (e.kind < 0 || e.kind >= IntEvent::kKindCount)
            return PROC_BAD_METHOD;
        const double value = e.kind == IntEvent::kSetMinArea ? e.value / kSecondsPerMinute : e.value;
        out.events.push_back({static_cast<kw::proc::EventKind>(e.kind), e.time, value});
    }
    return 0;
}

namespace {

// Returns -1 for an empty name, meaning none was asked for, and -2 for a name no component has.
// With duplicate names the first one wins.
int indexOf(const Components& components, const CString& name)
{
    if (name.IsEmpty())
        return -1;
    for (std::size_t i = 0; i < components.size(); ++i)
        if (components[i].name == name)
            return int(i);
    return -2;
}

} // namespace

// Each input component yields one output at the same position, so an index found in the input list
// is valid in out, even when it names a component further down.
int ToCore(const Components& in, std::vector<kw::proc::Component>& out)
{
    out.clear();
    out.reserve(in.size());
    for (const Component& c : in) {
        if (c.choice != Component::kNearest && c.choice != Component::kLargest)
            return PROC_BAD_METHOD;
        kw::proc::Component core;
        core.name = c.name.str();
        core.retentionTime = c.retentionTime;
        core.windowAbsolute = c.windowAbsolute;
        core.windowPercent = c.windowPercent;
        core.choice = static_cast<kw::proc::PeakChoice>(c.choice);
        core.reference = indexOf(in, c.referenceName);
        core.internalStandard = indexOf(in, c.internalStandardName);
        if (core.reference == -2 || core.internalStandard == -2)
            return PROC_BAD_METHOD;
        core.useHeight = c.useHeight;
        out.push_back(std::move(core));
    }
    return 0;
}

// Both settings are checked before either is written, so a refusal leaves fit and weighting as
// they were.
int ToCore(const CalibParams& in, kw::proc::FitType& fit, kw::proc::Weighting& weighting)
{
    if (in.fitType < 0 || in.fitType >= CalibParams::kFitTypeCount || in.weighting < 0 ||
        in.weighting >= CalibParams::kWeightingCount)
        return PROC_BAD_METHOD;
    fit = static_cast<kw::proc::FitType>(in.fitType);
    weighting = static_cast<kw::proc::Weighting>(in.weighting);
    return 0;
}

kw::proc::InjectionInfo ToInjectionInfo(const SampleAmounts& sample, const Components& components)
{
    kw::proc::InjectionInfo info;
    info.injectionVolume = sample.injectionVolume;
    info.dilution = sample.dilution;
    // NaN keeps an unknown concentration apart from a true zero.
    info.concentrations.assign(components.size(), std::numeric_limits<double>::quiet_NaN());
    for (const auto& [name, concentration] : sample.concentrations) {
        // A sample amount whose name matches no component is passed over, whereas an unknown
        // reference name in ToCore is an error.
        const int i = indexOf(components, name);
        if (i >= 0)
            info.concentrations[std::size_t(i)] = concentration;
    }
    return info;
}

void ToModel(const std::vector<kw::proc::Peak>& peaks, const kw::proc::Identification& identification,
             const Components& components, Peaks& out)
{
    out.clear();
    out.reserve(peaks.size());
    for (std::size_t i = 0; i < peaks.size(); ++i) {
        const kw::proc::Peak& p = peaks[i];
        Peak peak;
        peak.number = int(i) + 1;
        // A peak beyond the end of the identification counts as unidentified and keeps an empty
        // name.
        const int component =
            i < identification.componentOfPeak.size() ? identification.componentOfPeak[i] : -1;
        if (component >= 0)
            peak.name = components[std::size_t(component)].name;
        peak.retentionTime = p.retentionTime;
        peak.startTime = p.startTime;
        peak.endTime = p.endTime;
        peak.area = p.area * kSecondsPerMinute;
        peak.height = p.height;
        out.push_back(std::move(peak));
    }
    Component::GiveCriteria(out, components);
}

// Works in three passes: place each peak on trace samples, find the riders, then give the main
// peaks their baselines. Riders must be known before the last pass, which skips them.
void ToCore(const Peaks& peaks, const kw::proc::Trace& trace, std::vector<kw::proc::Peak>& out)
{
    using kw::proc::BoundKind;
    const std::size_t last = trace.size() > 0 ? trace.size() - 1 : 0;
    out.assign(peaks.size(), kw::proc::Peak());
    for (std::size_t i = 0; i < peaks.size(); ++i) {
        kw::proc::Peak& p = out[i];
        p.start = trace.indexAt(peaks[i].startTime);
        p.end = trace.indexAt(peaks[i].endTime);
        // Widens a peak that fell on one sample to two. Start and end at 10 become 10 and 11; on
        // the last sample, 99, they become 98 and 99.
        if (p.end <= p.start) {
            p.end = p.start < last ? p.start + 1 : last;
            p.start = p.end > 0 ? p.end - 1 : 0;
        }
        p.apex = trace.indexAt(peaks[i].retentionTime);
        p.retentionTime = peaks[i].retentionTime;
        p.startTime = trace.timeAt(double(p.start));
        p.endTime = trace.timeAt(double(p.end));
        p.area = peaks[i].area / kSecondsPerMinute;
        p.height = peaks[i].height;
    }
    // Riders: inside a wider peak's span.
    for (std::size_t i = 0; i < out.size(); ++i)
        for (std::size_t j = 0; j < out.size(); ++j)
            if (j != i && out[j].start <= out[i].start && out[i].end <= out[j].end &&
                out[j].end - out[j].start > out[i].end - out[i].start) {
                // The parent must be strictly wider, so two peaks with equal spans never become
                // each other's riders.
                out[i].parent = int(j);
                break;
            }
    for (kw::proc::Peak& p : out)
        if (p.parent >= 0) {
            p.baselineStart = trace.values[p.start];
            p.baselineEnd = trace.values[p.end];
            p.startKind = p.endKind = BoundKind::Tangent;
        }
    // Main peaks that touch share one baseline across their cluster.
    std::size_t i = 0;
    while (i < out.size()) {
        if (out[i].parent >= 0) {
            ++i;
            continue;
        }
        std::vector<std::size_t> cluster{i};
        std::size_t next = i + 1;
        for (; next < out.size(); ++next) {
            if (out[next].parent >= 0)
                continue;
            // Touching means sharing the same sample index. The peaks are expected in time order,
            // since each is compared with the cluster's latest member alone.
            if (out[next].start != out[cluster.back()].end)
                break;
            cluster.push_back(next);
        }
        const std::size_t from = out[cluster.front()].start, to = out[cluster.back()].end;
        const double y0 = trace.values[from], y1 = trace.values[to];
        // Straight line between the signal at the cluster's ends: with 2 at sample 100 and 6 at
        // sample 200, sample 150 gets 4. The equality test avoids dividing zero by zero.
        const auto level = [&](std::size_t index) {
            return to == from ? y0 : y0 + (y1 - y0) * double(index - from) / double(to - from);
        };
        for (std::size_t k = 0; k < cluster.size(); ++k) {
            kw::proc::Peak& p = out[cluster[k]];
            p.baselineStart = level(p.start);
            p.baselineEnd = level(p.end);
            p.startKind = k == 0 ? BoundKind::Baseline : BoundKind::Drop;
            p.endKind = k + 1 == cluster.size() ? BoundKind::Baseline : BoundKind::Drop;
        }
        // Riders passed over on the way already have their baselines, so the walk resumes at the
        // main peak that ended the cluster.
        i = next;
    }
}

} // namespace ProcConvert
