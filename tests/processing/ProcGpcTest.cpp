// GPC processing of a simulated polymer seen by a refractive-index detector, a bridge viscometer and a
// three-angle light-scattering detector in series: every detector reports the same polymer, so the
// distribution, the viscometry and the light scattering must agree with it and with each other.
#include "PolymerRun.h"

#include <cmath>
#include <gtest/gtest.h>
#include <model/data/InjectionDB.h>
#include <model/data/InstMeth.h>
#include <model/data/InstSetupGPCV.h>
#include <model/data/InstSetupLS.h>
#include <model/data/MethSet.h>
#include <model/data/ProcMethParams.h>
#include <model/data/ResultGPCV.h>
#include <model/data/ResultLS.h>
#include <model/data/SampleSetDB.h>
#include <model/data/VialDB.h>
#include <processing/Proc.h>
#include <processing/ProcGpc.h>
#include <processing/ProcMethodSet.h>
#include <processing/ProcStatus.h>
#include <tests/model-data/ModelTestDatabase.h>

namespace {

constexpr double kViscoDelayMin = 0.15; // the viscometer sees the polymer after the RI detector
constexpr double kLsDelayMin = -0.08;   // the light-scattering cell sits before it
const std::vector<double> kGpcAnglesDeg = {45.0, 90.7, 135.0};

// Takes the time axis from the run, so the signal must hold one value per run time. The point
// count is read from the chromatogram after the move, because the parameter no longer holds the
// samples by then.
std::unique_ptr<Chrom2D> channelOf(const PolymerRun& run, const CString& name, std::vector<double> values)
{
    auto chrom = std::make_unique<Chrom2D>();
    chrom->channel = name;
    chrom->startTime = run.startMin;
    chrom->sampleInterval = run.intervalMin;
    chrom->values = std::move(values);
    chrom->pointCount = qint64(chrom->values.size());
    return chrom;
}

// The values a detector `delay` minutes downstream records: the signal at t − delay.
std::vector<double> delayed(const PolymerRun& run, const std::vector<double>& signal, double delay)
{
    const kw::proc::Trace trace = traceOf(run, signal);
    std::vector<double> out;
    // The output stays on the run's own time grid and the signal is read between its points, so
    // all traces share one start and interval and a delay need not be a whole number of intervals.
    // A negative delay reads further on in the signal, which moves the peak earlier.
    for (double t : run.times())
        out.push_back(kw::proc::interpolate(trace, t - delay));
    return out;
}

// Turns one simulated polymer into raw detector traces and, beside them, the definitions,
// calibration and method that lead back to the polymer. Both sides are built from the same
// constants, so a factor or delay changed in a trace needs the matching change in its description,
// or the tests compare with the wrong polymer.
struct GpcInstrument
{
    PolymerRun run;
    std::unique_ptr<Chrom2D> ri, dp, ip;
    std::vector<std::unique_ptr<Chrom2D>> ls;
    Chan2DDerived visco;
    std::vector<Chan2DDerived> lsDefinitions;
    LSCalibration::Calibration calibration;
    ProcMethGPC method;

