// Calibration through the façade: a five-level standard series builds linear curves, and unknowns come
// back with the amounts they were made with.
#include "ProcessingFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <processing/Proc.h>
#include <processing/ProcMethodSet.h>
#include <processing/ProcStatus.h>

namespace {

// Response per injected amount of each component: area = factor × concentration × volume.
constexpr double kFactor[] = {2.0, 1.5, 3.0};
constexpr double kVolume = 10.0;

// B is made at twice A's concentration and C at half of it, so sampleOf(2.0) holds 2, 4 and 1. The
// order matches kFactor, because other code pairs the two by index.
SampleAmounts sampleOf(double concentration, double volume = kVolume, double dilution = 1.0)
{
    SampleAmounts s;
    s.injectionVolume = volume;
    s.dilution = dilution;
    s.concentrations = {{"A", concentration}, {"B", 2.0 * concentration}, {"C", 0.5 * concentration}};
    return s;
}

// The peak areas come from concentration and volume alone. Dilution is left out because it
// describes what was done before injection, so a sample diluted fourfold gives the same trace as
// an undiluted one and only the quantitation can account for it.
kwtest::SyntheticChromatogram injectionOf(const SampleAmounts& s, std::uint64_t seed)
{
    const double v = s.injectionVolume;
    return proctest::ThreePeaks(kFactor[0] * s.concentrations[0].second * v,
                                kFactor[1] * s.concentrations[1].second * v,
                                kFactor[2] * s.concentrations[2].second * v, seed);
}

// Each test starts from a calibration already built from five standards, held in memory only:
// neither the method nor the curves are stored, so ids stay unset unless a test assigns them.
class CalibrationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const kwtest::SyntheticChromatogram shape = proctest::ThreePeaks(10.0, 10.0, 10.0);
        m_params = proctest::ThreePeakParams(shape);
        m_method = proctest::MethodWith(m_params);
        // The calibration has to belong to the method that is processed; one under another
        // method's name and id is turned down with PROC_NO_CALIBRATION.
        m_calib.procMethName = "Assay";
        ASSERT_EQ(m_run.Initialize("anna", "pc"), 0);
        std::uint64_t seed = 10;
        // At the standard volume of 10 these levels inject 5 to 80 of A, 10 to 160 of B and 2.5 to
        // 40 of C. Each pass adds one point per component to the same m_calib.
        for (double level : {0.5, 1.0, 2.0, 4.0, 8.0}) {
            const SampleAmounts standard = sampleOf(level);
            std::unique_ptr<Result> result;
            ASSERT_EQ(m_run.ProcessChannel(proctest::ChromOf(injectionOf(standard, ++seed)), *m_method,
                                           standard, true, &m_calib, result),
                      0);
            EXPECT_EQ(result->kind, Result::kStandard);
        }
    }

    // Kept beside the method so that a test can change a copy and build a variant method from it.
    ProcMethParams m_params;
    std::unique_ptr<ProcMeth> m_method;
    Calib m_calib;
    ProcMethodSet m_run;
};

TEST_F(CalibrationTest, FiveLevelsGiveLinearCurvesAndUnknownsComeBackWithinOnePercent)
{
    ASSERT_EQ(m_calib.curves.size(), 3u);
    for (std::size_t c = 0; c < 3; ++c) {
        CalCurve& curve = m_calib.curves[c];
        EXPECT_EQ(curve.points.size(), 5u) << curve.name;
        double r2 = 0.0;
        // The fit is written into the curve itself, so the coefficients may be read only after
        // this call succeeds.
        ASSERT_EQ(Proc::CalculateCurve(curve, *m_method, &r2), 0);
        EXPECT_GT(r2, 0.999) << curve.name;
        // Stops the test before coefficients[1], the slope, is read from a fit that has fewer than
        // two terms.
        ASSERT_EQ(curve.coefficients.size() >= 2, true);
        // Responses are areas in signal units times seconds.
        const double slope = kFactor[c] * proctest::kSecondsPerMinute;
        EXPECT_NEAR(curve.coefficients[1], slope, 0.01 * slope) << curve.name;
    }

    struct Unknown
    {
        double concentration, volume, dilution;
    };
    // Seeds start well above the 11 to 15 used for the standards, so no unknown repeats a
    // standard's seed.
    std::uint64_t seed = 100;
    for (const Unknown& u :
         {Unknown{0.7, kVolume, 1.0}, Unknown{3.3, kVolume, 1.0}, Unknown{6.1, 5.0, 4.0}}) {
        // The third unknown differs in volume and dilution as well. Its A peak has area 2.0 x 6.1
        // x 5 = 61, which is an injected amount of 30.5, still inside the calibrated range.
        const SampleAmounts sample = sampleOf(u.concentration, u.volume, u.dilution);
        std::unique_ptr<Result> result;
        SampleAmounts given = sample;
        given.concentrations.clear(); // an unknown's concentrations are what we want to learn
        ASSERT_EQ(m_run.ProcessChannel(proctest::ChromOf(injectionOf(sample, ++seed)), *m_method, given,
                                       false, &m_calib, result),
                  0);
        EXPECT_EQ(result->kind, Result::kUnknown);
        ASSERT_EQ(result->peaks.size(), 3u);
        for (std::size_t c = 0; c < 3; ++c) {
            // Amounts refer to the undiluted sample: for the third unknown A is 6.1 x 5 x 4 = 122,
            // four times what was injected.
            const double expected = sample.concentrations[c].second * u.volume * u.dilution;
            EXPECT_NEAR(result->peaks[c].amount, expected, 0.01 * expected)
                << result->peaks[c].name << " at " << u.concentration;
        }
    }
}

