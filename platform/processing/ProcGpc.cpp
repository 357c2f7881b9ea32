/*
 * Turns one injection's detector signals into molar-mass results. The concentration channel is cut
 * into slices, and the other detectors are derived and sampled at those slice times, so that all
 * per-slice vectors run in parallel. Process then takes viscometry, light scattering and the
 * curve's molar masses in that order, because later steps read what earlier ones left in GpcWork.
 * ProcessLightScattering and CalibrateLightScattering reuse the slicing and signal steps without a
 * GPC curve. Failures travel up as non-zero ints, and the caller's result is written after the
 * steps that can fail.
 */
#include <cmath>
#include <limits>
#include <model/data/ResultGPCV.h>
#include <model/data/ResultLS.h>
#include <processing/ProcConvert.h>
#include <processing/ProcGpc.h>
#include <processing/ProcMethodSet.h>
#include <processing/ProcStatus.h>
#include <processing/core/DerivedChannel.h>
#include <processing/core/GpcCalibration.h>
#include <processing/core/GpcSlices.h>
#include <processing/core/LightScattering.h>
#include <processing/core/MolarMassDistribution.h>
#include <processing/core/Viscometry.h>

namespace {

constexpr double kGpcNaN = std::numeric_limits<double>::quiet_NaN();
// A calibrated angle matches a channel's within this many degrees.
constexpr double kAngleMatchDeg = 0.5;

// Core statuses share the int return with the PROC_ codes. Callers test it with a plain if, which
// relies on Ok being 0.
int gpcStatus(kw::proc::Status status)
{
    return int(status);
}

// A detector channel moved onto the concentration's slices as its definition derives it.
int derivedAtSlices(const kw::proc::GpcSlices& slices, const Chan2DDerived& definition, const Chrom2D& first,
                    const Chrom2D* second, std::vector<double>& out)
{
    kw::proc::Trace firstTrace, secondTrace;
    if (const int rc = ProcConvert::ToTrace(first, firstTrace))
        return rc;
    if (second)
        if (const int rc = ProcConvert::ToTrace(*second, secondTrace))
            return rc;
    // The definition's kind is cast by number, so its values must match the core's
    // CombinationKind.
    const kw::proc::DerivedChannelParams params{kw::proc::CombinationKind(definition.combinationKind),
                                                definition.firstFactor, definition.secondFactor,
                                                definition.timeOffset, definition.secondTimeOffset};
    std::vector<double> derived;
    if (const kw::proc::Status s =
            kw::proc::deriveChannel(firstTrace, second ? &secondTrace : nullptr, params, derived);
        s != kw::proc::Status::Ok)
        return gpcStatus(s);
    // The derived values are put on the first channel's start time and interval. The time offsets
    // went into deriveChannel with the parameters, so they must not be added again here.
    out = slices.sample(kw::proc::Trace{firstTrace.startTime, firstTrace.interval, derived});
    return 0;
}

// The second channel is not required here; viscometryOf passes it on even when it is null.
bool wantsViscometry(const ProcGpc::Inputs& inputs)
{
    return inputs.viscometer.definition && inputs.viscometer.first;
}

// What the steps hand to each other, one entry per slice. An empty intrinsicViscosities or radii
// means that the quantity was not measured, and later steps choose their path by that.
struct GpcWork
{
    kw::proc::GpcSlices slices;
    std::vector<double> molarMasses;
    std::vector<double> intrinsicViscosities;
    std::vector<double> radii;
};

int slicesOf(const ProcGpc::Inputs& inputs, GpcWork& work)
{
    if (!inputs.concentration)
        return PROC_NO_DATA;
    kw::proc::Trace trace;
    if (const int rc = ProcConvert::ToTrace(*inputs.concentration, trace))
        return rc;
    if (const kw::proc::Status s =
            kw::proc::GpcSlices::cut(trace, inputs.startTime, inputs.endTime, work.slices);
        s != kw::proc::Status::Ok)
        return gpcStatus(s);
    // The distribution needs only the slices' shares; the viscometer and light scattering need the
    // concentrations themselves, and so the injected mass.
    if (!(inputs.injectedMassG > 0.0) && !wantsViscometry(inputs) && inputs.lightScattering.empty())
        return 0;
    // Also reached without a positive mass when a viscometer or light scattering is present; the
    // core's status then decides whether processing goes on.
    return gpcStatus(work.slices.computeConcentrations(inputs.injectedMassG, inputs.flowMlPerMin));
}

// Each light-scattering channel at the slices; channels view lsSignals, which must outlive them.
int lightScatteringSignals(const ProcGpc::Inputs& inputs, const GpcWork& work,
                           std::vector<std::vector<double>>& lsSignals,
                           std::vector<kw::proc::LsChannel>& channels)
{
    lsSignals.resize(inputs.lightScattering.size());
    for (std::size_t i = 0; i < lsSignals.size(); ++i) {
        const ProcGpc::LightScatteringChannel& c = inputs.lightScattering[i];
        if (const int rc = derivedAtSlices(work.slices, *c.definition, *c.chrom, nullptr, lsSignals[i]))
            return rc;
    }
    // The channels are built once all signals are filled, since assigning to a signal afterwards
    // could move the storage its channel views.
    for (std::size_t i = 0; i < lsSignals.size(); ++i)
        channels.push_back({inputs.lightScattering[i].angle, lsSignals[i]});
    return 0;
}

// Needs the slice concentrations, which slicesOf computes whenever a viscometer is present, so it
// must run after slicesOf.
int viscometryOf(const ProcGpc::Inputs& inputs, GpcWork& work)
{
    std::vector<double> specific;
    if (const int rc = derivedAtSlices(work.slices, *inputs.viscometer.definition, *inputs.viscometer.first,
                                       inputs.viscometer.second, specific))
        return rc;
    return gpcStatus(kw::proc::Viscometry::intrinsicViscosities(
        work.slices, specific, kw::proc::Viscometry::kDefaultMinimumFraction, work.intrinsicViscosities));
}

// Finds a molar mass for each slice from the calibration curve. Coefficients come from the inputs'
// calibration if it has any, otherwise from the method. Kind 2 is universal calibration, which
// also needs either measured viscosities or the sample's Mark-Houwink constants.
int molarMassesOf(const ProcGpc::Inputs& inputs, const ProcMethGPC& method, GpcWork& work)
{
    const bool universal = method.calibrationKind == 2;
    std::vector<double> coefficients;
    if (inputs.calibration != nullptr && !inputs.calibration->coefficients.empty()) {
        coefficients = inputs.calibration->coefficients;
    } else {
        const int order = ProcMethGPC::FitOrder(method.fitType);
        if (!method.HasCurve() || order == 0)
            return PROC_BAD_METHOD;
        // A polynomial has one coefficient more than its order: a fit of order 3 takes the
        // method's first four.
        coefficients.assign(method.coefficients.begin(), method.coefficients.begin() + order + 1);
    }
    kw::proc::GpcCalibration curve;
    if (const kw::proc::Status s = kw::proc::GpcCalibration::fromCoefficients(coefficients, universal, curve);
        s != kw::proc::Status::Ok)
        return gpcStatus(s);
    // Measured viscosities take precedence over the method's constants. Returning here also means
    // that a run with a viscometer is not refused for lacking k and alpha.
    if (universal && !work.intrinsicViscosities.empty())
        return gpcStatus(kw::proc::Viscometry::universalMolarMasses(
            curve, work.slices.times, work.intrinsicViscosities, work.molarMasses));
    // Validity is demanded for universal calibration alone; a conventional curve is evaluated with
    // these constants even when they are unset.
    const kw::proc::MarkHouwink sample{method.k, method.alpha};
    if (universal && !sample.valid())
        return PROC_BAD_METHOD;
    work.molarMasses.clear();
    for (double t : work.slices.times)
        work.molarMasses.push_back(curve.molarMass(t, sample));
    return 0;
}

// The masses are passed separately from work because the curve and light scattering each bring
// their own for the same slices. There must be one for every slice.
Dists distsOf(const GpcWork& work, const std::vector<double>& masses,
              const kw::proc::MolarMassDistribution& d)
{
    Dists dists;
    dists.mn = d.averages.mn;
    dists.mw = d.averages.mw;
    dists.mz = d.averages.mz;
    dists.mz1 = d.averages.mz1;
    dists.mp = d.averages.mp;
    dists.polydispersity = d.averages.polydispersity;
    // Viscosities or radii that were not measured are stored as NaN, so they cannot be taken for a
    // measured zero.
    for (std::size_t i = 0; i < work.slices.size(); ++i)
        dists.slices.push_back({work.slices.times[i], work.slices.heights[i], masses[i],
                                work.intrinsicViscosities.empty() ? kGpcNaN : work.intrinsicViscosities[i],
                                work.radii.empty() ? kGpcNaN : work.radii[i]});
    for (const kw::proc::DistributionPoint& p : d.points)
        dists.points.push_back({p.log10M, p.differential, p.cumulative});
    return dists;
}

// The calibration's normalisation for a channel's angle, or NaN when it calibrated no such angle.
double normalisationFor(const LSCalibration::Calibration& calibration, double angle)
{
    // The first angle within the tolerance is taken: for a channel at 90.4 degrees a calibrated 90
    // matches, for one at 90.6 it does not. Normalisations are read by the same index as angles,
    // so the two lists must stay parallel.
    for (std::size_t i = 0; i < calibration.angles.size(); ++i)
        if (std::abs(calibration.angles[i] - angle) <= kAngleMatchDeg)
            return calibration.normalisations[i];
    return kGpcNaN;
}

// dndc: the polymer's, or 0 for the calibration standard's; secondVirial: the polymer's A2 in the eluent,
// without which each slice's molar mass comes out low by the factor 1 + 2·A2·c·M.
int lightScatteringOf(const ProcGpc::Inputs& inputs, double dndc, double secondVirial, GpcWork& work,
                      std::unique_ptr<ResultLS>& out)
{
    const LSCalibration::Calibration* calibration = inputs.lsCalibration;
    if (!calibration)
        return PROC_NO_CALIBRATION;
    // Normalisations are gathered in the order of inputs.lightScattering, the same order in which
    // lightScatteringSignals builds the channels, so the two correspond by position. One
    // uncalibrated angle fails the whole calculation.
    kw::proc::LsDetectorCalibration detector{calibration->constant, {}};
    for (const ProcGpc::LightScatteringChannel& c : inputs.lightScattering) {
        const double n = normalisationFor(*calibration, c.angle);
        if (std::isnan(n))
            return PROC_NO_CALIBRATION;
        detector.normalisations.push_back(n);
    }
    std::vector<std::vector<double>> lsSignals;
    std::vector<kw::proc::LsChannel> channels;
    if (const int rc = lightScatteringSignals(inputs, work, lsSignals, channels))
        return rc;
    const kw::proc::LsOptics optics{calibration->wavelengthNm, calibration->solventIndex,
                                    dndc > 0.0 ? dndc : calibration->dndc, secondVirial};
    kw::proc::LsSliceResult sliced;
    if (const kw::proc::Status s = kw::proc::LightScattering::sliceMolarMasses(
            work.slices, channels, detector, optics, kw::proc::AngularFit::Zimm,
            kw::proc::LightScattering::kDefaultMinimumFraction, sliced);
        s != kw::proc::Status::Ok)
        return gpcStatus(s);
    // The slices are weighted by the concentration signal's heights, as for the curve's
    // distribution; only the source of the masses differs.
    kw::proc::MolarMassDistribution d;
    if (const kw::proc::Status s =
            kw::proc::MolarMassDistribution::compute(work.slices.heights, sliced.molarMasses, d);
        s != kw::proc::Status::Ok)
        return gpcStatus(s);
    // Must come before distsOf, which reads the radii from work. They stay there, so Process also
    // puts them into the slices of the GPC result.
    work.radii = sliced.radii;
    auto ls = std::make_unique<ResultLS>();
    // With several angles, the companion carries the name of the first channel.
    ls->channel = inputs.lightScattering.front().definition->name;
    ls->detectorName = inputs.lsDetectorName;
    ls->lsCalibId = calibration->id;
    ls->dists = distsOf(work, sliced.molarMasses, d);
    out = std::move(ls);
    return 0;
}

void viscometryInto(const GpcWork& work, ResultGPC& result)
{
    auto* gpcv = dynamic_cast<ResultGPCV*>(&result);
    if (!gpcv || work.intrinsicViscosities.empty())
        return;
    // Mean viscosity weighted by concentration. Concentrations 1 and 3 with viscosities 0.5 and
    // 0.7 give 2.6 / 4 = 0.65. A slice without a viscosity is left out of both sums, so it does
    // not pull the mean down.
    double weighted = 0.0, total = 0.0;
    for (std::size_t i = 0; i < work.slices.size(); ++i)
        if (!std::isnan(work.intrinsicViscosities[i])) {
            weighted += work.slices.concentrations[i] * work.intrinsicViscosities[i];
            total += work.slices.concentrations[i];
        }
    gpcv->intrinsicViscosity = total > 0.0 ? weighted / total : 0.0;
    kw::proc::MarkHouwink law;
    // A failed fit is not an error of the whole run: the constants keep their previous values and
    // the other figures stand.
    if (kw::proc::Viscometry::fitMarkHouwink(work.slices.concentrations, work.intrinsicViscosities,
                                             work.molarMasses, law) == kw::proc::Status::Ok) {
        gpcv->markHouwinkK = law.k;
        gpcv->markHouwinkAlpha = law.alpha;
    }
}

} // namespace