    explicit GpcInstrument(PolymerRun polymer = PolymerRun()) : run(polymer)
    {
        std::vector<double> ri0 = run.concentrations(), dp0, ip0;
        // The scale need not be undone anywhere: a slice's concentration is its share of the
        // summed signal times the injected mass over flow and interval, so a constant factor on
        // the signal cancels.
        for (double& v : ri0)
            v *= 2.0e6; // detector units per g/mL
        // The bridge equation eta = 4·DP / (IP − 2·DP), solved for DP at a scaled IP of 80, then
        // multiplied into raw units. For eta = 0.5 the raw DP is 80·0.5/5·200 = 1600 and the raw
        // IP 800; the factors 1/200 and 1/10 below bring them to 8 and 80, and 32 / (80 − 16)
        // gives 0.5 again.
        for (double eta : run.specificViscosities()) {
            dp0.push_back(80.0 * eta / (4.0 + 2.0 * eta) * 200.0);
            ip0.push_back(800.0);
        }
        ri = channelOf(run, "RI", ri0);
        dp = channelOf(run, "DP", delayed(run, dp0, kViscoDelayMin));
        ip = channelOf(run, "IP", delayed(run, ip0, kViscoDelayMin));
        visco.name = "Viscometer";
        visco.firstChannel = "DP";
        visco.secondChannel = "IP";
        visco.sourceKind = 0;
        visco.firstFactor = 1.0 / 200.0;
        visco.secondFactor = 1.0 / 10.0;
        // The two pressures come from one bridge and were shifted together above, so both offsets
        // carry the same delay.
        visco.timeOffset = visco.secondTimeOffset = kViscoDelayMin;
        visco.combinationKind = 5;
        calibration.id = 4711;
        calibration.constant = 2.5e-5;
        calibration.wavelengthNm = run.optics.wavelengthNm;
        calibration.solventIndex = run.optics.solventIndex;
        calibration.dndc = run.optics.dndc;
        for (double angle : kGpcAnglesDeg) {
            // The signal is the Rayleigh ratio divided by the detector constant, so signal times
            // constant times normalisation is the ratio again. With normalisations of 1.0 the
            // three angles agree until a test alters their traces.
            std::vector<double> s = run.rayleighRatios(angle);
            for (double& v : s)
                v /= calibration.constant;
            // The size is read before push_back adds the trace, so the names run from LS1 and the
            // delayed trace is stored under the name the definition refers to next.
            ls.push_back(channelOf(run, CString(QStringLiteral("LS%1").arg(ls.size() + 1)),
                                   delayed(run, s, kLsDelayMin)));
            Chan2DDerived d;
            // The cast drops the fraction: 90.7 degrees gives LS_90.
            d.name = CString(QStringLiteral("LS_%1").arg(int(angle)));
            d.firstChannel = ls.back()->channel;
            d.timeOffset = d.secondTimeOffset = kLsDelayMin;
            lsDefinitions.push_back(d);
            // Traces, definitions, angles and normalisations grow in the same loop, so one index
            // means the same angle in each of them. inputs() pairs them by that index.
            calibration.angles.push_back(angle);
            calibration.normalisations.push_back(1.0);
        }
        method.calibrationKind = 1;
        method.fitType = 1;
        // The column calibration is log10 M as a straight line in time, the very line the polymer
        // was simulated with; the four higher terms stay zero.
        method.coefficients = {run.calibration[0], run.calibration[1], 0, 0, 0, 0};
        method.dndc = run.optics.dndc;
    }

    // Collects what ProcGpc::Process reads, leaving out the detectors a test does not want. The
    // pointers lead into this instrument, so it must outlive the Inputs, and a later change to its
    // traces or calibration is seen through Inputs already made.
    ProcGpc::Inputs inputs(bool viscometry, bool lightScattering) const
    {
        ProcGpc::Inputs in;
        in.concentration = ri.get();
        in.startTime = 6.0;
        in.endTime = 17.0;
        in.injectedMassG = run.injectedMassG;
        in.flowMlPerMin = run.flowMlPerMin;
        if (viscometry)
            in.viscometer = {&visco, dp.get(), ip.get()};
        if (lightScattering)
            for (std::size_t a = 0; a < ls.size(); ++a)
                in.lightScattering.push_back({&lsDefinitions[a], ls[a].get(), kGpcAnglesDeg[a]});
        // Set even when no light-scattering lines were added. A calibration alone must not produce
        // a light-scattering result, which the universal calibration test checks by expecting a
        // null one.
        in.lsCalibration = &calibration;
        in.lsDetectorName = "Trilux MALS";
        return in;
    }
};

} // namespace

TEST(ProcGpc, EveryDetectorOfTheSetReportsTheSimulatedPolymer)
{
    const GpcInstrument gpc;
    ResultGPCV result;
    ASSERT_EQ(ProcGpc::Process(gpc.inputs(true, true), gpc.method, result), 0);
    EXPECT_NEAR(result.dists.mn / gpc.run.mn(), 1.0, 0.01);
    EXPECT_NEAR(result.dists.mw / gpc.run.mw(), 1.0, 0.01);
    EXPECT_NEAR(result.dists.polydispersity / (gpc.run.mw() / gpc.run.mn()), 1.0, 0.01);
    // Here mn and mw follow from the column calibration, so they would agree even with a misread
    // viscometer. K and alpha depend on the intrinsic viscosity at each mass, so a wrong bridge
    // factor or time offset shows up in them.
    EXPECT_NEAR(result.markHouwinkK / gpc.run.markHouwink.k, 1.0, 0.02);
    EXPECT_NEAR(result.markHouwinkAlpha, gpc.run.markHouwink.alpha, 0.005);

    auto* ls = dynamic_cast<ResultLS*>(result.GetLsResult());
    ASSERT_NE(ls, nullptr);
    EXPECT_EQ(ls->detectorName, CString("Trilux MALS"));
    EXPECT_EQ(ls->lsCalibId, 4711u);
    EXPECT_NEAR(ls->dists.mw / gpc.run.mw(), 1.0, 0.03);
    // The expected radius is worked out from the slice's own molar mass, so the check is on the
    // relation between mass and radius and does not depend on which mass elutes in the middle of
    // the window.
    const GpcSliceRow& top = result.dists.slices[result.dists.slices.size() / 2];
    EXPECT_NEAR(top.radius / gpc.run.radiusNm(top.molarMass), 1.0, 0.03);
}

