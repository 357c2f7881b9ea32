/*
 * Adapts the processing core's numerics to the model's results, methods and calibrations. An
 * operation decodes the method into a CoreMethod, turns chromatogram or peaks into core types,
 * runs the core step, and writes back to the model once the steps that can fail are done. Peaks,
 * components and curves are matched by position throughout, so the core's component list has to
 * stay parallel to the method's. Standards add points to a working copy of the calibration, refit
 * its curves and then quantitate through the same helper as unknowns, which only read the
 * calibration.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <model/data/ProcMethGPC.h>
#include <model/data/ProcMethParams.h>
#include <model/data/ResultSub.h>
#include <processing/Proc.h>
#include <processing/ProcConvert.h>
#include <processing/ProcStatus.h>
#include <processing/core/CalibrationCurve.h>
#include <processing/core/ComponentIdentifier.h>
#include <processing/core/Integrator.h>
#include <processing/core/ManualIntegration.h>
#include <processing/core/ParameterEstimator.h>
#include <processing/core/Quantitation.h>
#include <processing/core/TarnwickIntegrator.h>

namespace {

// Core statuses leave through the same int as the PROC_ codes, so a caller can receive either kind
// from one operation.
int status(kw::proc::Status s)
{
    return static_cast<int>(s);
}

// Everything a call needs from the method, converted once.
struct CoreMethod
{
    // params.components and components describe the same list in model and core form. An index the
    // core reports for one is used directly on the other, so a change to either must rebuild its
    // partner.
    ProcMethParams params;
    kw::proc::IntegrationParams integration;
    std::vector<kw::proc::Component> components;
    kw::proc::FitType fit = kw::proc::FitType::Linear;
    kw::proc::Weighting weighting = kw::proc::Weighting::None;

    // Decoding has to come first, as the conversions read params. The first non-zero status ends
    // the load and leaves the object partly filled, so callers drop it on failure.
    int load(const ProcMeth& method)
    {
        if (ProcMethParams::Decode(method, params) != 0)
            return PROC_BAD_METHOD;
        if (int s = ProcConvert::ToCore(params.intParam, integration))
            return s;
        if (int s = ProcConvert::ToCore(params.components, components))
            return s;
        return ProcConvert::ToCore(params.calib, fit, weighting);
    }

    // The components measured on a channel: a sub-result's channel takes only the components named for
    // it; any other channel also takes those the method measures on the channel it processes.
    int keepComponentsOf(const CString& channel, bool subResult)
    {
        // With components A (no channel), B (channel "254") and C (channel "280"), a main result
        // on "254" keeps A and B, while a sub-result on "254" keeps B alone.
        std::erase_if(params.components, [&](const Component& c) {
            return c.channel.IsEmpty() ? subResult : c.channel != channel;
        });
        // The core list is converted again from the shortened one; otherwise the indexes found by
        // identification would name the wrong components.
        return ProcConvert::ToCore(params.components, components);
    }
};

// Carries over only times, area and height. Every other field of the core peak, such as its
// parent, keeps its default, so this form suits identification and quantitation but not editing.
kw::proc::Peak resultsOnly(const Peak& peak)
{
    kw::proc::Peak p;
    p.retentionTime = peak.retentionTime;
    p.startTime = peak.startTime;
    p.endTime = peak.endTime;
    p.area = peak.area;
    p.height = peak.height;
    return p;
}

// Matches the exact name, and the first curve wins if a name occurs twice. The pointer refers into
// calib.curves and is good only until that vector changes; null means no such curve.
const CalCurve* findCurve(const Calib& calib, const CString& name)
{
    for (const CalCurve& c : calib.curves)
        if (c.name == name)
            return &c;
    return nullptr;
}

// An unnamed peak and a name without a curve both give the null id, so a peak's old curve id does
// not survive a new quantitation.
quint32 curveIdOf(const Calib& calib, const CString& name)
{
    const CalCurve* curve = name.IsEmpty() ? nullptr : findCurve(calib, name);
    return curve ? curve->id : GetNULL_IDENT();
}

// The name of the curve that quantitates the component `name`: the one its curve reference names, else its
// own.
CString quantitatingCurveName(const CoreMethod& m, const CString& name)
{
    // The reference is followed one step only: if A refers to B and B refers to C, A is
    // quantitated with B's curve.
    for (const Component& c : m.params.components)
        if (c.name == name && !c.curveReferenceName.IsEmpty())
            return c.curveReferenceName;
    return name;
}

// The curve of each component from the calibration's stored points; a component without a curve, or
// whose curve cannot be fitted, stays uncalibrated.
std::vector<kw::proc::CalibrationCurve> curvesOf(const CoreMethod& m, const Calib& calib)
{
    // One slot per component, in component order. Skipped components keep a default curve in their
    // slot so that the later ones do not shift.
    std::vector<kw::proc::CalibrationCurve> curves(m.params.components.size());
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const CalCurve* curve = findCurve(calib, quantitatingCurveName(m, m.params.components[i].name));
        if (!curve)
            continue;
        std::vector<kw::proc::CalibrationPoint> points;
        for (const CalPoint& p : curve->points)
            if (!p.detached)
                points.push_back({p.amount, p.response});
        // The status is dropped on purpose: one curve that cannot be fitted must not stop the
        // quantitation of the other components.
        kw::proc::CalibrationCurve::fit(points, m.fit, m.weighting, curves[i]);
    }
    return curves;
}

// Index of the component the calibration settings name for unknown peaks, or -1 when none is named
// or the name is not among the method's components.
int unknownIndex(const CoreMethod& m)
{
    if (m.params.calib.unknownComponent.IsEmpty())
        return -1;
    for (std::size_t i = 0; i < m.params.components.size(); ++i)
        if (m.params.components[i].name == m.params.calib.unknownComponent)
            return int(i);
    return -1;
}

// The peaks' components by the retention windows, then the user's naming: the named peak and the
// component belong to each other alone.
kw::proc::Status identifyPeaks(const std::vector<kw::proc::Peak>& peaks, const CoreMethod& m,
                               const Proc::Naming* naming, kw::proc::Identification& identification)
{
    const kw::proc::Status s = kw::proc::ComponentIdentifier::identify(peaks, m.components, identification);
    if (s != kw::proc::Status::Ok || naming == nullptr)
        return s;
    // The naming's indexes are used unchecked, so the caller must pass a component and a peak that
    // exist. Both names are references into the identification, which lets the lines below read
    // the old partners and then overwrite them.
    int& peakOfComponent = identification.peakOfComponent[std::size_t(naming->component)];
    int& componentOfPeak = identification.componentOfPeak[std::size_t(naming->peak)];
    // The old partners are released before the new pair is written, or their indexes would be
    // lost. Say the windows paired component 0 with peak 2 and component 1 with peak 3, and the
    // user names peak 3 as component 0: peak 2 and component 1 both become -1, then component 0
    // and peak 3 point at each other.
    if (peakOfComponent >= 0)
        identification.componentOfPeak[std::size_t(peakOfComponent)] = -1;
    if (componentOfPeak >= 0)
        identification.peakOfComponent[std::size_t(componentOfPeak)] = -1;
    peakOfComponent = naming->peak;
    componentOfPeak = naming->component;
    return s;
}

// Amounts of the result's peaks from the curves; peaks the curves cannot quantitate are left unset.
// The amounts of the peaks; only the peaks change, so that the result's family (its sub-results, which
// the review's entries show) stays as it is.
int quantitate(std::vector<Peak>& resultPeaks, const CoreMethod& m, const SampleAmounts& sample,
               const std::vector<kw::proc::CalibrationCurve>& curves, const Proc::Naming* naming)
{
    // The core works on stripped copies in the same order as resultPeaks, which is what lets
    // amounts be written back by index.
    std::vector<kw::proc::Peak> peaks;
    peaks.reserve(resultPeaks.size());
    for (const Peak& p : resultPeaks)
        peaks.push_back(resultsOnly(p));
    kw::proc::Identification identification;
    if (auto s = identifyPeaks(peaks, m, naming, identification); s != kw::proc::Status::Ok)
        return status(s);
    std::vector<kw::proc::PeakAmount> amounts;
    const kw::proc::InjectionInfo info = ProcConvert::ToInjectionInfo(sample, m.params.components);
    if (auto s = kw::proc::Quantitation::quantitate(peaks, identification, m.components, curves, info,
                                                    unknownIndex(m), amounts);
        s != kw::proc::Status::Ok)
        return status(s);
    // Reached only when the whole core call succeeded. A single peak can still carry its own
    // failing status; it gets NaN, which also wipes an amount left from an earlier run.
    for (std::size_t i = 0; i < resultPeaks.size(); ++i) {
        const kw::proc::PeakAmount& a = amounts[i];
        resultPeaks[i].amount =
            a.status == kw::proc::Status::Ok ? a.amount : std::numeric_limits<double>::quiet_NaN();
    }
    return 0;
}

} // namespace

int Proc::NamePeaks(Result& result, const ProcMeth& method)
{
    CoreMethod m;
    if (int s = m.load(method))
        return s;
    // Narrowing to the channel also decides which names may be cleared below: a name belonging to
    // a component of another channel is treated like one the user typed.
    if (int s = m.keepComponentsOf(result.channel, result.IsKindOf(RUNTIME_CLASS(ResultSub))))
        return s;
    std::vector<kw::proc::Peak> peaks;
    peaks.reserve(result.peaks.size());
    for (const Peak& peak : result.peaks)
        peaks.push_back(resultsOnly(peak));
    kw::proc::Identification identification;
    if (auto s = kw::proc::ComponentIdentifier::identify(peaks, m.components, identification);
        s != kw::proc::Status::Ok)
        return status(s);
    for (std::size_t i = 0; i < result.peaks.size(); ++i) {
        Peak& peak = result.peaks[i];
        const int component = identification.componentOfPeak[i];
        if (component >= 0) {
            peak.name = m.params.components[std::size_t(component)].name;
            continue;
        }
        // No component took this peak. If it is called "Caffeine" and a kept component has that
        // name, the name is stale and is cleared; a name no kept component uses is left.
        const bool componentsName = std::any_of(m.params.components.begin(), m.params.components.end(),
                                                [&](const Component& c) { return c.name == peak.name; });
        if (componentsName)
            peak.name.Empty();
    }
    return 0;
}

int Proc::NamePeaksAndSetDefaultAmts(Result& result, const ProcMeth& method, const CString& sampleName)
{
    // Naming must come first, because the amounts are looked up by the peak names it sets.
    if (int s = NamePeaks(result, method))
        return s;
    ProcMethParams params;
    if (ProcMethParams::Decode(method, params) != 0)
        return PROC_BAD_METHOD;
    for (Peak& peak : result.peaks) {
        // Unnamed peaks, and peaks whose name is not a component's, are passed over and keep the
        // amount they have.
        const Component* component = peak.name.IsEmpty() ? nullptr : params.Find(peak.name);
        if (component == nullptr || component->defaultValues.empty())
            continue;
        // Starts from the first value and lets a match on the sample name replace it. With "Std1"
        // = 5 and "Std2" = 10, the sample "std2" gives 10, while "Other" or an empty sample name
        // gives 5. The first match wins.
        const DefaultValue* chosen = &component->defaultValues.front();
        for (const DefaultValue& value : component->defaultValues)
            if (!sampleName.IsEmpty() && value.name.CompareNoCase(sampleName) == 0) {
                chosen = &value;
                break;
            }
        // The model marks a missing number with kUnsetDouble; it is turned into NaN here, the mark
        // this code uses for an unset amount.
        peak.amount = chosen->value != FieldDef::kUnsetDouble ? chosen->value
                                                              : std::numeric_limits<double>::quiet_NaN();
    }
    return 0;
}

int Proc::Integrate(const Chrom2D& chrom, Result& result, const ProcMeth& method)
{
    kw::proc::Trace trace;
    if (int s = ProcConvert::ToTrace(chrom, trace))
        return s;
    CoreMethod m;
    if (int s = m.load(method))
        return s;
    if (int s = m.keepComponentsOf(chrom.channel, result.IsKindOf(RUNTIME_CLASS(ResultSub))))
        return s;
    std::vector<kw::proc::Peak> peaks;
    const int algorithm = m.params.intAlgorithm;
    // Other numbers are refused here, since the choice below would send anything but 0 to the
    // Tarnwick integrator.
    if (algorithm != 0 && algorithm != 1 && algorithm != 2)
        return PROC_BAD_METHOD;
    // Algorithms 1 and 2 share one integrator, which is told which of them to run by the number
    // itself and takes its own parameter set instead of m.integration.
    const kw::proc::Status detected =
        algorithm == 0 ? kw::proc::Integrator::integrate(trace, m.integration, peaks)
                       : kw::proc::TarnwickIntegrator::integrate(
                             trace, ProcConvert::ToCore(m.params.tarnwick), algorithm, peaks);
    if (detected != kw::proc::Status::Ok)
        return status(detected);
    kw::proc::Identification identification;
    if (auto s = kw::proc::ComponentIdentifier::identify(peaks, m.components, identification);
        s != kw::proc::Status::Ok)
        return status(s);
    // Everything before this worked on locals, so the early returns leave the result untouched.
    // The component list passed must be the narrowed one, as the identification's indexes refer to
    // it.
    ProcConvert::ToModel(peaks, identification, m.params.components, result.peaks);
    result.criteria = m.params.resultCriteria;
    result.procMethId = method.GetId();
    result.procMethName = method.GetName();
    result.chromId = chrom.id;
    result.injId = chrom.injId;
    result.sampleSetId = chrom.sampleSetId;
    result.channel = chrom.channel;
    return 0;
}

int Proc::EstimateIntegration(const Chrom2D& chrom, double fromTime, double toTime, double& peakWidth,
                              double& threshold, double& noise)
{
    kw::proc::Trace trace;
    if (int s = ProcConvert::ToTrace(chrom, trace))
        return s;
    kw::proc::ParameterEstimate estimate;
    if (auto s = kw::proc::ParameterEstimator::estimate(trace, fromTime, toTime, estimate);
        s != kw::proc::Status::Ok)
        return status(s);
    // The three outputs are written together after success; on failure the caller's values stand.
    peakWidth = estimate.peakWidth;
    threshold = estimate.threshold;
    noise = estimate.noise;
    return 0;
}

int Proc::ManIntegrate(const Chrom2D& chrom, Result& result, const ProcMeth& method, ManualType type,
                       int& peakIndex, double time1, double time2)
{
    kw::proc::Trace trace;
    if (int s = ProcConvert::ToTrace(chrom, trace))
        return s;
    CoreMethod m;
    if (int s = m.load(method))
        return s;
    std::vector<kw::proc::Peak> peaks;
    // Unlike the stripped copies used for quantitation, this conversion also takes the trace, and
    // the edits below rely on peak relations such as parent.
    ProcConvert::ToCore(result.peaks, trace, peaks);
    const kw::proc::ManualIntegration manual(trace, m.integration.peakWidth);
    // A new baseline and a baseline point are located by time, so for these two any incoming
    // peakIndex is accepted and ignored. An unknown type counts as indexed, so a bad index is
    // reported before the bad type.
    const bool indexed = type != kNewBaseline && type != kBaselinePoint;
    if (indexed && (peakIndex < 0 || std::size_t(peakIndex) >= peaks.size()))
        return status(kw::proc::Status::PeakIndexOutOfRange);
    const std::size_t index = indexed ? std::size_t(peakIndex) : 0;

    kw::proc::Status s = kw::proc::Status::Ok;
    // The selection is collected in a local, and peakIndex changes only after the edit and the
    // identification have both succeeded.
    int selected = peakIndex;
    switch (type) {
    case kNewBaseline:
    case kBaselinePoint: {
        std::size_t at = 0;
        s = type == kNewBaseline ? manual.add(peaks, time1, time2, &at)
                                 : manual.forceBaselinePoint(peaks, time1, &at);
        selected = int(at);
        break;
    }
    case kDeletePeak:
    case kDeleteMemberPeak: {
        // Read before the removal, which takes the peak and its parent link out of the vector. A
        // member delete needs an owner, while a plain delete accepts both kinds of peak.
        const int owner = peaks[index].parent;
        if (type == kDeleteMemberPeak && owner < 0)
            return status(kw::proc::Status::PeakIndexOutOfRange);
        // Removing member 2 whose owner is 4 selects 3; with owner 1 the selection stays 1.
        // Without an owner, removing index 2 so that two peaks remain falls back to 0, and an
        // empty list gives -1.
        s = manual.remove(peaks, index);
        // The owner sits before or after the member; removing the member shifts it down when after.
        if (owner >= 0)
            selected = owner > int(index) ? owner - 1 : owner;
        else if (index < peaks.size())
            selected = int(index);
        else
            selected = peaks.empty() ? -1 : 0;
        break;
    }
    case kMoveBaselineStart:
    case kMoveBaselineEnd:
        // The sign picks the end of the baseline that moves: -1 for the start, +1 for the end.
        s = manual.moveBaseline(peaks, index, time1, type == kMoveBaselineStart ? -1 : +1);
        break;
    case kMoveDropLeft:
        s = manual.moveStart(peaks, index, time1);
        break;
    case kMoveDropRight:
        s = manual.moveEnd(peaks, index, time1);
        break;
    case kSplitAtTime:
        s = manual.split(peaks, index, time1);
        break;
    case kMergePeaks:
        s = manual.merge(peaks, index);
        break;
    default:
        return PROC_BAD_MANUAL_TYPE;
    }
    if (s != kw::proc::Status::Ok)
        return status(s);
    // An edit can change peak positions and count, so the components are identified afresh instead
    // of carrying the old assignment over.
    kw::proc::Identification identification;
    if (auto is = kw::proc::ComponentIdentifier::identify(peaks, m.components, identification);
        is != kw::proc::Status::Ok)
        return status(is);
    ProcConvert::ToModel(peaks, identification, m.params.components, result.peaks);
    peakIndex = selected;
    return 0;
}

int Proc::CalculateCurve(CalCurve& curve, const ProcMeth& method, double* rSquared)
{
    // Tested first because GPC curves have their own calculation and never go through CoreMethod.
    if (const auto* gpc = dynamic_cast<const ProcMethGPC*>(&method))
        return CalculateGpcCurve(curve, *gpc, rSquared);
    CoreMethod m;
    if (int s = m.load(method))
        return s;
    std::vector<kw::proc::CalibrationPoint> points;
    // A point takes part in this fit only if it is still attached and also marked as included; the
    // stored points themselves are not altered.
    for (const CalPoint& p : curve.points)
        if (!p.detached && p.included != 0)
            points.push_back({p.amount, p.response});
    // Fitted into a local so that a failure, such as too few levels, leaves the curve's earlier
    // fit type and coefficients in place.
    kw::proc::CalibrationCurve fitted;
    if (auto s = kw::proc::CalibrationCurve::fit(points, m.fit, m.weighting, fitted);
        s != kw::proc::Status::Ok)
        return status(s);
    curve.fitType = m.params.calib.fitType;
    curve.coefficients = fitted.coefficients();
    if (rSquared)
        *rSquared = fitted.rSquared();
    return 0;
}

int Proc::QuantStd(Result& result, const ProcMeth& method, const SampleAmounts& sample, Calib& calib)
{
    if (const auto* gpc = dynamic_cast<const ProcMethGPC*>(&method))
        return QuantStdGpc(result, *gpc, sample, calib);
    return quantStd(result, method, sample, calib, nullptr);
}

int Proc::quantStd(Result& result, const ProcMeth& method, const SampleAmounts& sample, Calib& calib,
                   const Naming* naming)
{
    if (result.peaks.empty())
        return PROC_NOT_INTEGRATED;
    CoreMethod m;
    if (int s = m.load(method))
        return s;
    std::vector<kw::proc::Peak> peaks;
    for (const Peak& p : result.peaks)
        peaks.push_back(resultsOnly(p));
    kw::proc::Identification identification;
    if (auto s = identifyPeaks(peaks, m, naming, identification); s != kw::proc::Status::Ok)
        return status(s);
    // One list per component, in component order; an empty list means this standard contributes
    // nothing to that component's curve.
    std::vector<std::vector<kw::proc::CalibrationPoint>> points(m.components.size());
    if (auto s = kw::proc::Quantitation::standardPoints(
            peaks, identification, m.components, ProcConvert::ToInjectionInfo(sample, m.params.components),
            points);
        s != kw::proc::Status::Ok)
        return status(s);

    // Work on a copy so that a failed refit leaves the calibration as it was.
    Calib updated = calib;
    // A result without an id yet cannot be told from others in the same state. Erasing points by
    // the null id would remove theirs too, so replacement is done only for results with an id.
    const bool known = result.id != GetNULL_IDENT();
    for (std::size_t c = 0; c < points.size(); ++c) {
        if (points[c].empty())
            continue;
        const Component& component = m.params.components[c];
        // Points go to the curve with the component's own name, even when a curve reference makes
        // another curve quantitate it.
        CalCurve* curve = updated.Find(component.name);
        if (!curve) {
            CalCurve added;
            added.name = component.name;
            added.retentionTime = component.retentionTime;
            updated.curves.push_back(std::move(added));
            // The pointer is taken after the push_back, which may move the vector's elements. It
            // is used only within this pass, and the next one looks its curve up again.
            curve = &updated.curves.back();
        }
        // Processing a standard again replaces its points instead of counting it twice.
        if (known)
            std::erase_if(curve->points, [&](const CalPoint& p) { return p.resultId == result.id; });
        for (const kw::proc::CalibrationPoint& p : points[c])
            curve->points.push_back({result.id, result.chromId, p.amount, p.response, false});
        // A curve that cannot be fitted yet (too few levels) still keeps its points for the next standard.
        const int s = Proc::CalculateCurve(*curve, method);
        // Any other failure abandons the whole standard, including points already added for
        // earlier components, because they exist only in the copy.
        if (s != 0 && s != status(kw::proc::Status::TooFewLevels))
            return s;
    }
    // Quantitation waits until every component's points are in, as a curve reference may lead to a
    // curve changed late in the loop. The amounts go to a copy because this step can still fail.
    std::vector<Peak> quantitated = result.peaks;
    if (int s = quantitate(quantitated, m, sample, curvesOf(m, updated), naming))
        return s;
    for (Peak& p : quantitated)
        p.curveId = curveIdOf(updated, quantitatingCurveName(m, p.name));
    // Nothing after this point returns an error, so result and calibration change together. The id
    // is read from the copy before the copy is moved away.
    result.peaks = std::move(quantitated);
    result.kind = Result::kStandard;
    result.calibId = updated.id;
    calib = std::move(updated);
    return 0;
}

int Proc::QuantUnk(Result& result, const ProcMeth& method, const SampleAmounts& sample, const Calib& calib)
{
    return quantUnk(result, method, sample, calib, nullptr);
}

int Proc::quantUnk(Result& result, const ProcMeth& method, const SampleAmounts& sample, const Calib& calib,
                   const Naming* naming)
{
    if (result.peaks.empty())
        return PROC_NOT_INTEGRATED;
    // A calibration is refused only when it has a method id and both id and name differ. One made
    // with method 7 "Assay" is accepted for method 9 "Assay" but refused for method 9 "Purity";
    // one with a null method id is accepted for any method.
    if (calib.procMethId != GetNULL_IDENT() && calib.procMethId != method.GetId() &&
        calib.procMethName != method.GetName())
        return PROC_NO_CALIBRATION;
    CoreMethod m;
    if (int s = m.load(method))
        return s;
    std::vector<Peak> quantitated = result.peaks;
    if (int s = quantitate(quantitated, m, sample, curvesOf(m, calib), naming))
        return s;
    // The curve id follows the name the peak carries, not the identification, so names must be up
    // to date before quantitation.
    for (Peak& p : quantitated)
        p.curveId = curveIdOf(calib, quantitatingCurveName(m, p.name));
    // The peaks are replaced only after quantitation succeeded, and the calibration stays as it
    // was, being const here.
    result.peaks = std::move(quantitated);
    result.kind = Result::kUnknown;
    result.calibId = calib.id;
    return 0;
}