int ProcGpc::Process(const Inputs& inputs, const ProcMethGPC& method, ResultGPC& result)
{
    GpcWork work;
    if (const int rc = slicesOf(inputs, work))
        return rc;
    // Viscometry comes before the molar masses because universal calibration uses the measured
    // viscosities.
    if (wantsViscometry(inputs))
        if (const int rc = viscometryOf(inputs, work))
            return rc;
    std::unique_ptr<ResultLS> ls;
    if (!inputs.lightScattering.empty())
        if (const int rc = lightScatteringOf(inputs, method.dndc, method.secondVirial, work, ls))
            return rc;
    if (const int rc = molarMassesOf(inputs, method, work))
        return rc;
    kw::proc::MolarMassDistribution d;
    if (const kw::proc::Status s =
            kw::proc::MolarMassDistribution::compute(work.slices.heights, work.molarMasses, d);
        s != kw::proc::Status::Ok)
        return gpcStatus(s);
    // From here on nothing returns an error, which is what keeps result unchanged on failure. The
    // light-scattering companion waits in ls until this point for the same reason.
    result.dists = distsOf(work, work.molarMasses, d);
    viscometryInto(work, result);
    if (ls)
        result.SetLsResult(std::move(ls));
    // Called last, once the distributions, viscometry and companion are in place.
    result.UpdateFigures();
    return 0;
}