TEST(ProcGpc, ANarrowStandardCalibratesTheDetectorForTheBroadSample)
{
    // The detector reads each angle through its own gain; a 30 kg/mol standard (Rg 6.6 nm) finds the
    // constant and the gains, and the broad sample then gives its Mw within 3 %.
    PolymerRun narrow;
    // The tiny spread gives the whole peak practically one molar mass and one radius, which is
    // what lets the calibration call below be told a single value of each.
    narrow.m0 = 30000.0;
    narrow.sigma = 0.01;
    GpcInstrument standard(narrow);
    const std::vector<double> gains = {0.8, 1.0, 1.25};
    GpcInstrument sample;
    // Both instruments stand for the same detector, so both get the same gains. A gain of 0.8
    // makes the signal 1 / 0.8 = 1.25 times as high, and a normalisation of 0.8 brings it back.
    for (GpcInstrument* gpc : {&standard, &sample})
        for (std::size_t a = 0; a < gains.size(); ++a)
            for (double& v : gpc->ls[a]->values)
                v /= gains[a];
    LSCalibration::Calibration calibration;
    ASSERT_EQ(ProcGpc::CalibrateLightScattering(standard.inputs(false, true), standard.run.m0,
                                                standard.run.radiusNm(standard.run.m0),
                                                {standard.run.optics.wavelengthNm,
                                                 standard.run.optics.solventIndex, standard.run.optics.dndc},
                                                calibration),
              0);
    // Each angle reveals only the product of constant and gain. The 90.7 degree gain is 1.0 here,
    // so the constant can be compared directly with the simulated one and the outer normalisations
    // directly with their gains.
    EXPECT_NEAR(calibration.constant / standard.calibration.constant, 1.0, 0.01);
    EXPECT_EQ(calibration.angles, kGpcAnglesDeg);
    EXPECT_NEAR(calibration.normalisations[0], gains[0], 0.01);
    EXPECT_NEAR(calibration.normalisations[2], gains[2], 0.01);

    // Replaces the unit normalisations the instrument was built with, which no longer fit the
    // altered traces. inputs() hands out a pointer to this member, so the found calibration is the
    // one used.
    sample.calibration = calibration;
    ResultGPC result;
    ASSERT_EQ(ProcGpc::Process(sample.inputs(false, true), sample.method, result), 0);
    EXPECT_NEAR(static_cast<ResultLS*>(result.GetLsResult())->dists.mw / sample.run.mw(), 1.0, 0.03);
    // Without light-scattering lines there is nothing to calibrate from, and the call says so
    // instead of returning a constant.
    EXPECT_EQ(ProcGpc::CalibrateLightScattering(sample.inputs(false, false), 1e5, 0.0, {}, calibration),
              PROC_NO_DATA);
}