TEST_F(CalibrationTest, AComponentReferringToAnotherCurveIsQuantitatedWithThatCurve)
{
    // Distinct ids are assigned by hand so that the curveId checks below can tell A's curve from
    // B's.
    m_calib.curves[0].id = 11;
    m_calib.curves[1].id = 12;
    ProcMethParams params = m_params;
    // The reference goes by curve name, and it is made in a copy of the parameters so that
    // m_method keeps B on its own curve.
    params.components[1].curveReferenceName = m_calib.curves[0].name;
    const std::unique_ptr<ProcMeth> method = proctest::MethodWith(params);
    const SampleAmounts sample = sampleOf(2.0);
    SampleAmounts given = sample;
    given.concentrations.clear();
    std::unique_ptr<Result> result;
    ASSERT_EQ(m_run.ProcessChannel(proctest::ChromOf(injectionOf(sample, 77)), *method, given, false,
                                   &m_calib, result),
              0);
    ASSERT_EQ(result->peaks.size(), 3u);
    // B's response read on A's curve: its amount scales by B's response factor over A's.
    const double expected = sample.concentrations[1].second * kVolume * kFactor[1] / kFactor[0];
    // B was injected at 4 x 10 = 40, but read on A's curve it comes to 40 x 1.5 / 2.0 = 30, so
    // using the wrong curve would miss the tolerance by far.
    EXPECT_NEAR(result->peaks[1].amount, expected, 0.01 * expected);
    EXPECT_EQ(result->peaks[1].curveId, 11u);
    EXPECT_EQ(result->peaks[0].curveId, 11u);
}

TEST_F(CalibrationTest, ProcessingAStandardAgainReplacesItsPoints)
{
    const SampleAmounts standard = sampleOf(3.0);
    Result result;
    // Calibration points carry the id of their result, so this unstored result is given one to be
    // recognised by on the second pass.
    result.id = 4711;
    ASSERT_EQ(Proc::Integrate(proctest::ChromOf(injectionOf(standard, 77)), result, *m_method), 0);
    ASSERT_EQ(Proc::QuantStd(result, *m_method, standard, m_calib), 0);
    ASSERT_EQ(Proc::QuantStd(result, *m_method, standard, m_calib), 0);
    // Five points from SetUp plus one for this standard; had the second call added instead of
    // replaced, there would be seven.
    for (const CalCurve& curve : m_calib.curves)
        EXPECT_EQ(curve.points.size(), 6u) << curve.name;
}

TEST_F(CalibrationTest, RefusalsLeaveResultAndCalibrationAlone)
{
    Result empty;
    const Calib before = m_calib;
    // A result without integrated peaks is refused before any curve is added.
    EXPECT_EQ(Proc::QuantStd(empty, *m_method, sampleOf(1.0), m_calib), PROC_NOT_INTEGRATED);
    EXPECT_EQ(m_calib.curves.size(), before.curves.size());

    Result unknown;
    ASSERT_EQ(Proc::Integrate(proctest::ChromOf(injectionOf(sampleOf(1.0), 5)), unknown, *m_method), 0);
    Calib other = m_calib;
    // Name and id both differ from the method's, so the curves must not be used even though their
    // component names match.
    other.procMethName = "Impurities";
    other.procMethId = 999;
    EXPECT_EQ(Proc::QuantUnk(unknown, *m_method, SampleAmounts(), other), PROC_NO_CALIBRATION);
    // NaN marks an amount that was never calculated. It compares unequal even to itself, hence
    // isnan rather than EXPECT_EQ.
    EXPECT_TRUE(std::isnan(unknown.peaks[0].amount));
}