int ProcGpc::ProcessLightScattering(const Inputs& inputs, Result& result)
{
    if (inputs.lightScattering.empty())
        return PROC_NO_DATA;
    GpcWork work;
    if (const int rc = slicesOf(inputs, work))
        return rc;
    std::unique_ptr<ResultLS> ls;
    // The first zero selects the calibration's dn/dc. The second makes the factor 1 + 2·A2·c·M
    // equal to 1, so no virial correction is applied.
    if (const int rc = lightScatteringOf(inputs, 0.0, 0.0, work, ls))
        return rc;
    result.SetLsResult(std::move(ls));
    result.UpdateFigures();
    return 0;
}

int ProcGpc::CalibrateLightScattering(const Inputs& inputs, double molarMass, double radiusNm,
                                      const Optics& optics, LSCalibration::Calibration& out)
{
    if (inputs.lightScattering.empty())
        return PROC_NO_DATA;
    GpcWork work;
    if (const int rc = slicesOf(inputs, work))
        return rc;
    std::vector<std::vector<double>> lsSignals;
    std::vector<kw::proc::LsChannel> channels;
    if (const int rc = lightScatteringSignals(inputs, work, lsSignals, channels))
        return rc;
    kw::proc::LsDetectorCalibration detector;
    // The standard is treated as having no second virial coefficient.
    const kw::proc::LsOptics coreOptics{optics.wavelengthNm, optics.solventIndex, optics.dndc, 0.0};
    if (const kw::proc::Status s = kw::proc::LightScattering::calibrate(work.slices, channels, coreOptics,
                                                                        molarMass, radiusNm, detector);
        s != kw::proc::Status::Ok)
        return gpcStatus(s);
    // Nothing is written to out until the calibration has succeeded. Angles are stored in channel
    // order, like the normalisations, because normalisationFor pairs them by index.
    out.constant = detector.constant;
    out.normalisations = detector.normalisations;
    out.angles.clear();
    for (const LightScatteringChannel& c : inputs.lightScattering)
        out.angles.push_back(c.angle);
    // The optics are stored with the constants because lightScatteringOf reads them back from the
    // calibration when it processes a sample.
    out.wavelengthNm = optics.wavelengthNm;
    out.solventIndex = optics.solventIndex;
    out.dndc = optics.dndc;
    return 0;
}

// True for the concentration channel of one of the method set's GPC sets. A channel that serves a
// set only as another detector gives false.
bool ProcMethodSet::DoGPCplus(const MethSet& methSet, const ChromDB& chrom)
{
    for (const GpcChannelSet* set : gpcPlusSets(methSet))
        if (set->concentrationChannel == chrom.channel)
            return true;
    return false;
}