TEST(ProcGpc, LightScatteringTakesTheMethodsSecondVirialCoefficient)
{
    // Five slices 0.25 min apart with heights 0, 1, 2, 1, 0 (sum 4); 1e-4 g injected at 1 mL/min gives
    // c_i = 1e-4 · h_i / (4 · 1 · 0.25) = 1e-4 · h_i g/mL. One angle (90°, P = 1), λ0 = 658 nm, n0 = 1,
    // dn/dc = 0.2 mL/g: K* = 4π²·n0²·(dn/dc)²/(λ0⁴·N_A) = 39.4784·0.04 / ((6.58e-5 cm)⁴ · 6.02214e23)
    // = 1.39883e-7 mol·cm²/g². A polymer of M = 4e5 g/mol with A2 = 2e-4 mol·mL/g² scatters
    // R = K*·c·M / (1 + 2·A2·c·M): at c = 1e-4, 5.59533e-6 / 1.016 = 5.50721e-6 /cm; at c = 2e-4,
    // 1.11907e-5 / 1.032 = 1.08437e-5 /cm. With the detector constant 1e-5 /cm per unit the signals are
    // 0.550721 and 1.084365. K*c/R − 2·A2·c = 1/M gives back 4e5 at every slice, and so Mw = 4e5;
    // without A2 the slices would read 393701 and 387597 (Mw 390649, 2.3 % low).
    const std::vector<double> heights = {0.0, 1.0, 2.0, 1.0, 0.0};
    const std::vector<double> scattered = {0.0, 0.5507208698, 1.0843651235, 0.5507208698, 0.0};
    auto quarterMinutes = [](const char* name, std::vector<double> values) {
        auto chrom = std::make_unique<Chrom2D>();
        chrom->channel = name;
        chrom->sampleInterval = 0.25;
        chrom->values = std::move(values);
        chrom->pointCount = qint64(chrom->values.size());
        return chrom;
    };
    const std::unique_ptr<Chrom2D> ri = quarterMinutes("RI", heights), ls = quarterMinutes("LS", scattered);
    Chan2DDerived definition;
    definition.name = "LS_90";
    definition.firstChannel = "LS";
    LSCalibration::Calibration calibration;
    calibration.constant = 1e-5;
    calibration.angles = {90.0};
    calibration.normalisations = {1.0};
    calibration.wavelengthNm = 658.0;
    calibration.solventIndex = 1.0;
    calibration.dndc = 0.2;
    ProcGpc::Inputs in;
    in.concentration = ri.get();
    // The window takes in both of its ends: points at 0, 0.25, 0.5, 0.75 and 1.0 minutes make the
    // five slices asserted below.
    in.startTime = 0.0;
    in.endTime = 1.0;
    in.injectedMassG = 1e-4;
    in.flowMlPerMin = 1.0;
    in.lightScattering.push_back({&definition, ls.get(), 90.0});
    in.lsCalibration = &calibration;
    ProcMethGPC method;
    method.fitType = ProcMethGPC::kFitLinear;
    // This column calibration runs from 10^5.0 to 10^5.1, about 100000 to 126000 g/mol, over the
    // window. It is far from 4e5 on purpose, so the expected mass can come only from the light
    // scattering.
    method.coefficients = {5.0, 0.1, 0, 0, 0, 0};
    method.dndc = 0.2;
    method.secondVirial = 2e-4;

    ResultGPC result;
    ASSERT_EQ(ProcGpc::Process(in, method, result), 0);
    const auto* scattering = dynamic_cast<const ResultLS*>(result.GetLsResult());
    ASSERT_NE(scattering, nullptr);
    ASSERT_EQ(scattering->dists.slices.size(), 5u);
    // The first and last slices have neither concentration nor scattering, so K*c/R is 0/0 there
    // and gives no mass to compare. Only the three slices with signal are checked.
    for (std::size_t i = 1; i <= 3; ++i)
        EXPECT_NEAR(scattering->dists.slices[i].molarMass / 4e5, 1.0, 0.001) << i;
    EXPECT_NEAR(scattering->dists.mw / 4e5, 1.0, 0.001);
    EXPECT_NEAR(result.figures.values[Result::kFigureLsMw] / 4e5, 1.0, 0.001) << "the row shows it too";
}

TEST(ProcGpc, UniversalCalibrationTakesMassesFromTheViscometer)
{
    GpcInstrument gpc;
    gpc.method.calibrationKind = 2;
    // log10(M·[η]) = log10 k + (1 + alpha)·log10 M(t): linear in t for the simulated polymer.
    const double logK = std::log10(gpc.run.markHouwink.k), a = gpc.run.markHouwink.alpha;
    // Putting log10 M(t) = c0 + c1·t into the line above gives the intercept log10 k + (1 +
    // alpha)·c0 and the slope (1 + alpha)·c1. With an alpha of 0.7, for instance, a slope of −0.5
    // would become −0.85. The viscometer then supplies [η] for each slice, and dividing by it
    // leaves M.
    gpc.method.coefficients = {
        logK + (1 + a) * gpc.run.calibration[0], (1 + a) * gpc.run.calibration[1], 0, 0, 0, 0};
    ResultGPCV result;
    ASSERT_EQ(ProcGpc::Process(gpc.inputs(true, false), gpc.method, result), 0);
    EXPECT_NEAR(result.dists.mw / gpc.run.mw(), 1.0, 0.01);
    EXPECT_EQ(result.GetLsResult(), nullptr);

    ResultGPC plain;
    EXPECT_EQ(ProcGpc::Process(gpc.inputs(false, false), gpc.method, plain), PROC_BAD_METHOD)
        << "universal calibration without a viscometer needs the sample's Mark-Houwink constants";
    // With k and alpha known, [η] = k·M^alpha replaces the measured viscosity, so M follows as
    // (M·[η] / k)^(1 / (1 + alpha)) from the concentration trace alone.
    gpc.method.k = gpc.run.markHouwink.k;
    gpc.method.alpha = a;
    ASSERT_EQ(ProcGpc::Process(gpc.inputs(false, false), gpc.method, plain), 0);
    EXPECT_NEAR(plain.dists.mw / gpc.run.mw(), 1.0, 0.01);
}