// The user names the peak at 4 minutes "A" by hand: that peak alone is A, the peak A had is left unnamed,
// and the amounts (an unknown) or A's points (a standard) follow the naming.
TEST_F(CalibrationTest, ManualNamingMovesAComponentToThePeakAndQuantitatesOnIt)
{
    constexpr double level = 2.0;
    const SampleAmounts sample = sampleOf(level);
    Result unknown;
    ASSERT_EQ(Proc::Integrate(proctest::ChromOf(injectionOf(sample, 21)), unknown, *m_method), 0);
    ASSERT_EQ(unknown.peaks.size(), 3u);
    // The peak is chosen by zero-based index, so 1 is the middle peak, which had been B. The last
    // argument selects unknown (false) or standard (true).
    ASSERT_EQ(Proc::ManualQuant("A", unknown, *m_method, 1, sample, m_calib, false), 0);
    EXPECT_EQ(unknown.kind, Result::kUnknown);
    EXPECT_EQ(unknown.peaks[0].name, CString());
    EXPECT_TRUE(std::isnan(unknown.peaks[0].amount));
    EXPECT_EQ(unknown.peaks[1].name, CString("A"));
    // B's response read on A's curve: 1.5 x (2 x level) x volume over A's factor of 2.
    const double onA = kFactor[1] * 2.0 * level * kVolume / kFactor[0];
    // B's concentration is 4, so the expected value is 1.5 x 4 x 10 / 2 = 30, against 20 for the
    // peak that A had before.
    EXPECT_NEAR(unknown.peaks[1].amount, onA, 0.01 * onA);
    EXPECT_EQ(unknown.peaks[2].name, CString("C"));
    // C is untouched by the renaming and should give 10; the tolerance of 0.2 is two percent of
    // that.
    EXPECT_NEAR(unknown.peaks[2].amount, 0.5 * level * kVolume, 0.01 * level * kVolume);

    Result standard;
    standard.id = 4712;
    ASSERT_EQ(Proc::Integrate(proctest::ChromOf(injectionOf(sample, 22)), standard, *m_method), 0);
    ASSERT_EQ(Proc::ManualQuant("A", standard, *m_method, 1, sample, m_calib, true), 0);
    EXPECT_EQ(standard.kind, Result::kStandard);
    const CalCurve* a = m_calib.Find("A");
    ASSERT_NE(a, nullptr);
    // The five points from SetUp plus this standard's; the unknown quantitated above added none.
    ASSERT_EQ(a->points.size(), 6u);
    EXPECT_EQ(a->points.back().resultId, 4712u);
    // The new point must take its response from the renamed peak. The peak A had before is a third
    // smaller (40 against 60 in the units of kFactor), so a point taken from it would fail here.
    EXPECT_NEAR(a->points.back().response, standard.peaks[1].area, 1e-6 * standard.peaks[1].area);
}

// The same result goes through all three refusals, so a change left by one would also show in the
// next.
TEST_F(CalibrationTest, ManualNamingRefusesWhatItCannotNameAndChangesNothing)
{
    const SampleAmounts sample = sampleOf(1.0);
    Result result;
    ASSERT_EQ(Proc::Integrate(proctest::ChromOf(injectionOf(sample, 23)), result, *m_method), 0);
    const Peaks before = result.peaks;
    struct Case
    {
        const char* component;
        int peak;
        int status;
    };
    // "Z" is no component of the method; 3 is one past the last of three peaks and -1 lies before
    // the first.
    for (const Case& c : {Case{"Z", 1, PROC_BAD_METHOD}, Case{"A", 3, PROC_NO_NAMED_PEAK},
                          Case{"A", -1, PROC_NO_NAMED_PEAK}}) {
        EXPECT_EQ(Proc::ManualQuant(c.component, result, *m_method, c.peak, sample, m_calib, false), c.status)
            << c.component << " " << c.peak;
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(result.peaks[i].name, before[i].name);
    }
}

} // namespace
