// Spectral purity on synthetic PDA runs: a lone compound is pure, two co-eluting compounds with other
// spectra are not, the noise threshold matches the angles noise really gives, and bad input is refused.
#include "SyntheticPda.h"

#include <cmath>
#include <gtest/gtest.h>
#include <processing/core/PeakPurity.h>

using namespace kw::proc;

namespace {

constexpr double kApexMin = 2.0;
constexpr double kSigmaMin = 0.05;

kwtest::SyntheticPda runOf(std::vector<kwtest::PdaCompound> compounds, double noise = 1e-3)
{
    kwtest::SyntheticPda run;
    run.spectra = 600; // 5 minutes
    run.noise = noise;
    run.compounds = std::move(compounds);
    run.generate();
    return run;
}

PeakPurityResult purityOf(const kwtest::SyntheticPda& run)
{
    PeakPurityResult out;
    const double start = kApexMin - 3 * kSigmaMin, end = kApexMin + 3 * kSigmaMin;
    EXPECT_EQ(PeakPurity::compute(run.span(), {start, kApexMin, end, start, end}, out), Status::Ok);
    return out;
}

TEST(PeakPurity, LoneCompoundIsPureAndTwoCoelutingOnesAreNot)
{
    const kwtest::PdaCompound lone{1.0, kApexMin, kSigmaMin, 254.0, 30.0};
    const PeakPurityResult pure = purityOf(runOf({lone}));
    EXPECT_TRUE(pure.pure()) << pure.angle << " vs " << pure.threshold;
    EXPECT_GT(pure.angle, 0.0);
    // 0.30 min at 2 Hz: the spectra from the start to the end, both included.
    ASSERT_EQ(pure.spectra.size(), 37u);
    EXPECT_EQ(pure.spectra.front().index, 222u);
    EXPECT_NEAR(pure.spectra.front().time, 1.85, 1e-9);
    EXPECT_NEAR(pure.noise, 1e-3, 1e-4);
    EXPECT_DOUBLE_EQ(pure.spectra[18].angle, 0.0) << "the apex against itself";

    // The second compound elutes a little later with its band 50 nm away.
    const kwtest::PdaCompound shoulder{0.5, kApexMin + 0.04, kSigmaMin, 304.0, 30.0};
    const PeakPurityResult mixed = purityOf(runOf({lone, shoulder}));
    EXPECT_FALSE(mixed.pure());
    EXPECT_GT(mixed.angle, 5.0 * mixed.threshold);
    // The angle grows away from the apex on both sides: the mixture changes across the peak.
    EXPECT_GT(mixed.spectra.front().angle, mixed.spectra[18].angle);
    EXPECT_GT(mixed.spectra.back().angle, mixed.spectra[18].angle);

    // The same pair with the same spectrum is one compound as far as spectra tell.
    kwtest::PdaCompound twin = shoulder;
    twin.bandNm = lone.bandNm;
    EXPECT_TRUE(purityOf(runOf({lone, twin})).pure());

    // A baseline drifting by more than the noise, the same at every wavelength, leaves the peak pure.
    kwtest::SyntheticPda drifting = runOf({lone});
    for (std::size_t v = 0; v < drifting.values.size(); ++v)
        drifting.values[v] += 0.5 + 2e-4 * double(v / drifting.wavelengths);
    EXPECT_TRUE(purityOf(drifting).pure());

    // Without noise the threshold is what rounding allows: still pure alone, still not with the second.
    EXPECT_TRUE(purityOf(runOf({lone}, 0.0)).pure());
    EXPECT_FALSE(purityOf(runOf({lone, shoulder}, 0.0)).pure());
}

TEST(PeakPurity, APeakOfAClusterTakesTheClustersBaselineAndNoiseBeforeIt)
{
    // Two compounds of other spectra, each pure, parted by a drop line at 2.15 min.
    const kwtest::SyntheticPda run =
        runOf({{1.0, kApexMin, kSigmaMin, 254.0, 30.0}, {1.0, 2.3, kSigmaMin, 320.0, 30.0}});
    const double clusterStart = kApexMin - 3 * kSigmaMin, dropLine = 2.15;
    PeakPurityResult second;
    ASSERT_EQ(PeakPurity::compute(run.span(), {dropLine, 2.3, 2.45, clusterStart, 2.45}, second), Status::Ok);
    EXPECT_TRUE(second.pure()) << second.angle << " vs " << second.threshold;
    EXPECT_NEAR(second.noise, 1e-3, 1e-4);
    // Taken as a lone peak from the drop line, the first compound's spectra would count as noise and
    // make almost anything look pure.
    PeakPurityResult misled;
    ASSERT_EQ(PeakPurity::compute(run.span(), {dropLine, 2.3, 2.45, dropLine, 2.45}, misled), Status::Ok);
    EXPECT_GT(misled.noise, 10 * second.noise);
}

TEST(PeakPurity, NoiseThresholdIsTheAngleNoiseGivesAPureSpectrum)
{
    const PeakPurityResult pure = purityOf(runOf({{1.0, kApexMin, kSigmaMin, 254.0, 30.0}}, 5e-3));
    double ratios = 0.0;
    int counted = 0;
    for (const PuritySpectrum& s : pure.spectra) {
        EXPECT_GT(s.threshold, s.noiseThreshold);
        if (s.index != 240 && std::abs(s.time - kApexMin) < 2 * kSigmaMin) {
            ratios += s.angle / s.noiseThreshold;
            ++counted;
        }
    }
    ASSERT_GT(counted, 10);
    EXPECT_NEAR(ratios / counted, 1.0, 0.2);
}

TEST(PeakPurity, RefusesWhatItCannotMeasure)
{
    const kwtest::SyntheticPda run = runOf({{1.0, kApexMin, kSigmaMin, 254.0, 30.0}});
    const SpectraSpan good = run.span();
    SpectraSpan oneWavelength = good;
    oneWavelength.wavelengths = 1;
    SpectraSpan ragged = good;
    ragged.values = ragged.values.first(ragged.values.size() - 1);
    SpectraSpan noInterval = good;
    noInterval.interval = 0.0;
    const std::vector<double> flat(run.values.size(), 0.25);
    SpectraSpan noSignal = good;
    noSignal.values = flat;
    struct Case
    {
        const char* what;
        const SpectraSpan& data;
        PurityPeak peak;
        Status expected;
    } cases[] = {
        {"one wavelength", oneWavelength, {1.9, 2.0, 2.1, 1.9, 2.1}, Status::InvalidArgument},
        {"part of a spectrum", ragged, {1.9, 2.0, 2.1, 1.9, 2.1}, Status::InvalidArgument},
        {"no interval", noInterval, {1.9, 2.0, 2.1, 1.9, 2.1}, Status::InvalidArgument},
        {"end before start", good, {2.1, 2.0, 1.9, 1.8, 2.2}, Status::InvalidArgument},
        {"cluster inside the peak", good, {1.9, 2.0, 2.1, 1.95, 2.1}, Status::InvalidArgument},
        {"time not a number", good, {std::nan(""), 2.0, 2.1, 1.9, 2.1}, Status::InvalidArgument},
        {"four spectra before the peak",
         good,
         {4.0 / 120.0, 0.1, 0.2, 4.0 / 120.0, 0.2},
         Status::TooFewPoints},
        {"four spectra before its cluster", good, {1.9, 2.0, 2.1, 4.0 / 120.0, 2.1}, Status::TooFewPoints},
        {"nothing above the baseline", noSignal, {1.9, 2.0, 2.1, 1.9, 2.1}, Status::NoSignal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PeakPurityResult out;
        out.angle = 7.0;
        EXPECT_EQ(PeakPurity::compute(c.data, c.peak, out), c.expected);
        EXPECT_TRUE(out.spectra.empty());
        EXPECT_EQ(out.angle, 0.0);
    }
    PeakPurityResult out;
    EXPECT_EQ(PeakPurity::compute(good, {5.0 / 120.0, 0.1, 0.2, 5.0 / 120.0, 0.2}, out), Status::Ok)
        << "five are enough";
}

} // namespace