TEST(ProcGpc, TheCalibrationsCurveTakesThePlaceOfTheMethodsCoefficients)
{
    // Coefficients typed for the calibration (or fitted to its standards) reach the distribution even when
    // the method itself holds none; an empty curve leaves the method's.
    GpcInstrument gpc;
    // Holds a fit type but no coefficients, so a good molar mass can come only from the curve
    // passed in the Inputs.
    ProcMethGPC noCurve;
    noCurve.fitType = 3;
    CalCurve typed;
    typed.coefficients = {gpc.run.calibration[0], gpc.run.calibration[1]};
    typed.manualCoefficients = 1;
    ProcGpc::Inputs in = gpc.inputs(false, false);
    in.calibration = &typed;
    ResultGPC result;
    ASSERT_EQ(ProcGpc::Process(in, noCurve, result), 0);
    EXPECT_NEAR(result.dists.mw / gpc.run.mw(), 1.0, 0.01);

    // With an empty curve the method's own coefficients count again, and as this method has none
    // the run is refused.
    const CalCurve empty;
    in.calibration = &empty;
    EXPECT_EQ(ProcGpc::Process(in, noCurve, result), PROC_BAD_METHOD);
}

TEST(ProcGpc, ANarrowStandardsLargestPeaksJoinTheCurveOnePerMolarMass)
{
    // Three narrow standards and a small impurity: the largest mass goes with the earliest of the three
    // large peaks; log10 M = 10 - 0.5 t through them.
    ProcMethGPC method;
    method.fitType = 3; // a straight line
    Result result;
    result.id = 77;
    // Time and area of each peak. The first element names its pair type so that the others can be
    // plain braces. The areas 50, 40 and 60 are the three largest, which leaves out the 2 at 11
    // minutes.
    for (const auto& [time, area] : {std::pair{10.0, 50.0}, {11.0, 2.0}, {12.0, 40.0}, {14.0, 60.0}}) {
        Peak p;
        p.retentionTime = time;
        p.area = area;
        result.peaks.push_back(p);
    }
    SampleAmounts sample;
    // Listed out of order, so the pairing has to sort by mass instead of trusting the vial's
    // order: 100000 goes with 10 minutes, 10000 with 12 and 1000 with 14, as large molecules elute
    // first.
    sample.molarMasses = {{"PS 1k", 1000.0}, {"PS 100k", 100000.0}, {"PS 10k", 10000.0}};
    Calib calib;
    calib.curves.emplace_back();
    // The curve exists before the call and is still empty; peaks used as standards are expected to
    // carry this id afterwards.
    calib.curves.front().id = 5;

    ASSERT_EQ(Proc::QuantStd(result, method, sample, calib), 0);
    const CalCurve& curve = calib.curves.front();
    ASSERT_EQ(curve.points.size(), 3u);
    // In a molar-mass curve the amount is the mass and the response is the retention time, not an
    // area. The fit is on log10 of the amount: 10 − 0.5·10 = 5 for 100000 and 10 − 0.5·14 = 3 for
    // 1000.
    EXPECT_EQ(curve.points[0].amount, 100000.0);
    EXPECT_EQ(curve.points[0].response, 10.0);
    EXPECT_EQ(curve.points[2].amount, 1000.0);
    EXPECT_EQ(curve.points[2].response, 14.0);
    ASSERT_EQ(curve.coefficients.size(), 2u);
    EXPECT_NEAR(curve.coefficients[0], 10.0, 1e-9);
    EXPECT_NEAR(curve.coefficients[1], -0.5, 1e-9);
    EXPECT_EQ(result.kind, Result::kStandard);
    EXPECT_EQ(result.peaks[1].curveId, GetNULL_IDENT()) << "the impurity is no standard";
    EXPECT_EQ(result.peaks[3].curveId, 5u);

    // Calibrated again, the standard's points replace its earlier ones.
    ASSERT_EQ(Proc::QuantStd(result, method, sample, calib), 0);
    EXPECT_EQ(calib.curves.front().points.size(), 3u);

    // A vial naming no mass, or more masses than peaks, cannot calibrate; nothing changes.
    const Calib before = calib;
    using Masses = std::vector<std::pair<CString, double>>;
    // Five masses stand against the four peaks of the result, so even counting the impurity they
    // cannot be paired one to one.
    for (const Masses& masses :
         {Masses{}, Masses{{"a", 1.0}, {"b", 2.0}, {"c", 3.0}, {"d", 4.0}, {"e", 5.0}}}) {
        sample.molarMasses = masses;
        EXPECT_EQ(Proc::QuantStd(result, method, sample, calib), PROC_NO_MOLAR_MASS);
        EXPECT_EQ(calib.curves.front().points.size(), before.curves.front().points.size());
    }
}

TEST(ProcGpc, RefusalsLeaveTheResultAsItWas)
{
    GpcInstrument gpc;
    ResultGPC result;
    // A recognisable value that no run here would compute. Each refusal below must leave it in
    // place, which the last line checks once for all of them.
    result.dists.mw = 1234.0;
    ProcGpc::Inputs noCalibration = gpc.inputs(false, true);
    noCalibration.lsCalibration = nullptr;
    EXPECT_EQ(ProcGpc::Process(noCalibration, gpc.method, result), PROC_NO_CALIBRATION);
    // The trace still claims 90.7 degrees while the calibration now knows 45, 100 and 135. A
    // calibration that does not cover a measured angle is refused like an absent one.
    gpc.calibration.angles[1] = 100.0;
    EXPECT_EQ(ProcGpc::Process(gpc.inputs(false, true), gpc.method, result), PROC_NO_CALIBRATION);
    // A method as constructed has no calibration coefficients, so times cannot become molar
    // masses.
    ProcMethGPC noCurve;
    EXPECT_EQ(ProcGpc::Process(gpc.inputs(false, false), noCurve, result), PROC_BAD_METHOD);
    ProcGpc::Inputs empty = gpc.inputs(false, false);
    empty.concentration = nullptr;
    EXPECT_EQ(ProcGpc::Process(empty, gpc.method, result), PROC_NO_DATA);
    EXPECT_EQ(result.dists.mw, 1234.0);
}

TEST(ProcGpc, GpcPlusNeedsASetWithAnotherDetectorOnTheChannelAndAMethodForIt)
{
    MethSet set;
    GpcChannelSet channels;
    channels.name = "GPC-LS";
    channels.concentrationChannel = "RI";
    // Besides the concentration channel the set names one light-scattering line, which is what
    // makes it more than plain GPC. The steps below add or take away one condition at a time.
    channels.lightScatteringLines = {{"LS_90", 1}};
    set.gpcChannelSets.push_back(channels);
    Chrom2D ri, uv;
    ri.channel = "RI";
    uv.channel = "UV";
    EXPECT_FALSE(ProcMethodSet::DoGPCplus(set, ri)) << "no line names the set";
    // A line pairs a channel or channel set with a processing method. Naming the set here enables
    // it, but only for its concentration channel: RI qualifies and UV does not.
    set.lines = {{"GPC-LS", "Polystyrene"}};
    EXPECT_TRUE(ProcMethodSet::DoGPCplus(set, ri));
    EXPECT_FALSE(ProcMethodSet::DoGPCplus(set, uv));
    set.gpcChannelSets[0].lightScatteringLines.clear();
    EXPECT_FALSE(ProcMethodSet::DoGPCplus(set, ri)) << "plain GPC is not GPC-plus";
}

namespace {

// The GPC instrument's channels stored as one injection of a polymer of 1 mg/mL (100 µL injected, the
// simulated 0.1 mg) in THF on system GPC1, acquired with an instrument method that names the pump's flow,
// the bridge viscometer and the three-angle detector; the method set's channel set built from it as
// review builds it, naming the stored GPC method "PS broad".
class ProcessGpcInjection : public ModelDbTest
{
protected:
    // 0.1 mL at 1 mg/mL must equal the simulated injected mass. Changing one without the other
    // scales the concentrations, and with them the intrinsic viscosities and the light-scattering
    // masses.
    static constexpr double kVolumeUl = 100.0, kConcentrationMgMl = 1.0;

    // Stores records in the order their ids are needed: instrument method, sample set, vial,
    // injection, then chromatograms that refer to them. The ASSERT macros return only from this
    // function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    void Store(const GpcInstrument& gpc, const std::vector<const Chrom2D*>& channels)
    {
        InstMeth inst;
        inst.SetName("GPC inst");
        InstSetup pump(7); // the isocratic pump
        pump.flows[0] = gpc.run.flowMlPerMin;
        inst.setups.push_back(pump);
        InstSetupGPCV visco;
        visco.concentrationChannel = "RI";
        visco.firstChannel = "DP";
        visco.secondChannel = "IP";
        visco.firstFactor = gpc.visco.firstFactor;
        visco.secondFactor = gpc.visco.secondFactor;
        visco.timeOffset = kViscoDelayMin;
        InstSetupLS ls;
        ls.detectorName = "Trilux MALS";
        ls.concentrationChannel = "RI";
        ls.timeOffset = kLsDelayMin;
        for (std::size_t a = 0; a < kGpcAnglesDeg.size(); ++a)
            ls.calibChannels.push_back({gpc.ls[a]->channel, kGpcAnglesDeg[a]});
        inst.setups.push_back(visco.ToSetup());
        inst.setups.push_back(ls.ToSetup());
        ASSERT_EQ(inst.Store("anna"), 0);

        SampleSetDB set;
        set.name = "Polymers";
        ASSERT_EQ(set.Store(), 0);
        VialDB vial;
        vial.sampleSetId = set.id;
        vial.solvent = "THF";
        ASSERT_EQ(vial.Store(), 0);
        InjectionDB injection;
        injection.sampleSetId = set.id;
        injection.vialId = vial.id;
        injection.systemName = "GPC1";
        injection.volume = kVolumeUl;
        ASSERT_EQ(injection.Store(), 0);
        injectionId = injection.id;
        for (const Chrom2D* channel : channels) {
            // Stored from a copy, because the ids have to be filled in and the instrument's traces
            // are const here.
            Chrom2D chrom = *channel;
            chrom.injId = injection.id;
            chrom.sampleSetId = set.id;
            chrom.instMethId = inst.GetId();
            ASSERT_EQ(chrom.Store(), 0);
        }

        ProcMethGPC method = gpc.method;
        method.SetName("PS broad");
        ProcMethParams params;
        params.intParam.peakWidth = 1.0;
        params.intParam.threshold = 0.01;
        // Writes the integration settings into the method's parameter block, so it has to come
        // before the method is stored.
        params.Encode(method);
        ASSERT_EQ(method.Store("anna"), 0);

        GpcChannelSetNames names{"GPC Viscometry", "GPC LS", "GPC Viscometry LS", "Viscometer", "LS"};
        methSet.gpcChannelSets.push_back(GpcChannelSet::Build(&visco, &ls, names, methSet.derivedChannels));
        // The set's name is chosen by Build, so it is read back instead of being repeated. A line
        // with another name would not select the set.
        methSet.lines = {{methSet.gpcChannelSets[0].name, "PS broad"}};
        sample.injectionVolume = kVolumeUl;
        sample.concentrations = {{"PS broad", kConcentrationMgMl}};
        sample.solvent = "THF";
    }
    // Detector and system repeat the names used in Store; only the solvent is left to the test, so
    // it alone decides whether the calibration fits the injection.
    void StoreCalibration(const GpcInstrument& gpc, const char* solvent)
    {
        LSCalibration::Calibration calibration = gpc.calibration;
        calibration.detector = "Trilux MALS";
        calibration.solvent = solvent;
        calibration.system = "GPC1";
        ASSERT_EQ(LSCalibration::Store(calibration, Ids{}), 0);
    }
    // Returns a value, so it uses EXPECT: GoogleTest's ASSERT macros work only in functions
    // returning void. When nothing was made the caller gets null and must check it.
    std::unique_ptr<Result> ProcessOnly()
    {
        ProcMethodSet run;
        EXPECT_EQ(run.Initialize("anna", "lab-pc-3"), 0);
        std::vector<std::unique_ptr<Result>> made;
        EXPECT_EQ(run.ProcessInjection(injectionId, methSet, sample, false, nullptr, made), 0);
        EXPECT_EQ(made.size(), 1u) << "the concentration channel only";
        return made.empty() ? nullptr : std::move(made.front());
    }
    // The pointers are borrowed from the instrument, which has to live until Store has copied the
    // traces.
    static std::vector<const Chrom2D*> AllChannels(const GpcInstrument& gpc)
    {
        std::vector<const Chrom2D*> all{gpc.ri.get(), gpc.dp.get(), gpc.ip.get()};
        for (const auto& ls : gpc.ls)
            all.push_back(ls.get());
        return all;
    }

    quint32 injectionId = GetNULL_IDENT();
    MethSet methSet;
    SampleAmounts sample;
};

TEST_P(ProcessGpcInjection, TheSetsConcentrationChannelBecomesAViscometryResultWithLightScattering)
{
    const GpcInstrument gpc;
    ASSERT_NO_FATAL_FAILURE(Store(gpc, AllChannels(gpc)));
    ASSERT_NO_FATAL_FAILURE(StoreCalibration(gpc, "THF"));

    std::unique_ptr<Result> made = ProcessOnly();
    auto* result = dynamic_cast<ResultGPCV*>(made.get());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->channel, CString("RI"));
    EXPECT_EQ(result->procMethName, CString("PS broad"));
    EXPECT_NEAR(result->dists.mn / gpc.run.mn(), 1.0, 0.02);
    EXPECT_NEAR(result->dists.mw / gpc.run.mw(), 1.0, 0.02);
    EXPECT_NEAR(result->markHouwinkK / gpc.run.markHouwink.k, 1.0, 0.02);
    EXPECT_NEAR(result->markHouwinkAlpha, gpc.run.markHouwink.alpha, 0.01);
    auto* ls = dynamic_cast<ResultLS*>(result->GetLsResult());
    ASSERT_NE(ls, nullptr);
    EXPECT_EQ(ls->detectorName, CString("Trilux MALS"));
    EXPECT_EQ(ls->injId, injectionId);
    EXPECT_NEAR(ls->dists.mw / gpc.run.mw(), 1.0, 0.03);
    EXPECT_EQ(result->processingCodes, CString());

    ASSERT_EQ(result->Store(), 0);
    int status = 0;
    // FetchPoly returns a base pointer to an object of the stored class; the cast shows that the
    // viscometry result did not come back as a plain one.
    std::unique_ptr<Result> again = Result::FetchPoly(result->id, &status);
    ASSERT_NE(dynamic_cast<ResultGPCV*>(again.get()), nullptr) << status;
    EXPECT_NEAR(static_cast<ResultGPCV*>(again.get())->dists.mw / gpc.run.mw(), 1.0, 0.02);
}

TEST_P(ProcessGpcInjection, WithoutACalibrationForTheSolventTheOtherDetectorsAreProcessedAndTheResultSaysSo)
{
    const GpcInstrument gpc;
    ASSERT_NO_FATAL_FAILURE(Store(gpc, AllChannels(gpc)));
    ASSERT_NO_FATAL_FAILURE(StoreCalibration(gpc, "Toluene"));

    std::unique_ptr<Result> made = ProcessOnly();
    auto* result = dynamic_cast<ResultGPCV*>(made.get());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetLsResult(), nullptr);
    // Viscometry does not need the light-scattering calibration, so its figures must be as good as
    // in the full run.
    EXPECT_NEAR(result->markHouwinkK / gpc.run.markHouwink.k, 1.0, 0.02);
    // The trailing space belongs to the expected text, and the reloaded result must hold it as
    // well.
    EXPECT_EQ(result->processingCodes, CString("LS15 "));
    EXPECT_TRUE(result->HasProcessingCode(ProcMethodSet::kCodeNoLsCalibration));

    // The codes are kept with the result.
    ASSERT_EQ(result->Store(), 0);
    std::unique_ptr<Result> again = Result::FetchPoly(result->id);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->processingCodes, CString("LS15 "));
}

TEST_P(ProcessGpcInjection, PlainGpcNotesASampleOutsideTheCalibratedRangeAndAPeakCutByTheDataEnd)
{
    // The data stop at 12.5 minutes, in the middle of the polymer; the method calibrated 7 to 12 minutes.
    GpcInstrument gpc;
    // Keeps the points from the start of the run up to 12.5 minutes; the conversion to an index
    // drops a fraction of an interval.
    gpc.ri->values.resize(std::size_t((12.5 - gpc.run.startMin) / gpc.run.intervalMin));
    gpc.method.v0 = 7.0;
    gpc.method.vt = 12.0;
    ASSERT_NO_FATAL_FAILURE(Store(gpc, {gpc.ri.get()}));
    // Replaces the line Store wrote. It names the channel itself and not the channel set, so the
    // injection is processed as plain GPC.
    methSet.lines = {{"RI", "PS broad"}};

    std::unique_ptr<Result> made = ProcessOnly();
    ASSERT_NE(made, nullptr);
    // The class code is compared because a dynamic_cast to ResultGPC would also accept a class
    // derived from it.
    EXPECT_EQ(made->ClassCode(), ResultGPC::kClassCode);
    EXPECT_GT(static_cast<ResultGPC*>(made.get())->dists.mw, 0.0);
    EXPECT_TRUE(made->HasProcessingCode(ProcMethodSet::kCodeOutsideCalibration)) << made->processingCodes;
    EXPECT_TRUE(made->HasProcessingCode(ProcMethodSet::kCodePeakCut)) << made->processingCodes;
}

} // namespace

// Parameterised tests run only once their suite is instantiated, which is done here for the whole
// fixture.
KW_MODEL_BACKENDS(ProcessGpcInjection);
